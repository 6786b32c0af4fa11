// Sabotage by the computer competitors against gs.currentPlayer.
#pragma once

void computerPoisonsWine();
void computerDevastatesVineyard();
void computerForgesCellarBook();
