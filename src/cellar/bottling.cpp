/*
 * Applies the warehouse rules to gs: purchases check cash and limits before changing anything,
 * while bottleLot changes the lot at once and relies on bottlingRefusal having returned none.
 */
#include "cellar/bottling.h"

#include "state/arith.h"
#include "state/game_state.h"

bool buyBottlesFor(int p, int32_t entered) {
  // An entry of 47 buys 40 bottles and costs four times the price for ten.
  const int32_t n = entered / 10 * 10;
  const int64_t cost = int64_t{n / 10} * gs.bottlePricePer10[p];
  // The limit covers the whole stock, bottles already owned included: two workers allow 30000.
  const int64_t limit = int64_t{gs.warehouseWorkers[p]} * bottlesPerWarehouseWorker;
  if (cost > gs.capital[p] || int64_t{gs.bottles[p]} + n > limit) return false;
  addClamped(gs.capital[p], -cost);
  addClamped(gs.costInvestment[p], cost);
  gs.bottles[p] += n;
  return true;
}

bool buyStorageFor(int p, int32_t litres) {
  const int64_t cost = int64_t{litres} * gs.storagePricePerLitre[p];
  if (cost > gs.capital[p]) return false;
  addClamped(gs.capital[p], -cost);
  addClamped(gs.costInvestment[p], cost);
  addClamped(gs.storageSpace[p], litres);
  return true;
}

int bottlableLots(int p) {
  int n = 0;
  for (int l = 1; l <= lotSlots; ++l) {
    const WineLot& lot = gs.cellar[p][l];
    if (lot.storageKind == inBarrel && lot.qualityClass != unregistered) ++n;
  }
  return n;
}

BottlingRefusal bottlingRefusal(int p, int l) {
  const WineLot& lot = gs.cellar[p][l];
  // One bottle holds one litre, so the two numbers compare directly.
  if (lot.litres > gs.bottles[p]) return BottlingRefusal::tooFewBottles;
  if (lot.qualityClass == unregistered) return BottlingRefusal::notRegistered;
  if (lot.qualityClass == federweisser && lot.ageMonths > 1)
    return BottlingRefusal::federweisserTooOld;
  return BottlingRefusal::none;
}

void bottleLot(int p, int l) {
  WineLot& lot = gs.cellar[p][l];
  // Must come after the refusal check, or the bottle stock could fall below zero.
  gs.bottles[p] -= lot.litres;
  lot.storageKind = inBottle;
  lot.ageMonths = 0;
  addClamped(gs.storageSpace[p], lot.litres);
}
