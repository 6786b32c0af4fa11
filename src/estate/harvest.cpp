/*
 * Tells when a variety may be read and turns its hanging crop into the amount read. readVariety
 * does not ask grapesReadable itself, so its caller has to.
 */
#include "estate/harvest.h"

#include <algorithm>
#include <cstdint>

#include "state/game_state.h"

bool grapesReadable(int p, int v) {
  return gs.grapeKg[v][p] != 0 && gs.grapesReady[v][p] == 0 && gs.month > 7;
}

int32_t kilogramsRead(int32_t kg, int ripePct, int overripePct, int kind) {
  // Each step truncates before the next one uses it.
  const auto percentOf = [](int64_t amount, int pct) {
    return static_cast<int32_t>(amount * pct / 100);
  };
  const int32_t ripe = percentOf(kg, ripePct);
  switch (kind) {
    case harvestRipe:
      // 1001 kg at 75 % ripe give 750; 10 % of that, 75, are overripe, leaving 675.
      return ripe - percentOf(ripe, overripePct);
    case harvestOverripe:
      return percentOf(ripe, overripePct);
    case harvestBoth:
      return ripe;
    default:
      return kg;
  }
}

int32_t readVariety(int p, int v, int kind) {
  const int32_t kg = kilogramsRead(gs.grapeKg[v][p], gs.ripePct[v][p], gs.overripePct[v][p], kind);
  gs.grapeKg[v][p] = kg;
  if (gs.harvestMachines[p] != 0) {
    // Wear stops at the remaining condition, since a negative result would wrap round in the
    // uint8_t.
    const int32_t wear = std::min<int32_t>(kg / 1000, gs.machineCondition[p]);
    gs.machineCondition[p] = static_cast<uint8_t>(gs.machineCondition[p] - wear);
  }
  gs.ripePct[v][p] = 0;
  gs.overripePct[v][p] = 0;
  gs.grapeHarvestKind[v][p] = static_cast<uint8_t>(kind);
  gs.grapesReady[v][p] = 1;
  return kg;
}
