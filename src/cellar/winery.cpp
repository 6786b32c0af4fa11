// Placeholder: the screen is not built yet and returns to the main menu.
#include "cellar/winery.h"

#include "core/game_state.h"

void showWineryMenu() { run.stayInMenu = 1.0; }
