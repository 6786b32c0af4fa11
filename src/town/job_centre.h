// The job centre's rules: hiring and dismissing staff.
#pragma once

#include <cstdint>

// Free storage plus the wine of slot p in barrels (bottled wine not).
int32_t totalStorage(int p);
// Hires n more, at most up to staffLimit.
void hireStaff(int16_t& staff, int32_t n);
// Dismisses n; more than employed changes nothing.
void dismissStaff(int16_t& staff, int32_t n);
