// Placeholder until save files exist: there is nothing to load.
#include "core/load_game.h"

#include "core/game_state.h"

void showLoadDialog() { gs.gameReady = 0; }
