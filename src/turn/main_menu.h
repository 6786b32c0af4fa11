// The main menu of a turn and the house.
#pragma once

#include <cstdint>

// The main menu; returns when the turn is over.
void showMainMenu();
// The house: ends the turn (stayInMenu 0.0) or goes back (1.0).
void showHouse();

struct MissingStaff {
  int32_t warehouseWorkers = 0;
  int32_t harvestHelpers = 0;
};
// The staff the estate of slot p needs beyond what it has.
MissingStaff missingStaff(int p);
