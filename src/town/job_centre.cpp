#include "town/job_centre.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"

int32_t totalStorage(int p) {
  int64_t total = gs.storageSpace[p];
  for (int l = 1; l <= lotSlots; ++l) {
    const WineLot& lot = gs.cellar[p][l];
    if (lot.storageKind == inBarrel && lot.litres != 0) total += lot.litres;
  }
  return clampTo<int32_t>(total);
}

void hireStaff(int16_t& staff, int32_t n) {
  // A staff above the cap (from a loaded game) stays as it is.
  if (staff + n > staffLimit) n = std::max(0, staffLimit - staff);
  staff = static_cast<int16_t>(staff + n);
}

void dismissStaff(int16_t& staff, int32_t n) {
  if (n <= staff) staff = static_cast<int16_t>(staff - n);
}
