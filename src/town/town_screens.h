// The town menu with the bank, the job centre, trade, the town hall and the underworld.
#pragma once

#include "ui/menu_after.h"

// Comes back to the main menu on "Zum Weingut".
MenuAfter showTownMenu();
