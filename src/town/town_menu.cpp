// Placeholder: the screen is not built yet and returns to the main menu.
#include "town/town_menu.h"

#include "core/game_state.h"

void showTownMenu() { run.stayInMenu = 1.0; }
