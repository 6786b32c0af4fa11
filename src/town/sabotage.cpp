/*
 * Decides who may enter the underworld, what an agent costs and what an attack does to the victim
 * in the game state; it draws nothing on the screen. In a player's attack the fee is cut first,
 * then a resistance is drawn from the victim's staff and wages, and the two give a strength in
 * lots or percent. That strength drives the damage, and its effectiveness earns points. The damage
 * functions take a plain strength, so they also work without fee or resistance.
 */
#include "town/sabotage.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

constexpr int32_t maxLots = lotSlots;
constexpr int32_t maxPercent = 100;

// Reduces `value` by `percent` of itself, the product at full width.
template <typename T>
void losePercent(T& value, int32_t percent) {
  // The loss is rounded down: 50 percent of 5 takes 2 and leaves 3, and 50 percent of 1 takes
  // nothing.
  addClamped(value, -(int64_t{value} * percent / 100));
}

int32_t drawResistance(int32_t staff, int32_t wage) {
  return clampTo<int32_t>(int64_t{staff} * wage + Random(wage));
}

// A div divisor, where a divisor of 0 (nobody on guard) lets any positive
// fee through to `full`.
int32_t strength(int32_t fee, int64_t divisor, int64_t factor, int32_t full) {
  if (fee <= 0) return 0;
  if (divisor <= 0) return full;
  // Dividing before multiplying makes the strength rise in steps. A fee of 1999 against a
  // resistance of 1000 poisons 1 * 10 = 10 lots, but forges 1999 / 10000 = 0.
  return static_cast<int32_t>(std::min<int64_t>(full, fee / divisor * factor));
}

}  // namespace

// The first failed test names the refusal, so a poor player who comes too early hears about the
// month and not the money.
UnderworldRefusal underworldRefusal(int p) {
  if (gs.month < firstSabotageMonth) return UnderworldRefusal::tooEarly;
  if (gs.titleLevel[p] < 2) return UnderworldRefusal::titleTooLow;
  if (gs.capital[p] < underworldEntryFee) return UnderworldRefusal::noMoney;
  return UnderworldRefusal::none;
}

int32_t chargedAgentFee(int p, int32_t asked) {
  return static_cast<int32_t>(
      std::min<int64_t>(asked, int64_t{gs.capital[p]} + agentCreditAllowed));
}

int32_t drawWarehouseResistance(int v) {
  return drawResistance(gs.warehouseWorkers[v], gs.warehouseWorkerWage[v]);
}

int32_t drawHarvestResistance(int v) {
  return drawResistance(gs.harvestHelpers[v], gs.harvestHelperWage[v]);
}

int32_t poisonedLots(int32_t fee, int32_t resistance) {
  return strength(fee, resistance, 10, maxLots);
}

int32_t forgedLots(int32_t fee, int32_t resistance) {
  return strength(fee, int64_t{resistance} * 10, 1, maxLots);
}

int32_t devastationPercent(int32_t fee, int32_t resistance) {
  return strength(fee, int64_t{resistance} * 10, 1, maxPercent);
}

void poisonLots(int v, int32_t lots) {
  // The strength counts slots from the first on, not barrels hit: empty slots and bottled lots use
  // it up too.
  for (int l = 1; l <= std::min(lots, maxLots); ++l) {
    WineLot& lot = gs.cellar[v][l];
    if (lot.litres != 0 && lot.storageKind == inBarrel) {
      // The space must be given back before the litres are cleared, or the amount would be lost.
      addClamped(gs.storageSpace[v], lot.litres);
      lot.litres = 0;
    }
  }
}

void devastate(int v, int32_t percent, int saboteur) {
  // The condition drops by points, not by a share of itself. The minimum stops the unsigned value
  // at 0: a condition of 30 hit with 50 becomes 0 instead of wrapping round.
  gs.vineyardCondition[v] = static_cast<uint8_t>(
      gs.vineyardCondition[v] - std::min<int32_t>(percent, gs.vineyardCondition[v]));
  losePercent(gs.bottles[v], percent);
  const bool sameRegion = saboteur != 0 && gs.region[v] == gs.region[saboteur];
  for (int g = 1; g <= varietyCount; ++g) {
    losePercent(gs.vineCount[g][v], percent);
    losePercent(gs.grapeKg[g][v], percent);
    // Drawn anew for each variety, and just when both farm one region; without a saboteur no draw
    // is made.
    if (sameRegion && Random(4) == 3 && gs.grapeKg[g][saboteur] != 0) {
      losePercent(gs.vineCount[g][saboteur], percent);
      losePercent(gs.grapeKg[g][saboteur], percent);
    }
  }
}

void forgeLots(int v, int32_t lots) {
  for (int l = 1; l <= std::min(lots, maxLots); ++l) {
    WineLot& lot = gs.cellar[v][l];
    if (lot.litres == 0 || lot.storageKind != inBottle) continue;
    const int32_t kind = Random(3);
    // A draw of 0 spares the lot, while any other replaces an adulteration already entered.
    if (kind > 0) {
      lot.adulterationKind = static_cast<uint8_t>(kind);
      lot.adulterationDegree = static_cast<uint8_t>(Random(51) + 10);
    }
  }
}

void awardSabotagePoints(int p, int v, int32_t effectiveness) {
  const int who = gs.score[p] <= gs.score[v] ? p : v;
  addClamped(gs.score[who], effectiveness / 10);
}
