/*
 * Turns grapes into a barrel lot and bottled lots into Sekt, working directly on the shared state
 * in gs. A pressing runs in three steps: pressRefusal checks for ready grapes and a free slot,
 * drawMustLitres draws a random yield, and pressMust writes the lot. The caller cuts the litres to
 * the storage space in between, since pressMust does not compare them. For Sekt, sektOffered has
 * to be asked first, because makeSektOf checks nothing but the cash.
 */
#include "cellar/pressing.h"

#include "cellar/cellar_book.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

PressRefusal pressRefusal(int p, int v) {
  if (gs.grapeKg[v][p] == 0 || gs.grapesReady[v][p] == 0) return PressRefusal::noGrapes;
  if (findFreeLot(p) == 0) return PressRefusal::cellarFull;
  return PressRefusal::none;
}

int32_t drawYieldPer100(uint8_t harvestKind, uint8_t nobleRot) {
  int32_t yield = 0;
  switch (harvestKind) {
    case harvestRipe:
      yield = 75 + Random(6);
      break;
    case harvestOverripe:
      yield = 60 + Random(6);
      break;
    case harvestBoth:
      yield = 65 + Random(11);
      break;
    default:
      break;
  }
  if (nobleRot == 1) yield -= Random(6);
  return yield;
}

int32_t drawMustLitres(int p, int v) {
  const int32_t yield = drawYieldPer100(gs.grapeHarvestKind[v][p], gs.grapeNobleRot[v][p]);
  // The product is formed in 64 bits and then truncated: 130 kg at a yield of 77 give 10010 / 100
  // = 100 litres, and a single kilogram gives 0.
  return clampTo<int32_t>(int64_t{gs.grapeKg[v][p]} * yield / 100);
}

int pressMust(int p, int v, int32_t amount) {
  const int l = findFreeLot(p);
  if (l == 0 || amount <= 0) return 0;
  WineLot& lot = gs.cellar[p][l];
  // The prices stay as they are (0 in a free slot) until the month computation.
  lot.litres = amount;
  lot.variety = static_cast<uint8_t>(v);
  lot.qualityClass = unregistered;
  // Varieties are numbered with the white ones first, so a comparison with silvaner is enough to
  // find the colour.
  lot.colour = v <= silvaner ? whiteWine : redWine;
  lot.storageKind = inBarrel;
  lot.ageMonths = 0;
  lot.sparkling = 0;
  lot.sparklingAgeMonths = 0;
  lot.qualityPoints = 0;
  lot.oechsle = gs.grapeOechsle[v][p];
  lot.harvestKind = gs.grapeHarvestKind[v][p];
  lot.nobleRot = gs.grapeNobleRot[v][p];
  lot.adulterationKind = gs.mustAdulterationKind[v][p];
  lot.adulterationDegree = gs.mustAdulterationDegree[v][p];
  // What did not fit is lost. Readiness, harvest kind, noble rot and the
  // must's adulteration stay until the month computation resets them.
  gs.grapeKg[v][p] = 0;
  gs.grapeOechsle[v][p] = 0;
  gs.storageSpace[p] -= amount;
  return l;
}

bool sektOffered(int p, int l) {
  if (l < 1 || l > lotSlots) return false;
  const WineLot& lot = gs.cellar[p][l];
  return lot.litres != 0 && lot.qualityClass != sekt && lot.storageKind == inBottle &&
         lot.priceHome > 0;
}

int32_t sektCost(int p, int l) {
  // Litres are divided before multiplying, so 1250 litres are charged as 12 hundreds and a lot
  // below 100 litres costs nothing.
  return clampTo<int32_t>(int64_t{gs.cellar[p][l].litres / 100} * gs.sektCostPer100);
}

bool makeSektOf(int p, int l) {
  const int32_t cost = sektCost(p, l);
  if (gs.capital[p] < cost) return false;
  WineLot& lot = gs.cellar[p][l];
  lot.sparkling = 1;
  lot.sparklingAgeMonths = 0;
  lot.ageMonths = 0;
  lot.qualityClass = sekt;
  lot.priceHome = 0;
  for (int r = 1; r <= regionCount; ++r) lot.priceRegion[r] = 0;
  for (int c = 1; c <= exportCountries; ++c) lot.priceExport[c] = 0;
  gs.capital[p] -= cost;
  addClamped(gs.costFees[p], cost);
  addClamped(gs.score[p], 10);
  return true;
}
