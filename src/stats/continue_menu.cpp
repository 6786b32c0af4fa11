// Placeholder until the continue menu lands.
#include "stats/continue_menu.h"

void showContinueMenu() {}
