#include "town/job_centre.h"

#include <algorithm>

#include "estate/vineyard.h"
#include "state/arith.h"
#include "state/game_state.h"

namespace {

int32_t nearestQuotient(int32_t amount, int32_t per) {
  return nearest(static_cast<double>(amount) / per);
}

}  // namespace

int32_t totalStorage(int p) {
  // Summed in 64 bits and clamped at the end, so that many large barrels cannot overflow on the
  // way.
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
  // With 5 employed, dismissing 5 leaves 0 and dismissing 6 leaves all 5. A negative n would pass
  // this test and add staff, so callers must not hand one in.
  if (n <= staff) staff = static_cast<int16_t>(staff - n);
}

MissingStaff missingStaff(int p) {
  MissingStaff missing;
  const int32_t workers = gs.warehouseWorkers[p];
  const int32_t qS = nearestQuotient(gs.storageSpace[p], 5000);
  if (qS >= workers) {
    missing.warehouseWorkers = qS - workers + (gs.storageSpace[p] - 5000 * int64_t{qS} > 0 ? 1 : 0);
  }
  const int32_t qB = nearestQuotient(gs.bottles[p], 15000);
  if (qB >= workers + missing.warehouseWorkers) {
    missing.warehouseWorkers += qB - workers + (gs.bottles[p] - 15000 * int64_t{qB} > 0 ? 1 : 0);
  }
  const int32_t vines = plantedVines(p);
  const int32_t qH = vines / 200;
  if (qH >= gs.harvestHelpers[p]) {
    missing.harvestHelpers = qH - gs.harvestHelpers[p] + (vines - 200 * qH > 0 ? 1 : 0);
  }
  // The job centre hires at most staffLimit of a kind, so that many always
  // suffice; otherwise a large estate could never end its turn.
  const auto hirable = [](int32_t staff) { return std::max<int32_t>(0, staffLimit - staff); };
  missing.warehouseWorkers = std::min(missing.warehouseWorkers, hirable(workers));
  missing.harvestHelpers = std::min(missing.harvestHelpers, hirable(gs.harvestHelpers[p]));
  return missing;
}
