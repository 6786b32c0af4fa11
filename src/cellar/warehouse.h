// The warehouse: bottles, barrel space and bottling.
#pragma once

#include "ui/menu_after.h"

// The warehouse menu of the current player, called by the main menu; returns
// on "Zurück" with the main menu to be shown again.
MenuAfter showWarehouse();

// Its services, for player p.
void buyBottles(int p);
void buyStorage(int p);
void bottleWine(int p);
