#include <cstdint>

#include "estate/vineyard.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "ui/picture_names.h"

int16_t chooseVineyardPicture(int v) {
  const int p = gs.currentPlayer;
  if (gs.vineCount[v][p] == 0) return 0;
  // The red varieties' picture follows the white ones'.
  const auto forVariety = [v](int16_t white) {
    return static_cast<int16_t>(white + (v >= burgunder ? 1 : 0));
  };
  const int32_t kg = gs.grapeKg[v][p];
  const int ripe = gs.ripePct[v][p];
  const int overripe = gs.overripePct[v][p];
  if (gs.month < 4) return pic::vineyardBare;
  if (gs.grapesReady[v][p] == 1 && kg > 0 && gs.month > 7) return pic::vineyardBare;
  if (gs.month == 4 || gs.month == 5) return pic::vineyardBudding;
  if (kg == 0) return pic::vineyardBare;
  if (gs.month == 6) return forVariety(pic::vineyardYoungGrapes);
  if (gs.month == 12) return forVariety(pic::vineyardFrozen);
  if (overripe > 50) return forVariety(pic::vineyardOverripe);
  if (ripe > 49) {
    return forVariety(overripe <= ripe / 2 ? pic::vineyardRipe : pic::vineyardPartlyOverripe);
  }
  return forVariety(pic::vineyardYoungGrapes);
}

int32_t plantedVines(int p) {
  int64_t total = 0;
  for (int v = 1; v <= varietyCount; ++v) total += gs.vineCount[v][p];
  return clampTo<int32_t>(total);
}

bool allPlanted(int p) { return 100 * int32_t{gs.landOwned[p]} <= plantedVines(p); }

VinePurchase buyVines(int p, int v, int32_t entered) {
  VinePurchase result;
  const int64_t price = gs.vinePrice[v][gs.region[p]];
  // The cash is checked against the number as entered, before the cut to the
  // free land.
  if (price * entered > gs.capital[p]) {
    result.tooLittleMoney = true;
    return result;
  }
  const int32_t capacity = 100 * int32_t{gs.landOwned[p]};
  const int32_t planted = plantedVines(p);
  int32_t n = entered;
  if (int64_t{planted} + n > capacity) n = capacity - planted;
  const int64_t cost = price * n;
  addClamped(gs.capital[p], -cost);
  addClamped(gs.costInvestment[p], cost);
  addClamped(gs.vineCount[v][p], n);
  result.planted = n;
  return result;
}
