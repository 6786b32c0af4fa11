/*
 * Picks the picture number for a variety of the current player from month, harvest state and
 * ripeness, and keeps the planting rules, which count vines against land and book a purchase in gs
 * for the slot passed in.
 */
#include <cstdint>

#include "core/arith.h"
#include "core/game_state.h"
#include "estate/vineyard.h"

int16_t chooseVineyardPicture(int v) {
  const int p = gs.currentPlayer;
  if (gs.vineCount[v][p] == 0) return 0;
  const int16_t red = v >= burgunder ? 1 : 0;
  const int32_t kg = gs.grapeKg[v][p];
  const int ripe = gs.ripePct[v][p];
  const int overripe = gs.overripePct[v][p];
  const int16_t bare = 45;
  if (gs.month < 4) return bare;
  // Comes before the ripeness tests, so from August a variety with grapesReady of 1 shows bare
  // vines however ripe its grapes are.
  if (gs.grapesReady[v][p] == 1 && kg > 0 && gs.month > 7) return bare;
  if (gs.month == 4 || gs.month == 5) return 46;
  if (kg == 0) return bare;
  if (gs.month == 6) return static_cast<int16_t>(47 + red);
  if (gs.month == 12) return static_cast<int16_t>(55 + red);
  if (overripe > 50) return static_cast<int16_t>(53 + red);
  // Ripe at 60 and overripe at 30 give 49, overripe at 31 gives 51; burgunder and the varieties
  // after it add 1.
  if (ripe > 49) return static_cast<int16_t>((overripe <= ripe / 2 ? 49 : 51) + red);
  return static_cast<int16_t>(47 + red);
}

int32_t plantedVines(int p) {
  int64_t total = 0;
  // Summed in 64 bits, so that the total is clamped instead of overflowing.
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
  gs.capital[p] = clampTo<int32_t>(gs.capital[p] - cost);
  gs.costInvestment[p] = clampTo<int32_t>(gs.costInvestment[p] + cost);
  gs.vineCount[v][p] = clampTo<int32_t>(int64_t{gs.vineCount[v][p]} + n);
  result.planted = n;
  return result;
}
