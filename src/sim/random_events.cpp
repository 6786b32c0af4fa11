/*
 * Applies the effects of random events to the global state, without drawing numbers or showing
 * text; the caller passes in the size of the event. Estate and cellar events change one player,
 * while weather events go through forGrapesIn to every slot in the region. Losses are percentages
 * rounded down, and gains and subtractions on small fields are capped so they cannot wrap.
 */
#include "sim/random_events.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"

namespace {

// Multiplies in 64 bits, then drops the fraction: 7 percent of 10 is 0, so small stocks may lose
// nothing.
int32_t percentOf(int32_t amount, int k) { return static_cast<int32_t>(int64_t{amount} * k / 100); }

// Grapes already marked ready are out of reach of weather and disease.
bool onTheVine(int q, int v) { return gs.grapeKg[v][q] != 0 && gs.grapesReady[v][q] == 0; }

void addCash(int p, int64_t amount) { gs.capital[p] = clampTo<int32_t>(gs.capital[p] + amount); }

// Every variety on the vine of every slot in region r.
template <typename F>
void forGrapesIn(int r, F change) {
  for (int q = 1; q <= playerSlots; ++q) {
    if (gs.region[q] != r) continue;
    for (int v = 1; v <= varietyCount; ++v)
      if (onTheVine(q, v)) change(q, v);
  }
}

}  // namespace

void loseVinesToDisease(int p, int v, int k) {
  gs.vineCount[v][p] -= percentOf(gs.vineCount[v][p], k);
  if (gs.grapeKg[v][p] > 0 && gs.grapesReady[v][p] == 0)
    gs.grapeKg[v][p] -= percentOf(gs.grapeKg[v][p], k);
}

void loseGrapesToStorm(int p, int k) {
  for (int v = 1; v <= varietyCount; ++v)
    if (onTheVine(p, v)) gs.grapeKg[v][p] -= percentOf(gs.grapeKg[v][p], k);
}

// Returns the number broken so that the caller can report it.
int32_t breakBottles(int p, int k) {
  const int32_t broken = percentOf(gs.bottles[p], k);
  gs.bottles[p] -= broken;
  return broken;
}

// On refusal nothing is changed: both the space and a worker must be there.
bool workerMakesOff(int p, int32_t litres) {
  if (gs.storageSpace[p] < litres || gs.warehouseWorkers[p] <= 0) return false;
  gs.storageSpace[p] -= litres;
  gs.warehouseWorkers[p] -= 1;
  return true;
}

// Needs at least one harvest helper, which the caller must check. The cost may push the capital
// below zero; a condition of 75 becomes 37.
void sinkMachine(int p, int32_t cost) {
  addCash(p, -int64_t{cost});
  gs.harvestHelpers[p] -= 1;
  gs.machineCondition[p] = static_cast<uint8_t>(gs.machineCondition[p] / 2);
}

// Vines lose k percent, the condition k points. With condition 3 and k = 8 it stops at 0.
void shakeVineyard(int p, int k) {
  for (int v = 1; v <= varietyCount; ++v) gs.vineCount[v][p] -= percentOf(gs.vineCount[v][p], k);
  gs.vineyardCondition[p] =
      static_cast<uint8_t>(gs.vineyardCondition[p] - std::min<int>(k, gs.vineyardCondition[p]));
}

// Barrel wine is not touched.
void trampsDrink(int p, int k) {
  for (int l = 1; l <= lotSlots; ++l) {
    WineLot& lot = gs.cellar[p][l];
    if (lot.litres != 0 && lot.storageKind == inBottle) lot.litres -= percentOf(lot.litres, k);
  }
}

void correctOechsleBook(int p, int d) {
  for (int l = 1; l <= lotSlots; ++l) {
    WineLot& lot = gs.cellar[p][l];
    // The cap of 250 keeps the sum inside the 8-bit field: 248 + 6 gives 250.
    if (lot.litres != 0 && lot.storageKind != 0)
      lot.oechsle = static_cast<uint8_t>(std::min(lot.oechsle + d, 250));
  }
}

bool takesPartLocally(const WineLot& lot) {
  return lot.qualityClass >= tafelwein && lot.qualityClass <= eiswein && lot.litres != 0 &&
         lot.storageKind == inBottle;
}

void raiseMustWeight(int region, int d) {
  forGrapesIn(region, [d](int q, int v) {
    gs.grapeOechsle[v][q] = static_cast<uint8_t>(std::min(gs.grapeOechsle[v][q] + d, 200));
  });
}

void lowerMustWeight(int region, int d) {
  forGrapesIn(region, [d](int q, int v) {
    gs.grapeOechsle[v][q] =
        static_cast<uint8_t>(gs.grapeOechsle[v][q] - std::min<int>(d, gs.grapeOechsle[v][q]));
  });
}

void freezeGrapes(int region, int k) {
  forGrapesIn(region, [k](int q, int v) {
    gs.grapeKg[v][q] -= percentOf(gs.grapeKg[v][q], k);
    if (gs.grapeKg[v][q] < 1) gs.grapeKg[v][q] = 0;
  });
}

// Each share is capped at 100 on its own: 90 + 15 gives 100.
void ripenInHeat(int region, int ripe, int overripe) {
  forGrapesIn(region, [ripe, overripe](int q, int v) {
    gs.ripePct[v][q] = static_cast<uint8_t>(std::min(gs.ripePct[v][q] + ripe, 100));
    gs.overripePct[v][q] = static_cast<uint8_t>(std::min(gs.overripePct[v][q] + overripe, 100));
  });
}
