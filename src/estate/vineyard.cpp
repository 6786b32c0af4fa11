/*
 * Adds up a slot's vines, compares them with the 100 a hectare its land carries, and turns an
 * order into a cash check, a cut to the free land and the bookings in gs.
 */
#include "estate/vineyard.h"

#include <cstdint>

#include "state/arith.h"
#include "state/game_state.h"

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
  // With 2 ha and 150 vines planted, an order of 80 is cut to 50.
  if (int64_t{planted} + n > capacity) n = capacity - planted;
  const int64_t cost = price * n;
  addClamped(gs.capital[p], -cost);
  addClamped(gs.costInvestment[p], cost);
  addClamped(gs.vineCount[v][p], n);
  result.planted = n;
  return result;
}
