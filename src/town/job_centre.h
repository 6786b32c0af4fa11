// The job centre's rules: hiring and dismissing staff.
#pragma once

#include <cstdint>

// Free storage plus the wine of slot p in barrels (bottled wine not).
int32_t totalStorage(int p);
// Hires n more, at most up to staffLimit.
void hireStaff(int16_t& staff, int32_t n);
// Dismisses n; more than employed changes nothing.
void dismissStaff(int16_t& staff, int32_t n);

struct MissingStaff {
  int32_t warehouseWorkers = 0;
  int32_t harvestHelpers = 0;
};
// The staff the estate of slot p needs beyond what it has, at most what
// the job centre can still hire of each kind; the house sends a player who
// lacks staff here before the turn can end.
MissingStaff missingStaff(int p);
