#include "cellar/cellar_book.h"

#include "state/game_state.h"

namespace {

// Months a bottled wine keeps, by variety; Eiswein keeps for ever.
constexpr int16_t bottleShelfLife[varietyCount] = {400, 200, 60, 36, 36, 60};

bool isFree(const WineLot& lot) { return lot.litres == 0 && lot.qualityClass == 0; }

bool pastBarrelOrFederweisserTime(const WineLot& lot) {
  return (lot.ageMonths > 7 && lot.storageKind == inBarrel) ||
         (lot.ageMonths > 2 && lot.qualityClass == federweisser) || lot.litres == 0;
}

bool pastShelfLife(const WineLot& lot) {
  if (lot.storageKind != inBottle || lot.qualityClass == eiswein) return false;
  // A bottled lot always has a variety; a slot without one has no shelf life.
  if (lot.variety < 1 || lot.variety > varietyCount) return false;
  const int16_t limit = bottleShelfLife[lot.variety - 1];
  return lot.ageMonths > limit || lot.sparklingAgeMonths > limit;
}

}  // namespace

int findFreeLot(int p) {
  for (int l = 1; l <= lotSlots; ++l)
    if (isFree(gs.cellar[p][l])) return l;
  return 0;
}

void clearLot(int p, int l) { gs.cellar[p][l] = WineLot{}; }

void ageCellar() {
  for (int p = 1; p <= playerSlots; ++p) {
    for (int l = 1; l <= lotSlots; ++l) {
      WineLot& lot = gs.cellar[p][l];
      if (lot.litres != 0 && lot.sparkling == 0) ++lot.ageMonths;
      if (lot.litres != 0 && lot.sparkling == 1) ++lot.sparklingAgeMonths;
      if (pastBarrelOrFederweisserTime(lot)) clearLot(p, l);
      if (pastShelfLife(lot)) clearLot(p, l);
    }
  }
}
