// Placeholder: the screen is not built yet and returns to the main menu.
#include "estate/vineyard.h"

#include "core/game_state.h"

void showVineyard() { run.stayInMenu = 1.0; }
