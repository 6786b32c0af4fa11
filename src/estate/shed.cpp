// Placeholder: the screen is not built yet and returns to the main menu.
#include "estate/shed.h"

#include "core/game_state.h"

void showShed() { run.stayInMenu = 1.0; }
