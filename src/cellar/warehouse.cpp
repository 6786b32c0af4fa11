// Placeholder: the screen is not built yet and returns to the main menu.
#include "cellar/warehouse.h"

#include "core/game_state.h"

void showWarehouse() { run.stayInMenu = 1.0; }
