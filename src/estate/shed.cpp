/*
 * Carries out the shed's trades and upkeep on the global state of player p. Each action returns
 * false before it has changed anything; otherwise it books the money both on the capital and on a
 * cost or income account. True can also mean that there was nothing to do.
 */
#include "estate/shed.h"

#include <algorithm>
#include <cstdint>

#include "state/arith.h"
#include "state/game_state.h"

bool buyMachines(int p, int32_t n) {
  const int32_t owned = gs.harvestMachines[p];
  const int32_t limit = gs.landOwned[p] / 5;
  const int64_t cost = int64_t{n} * gs.machineBuyPrice[p];
  // The land allows one machine per full five units: with 27 the limit is 5, so an owner of 3 can
  // buy 2.
  if (cost > gs.capital[p] || limit <= owned || owned + n > limit) return false;
  // Has to come before the division by n below.
  if (n == 0) return true;
  addClamped(gs.capital[p], -cost);
  addClamped(gs.costInvestment[p], cost);
  // The old condition counts once, as if it were one machine, beside the
  // n - 1 others at 100 %.
  gs.machineCondition[p] = static_cast<uint8_t>((gs.machineCondition[p] + 100 * (n - 1)) / n);
  if (owned == 0) gs.machineCondition[p] = 100;
  gs.harvestMachines[p] = static_cast<int16_t>(owned + n);
  return true;
}

bool sellMachines(int p, int32_t n) {
  if (gs.harvestMachines[p] < n) return false;
  gs.harvestMachines[p] = static_cast<int16_t>(gs.harvestMachines[p] - n);
  const int64_t income = int64_t{n} * gs.machineSellPrice[p];
  addClamped(gs.capital[p], income);
  addClamped(gs.incomeOtherThisMonth[p], income);
  if (gs.harvestMachines[p] == 0) gs.machineCondition[p] = 0;
  return true;
}

int32_t fleetPricePerPoint(int p) {
  return int32_t{gs.maintenancePricePerPct[p]} * gs.harvestMachines[p];
}

bool maintainMachines(int p, int32_t points) {
  const int64_t perPoint = fleetPricePerPoint(p);
  if (points * perPoint > gs.capital[p] || gs.harvestMachines[p] == 0) return false;
  if (points == 0) return true;
  // Only the points missing to 100 are charged: at condition 92, a request for 20 pays for 8.
  const int32_t k = std::min<int32_t>(points, 100 - gs.machineCondition[p]);
  addClamped(gs.capital[p], -(perPoint * k));
  addClamped(gs.costMaintenance[p], perPoint * k);
  gs.machineCondition[p] = static_cast<uint8_t>(gs.machineCondition[p] + k);
  return true;
}

bool fertilise(int p, int32_t points) {
  const int64_t perPoint = gs.fertiliserPricePerPct[p];
  if (points * perPoint > gs.capital[p]) return false;
  if (gs.vineyardCondition[p] == 100 || points == 0 || gs.fertiliseCount[p] >= 3) return true;
  const int32_t k = std::min<int32_t>(points, 100 - gs.vineyardCondition[p]);
  addClamped(gs.capital[p], -(perPoint * k));
  addClamped(gs.costMaintenance[p], perPoint * k);
  gs.vineyardCondition[p] = static_cast<uint8_t>(gs.vineyardCondition[p] + k);
  // Several applications in one turn count once towards the limit of three.
  if (gs.fertilisedThisTurn == 0) {
    ++gs.fertiliseCount[p];
    gs.fertilisedThisTurn = 1;
  }
  return true;
}
