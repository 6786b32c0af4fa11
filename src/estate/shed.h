// The shed's rules: harvest machines, their maintenance and fertiliser.
#pragma once

#include <cstdint>

// Rules, for slot p; each returns false when it refuses and changes nothing.

// At most one machine per 5 ha; refused also for 0 once the limit is reached.
bool buyMachines(int p, int32_t n);
bool sellMachines(int p, int32_t n);
// The price of one percentage point of maintenance for the whole fleet.
int32_t fleetPricePerPoint(int p);
// The cash is checked for the points entered; only the points up to 100 %
// are charged.
bool maintainMachines(int p, int32_t points);
// False for too little cash. A vineyard at 100 %, 0 points or a fourth
// fertilising turn of the year do nothing. All fertilisings of one turn
// count as one towards the three of a year.
bool fertilise(int p, int32_t points);
