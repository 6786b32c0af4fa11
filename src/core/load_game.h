// The dialog that loads a saved game.
#pragma once

// Leaves gs.gameReady 1 when a game was loaded, 0 otherwise.
void showLoadDialog();
