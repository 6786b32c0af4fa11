// New game set-up: new or saved game, players, names, regions.
#pragma once

void askNewGame();
void enterPlayers();
void buildNameTables();
void chooseRegions();
