/*
 * Decides which lots fail the inspection, what they cost and how many a bribe spares. inspectLot
 * ties the rules together: it tests a lot, draws the factor, books the fine and empties the lot.
 * The bribe functions only calculate; the caller takes the money.
 */
#include "events/inspection.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

bool failsInspection(const WineLot& lot) {
  const bool examined = lot.qualityClass > 0 && lot.litres != 0 && lot.storageKind == inBottle &&
                        lot.adulterationKind != 0;
  if (!examined) return false;
  if (lot.qualityClass >= qualitaetswein) return lot.adulterationDegree != 0;
  return lot.adulterationDegree > 10;
}

int32_t inspectionFine(const WineLot& lot, int factor, int titleLevel) {
  // Only full hundreds of litres count: 250 litres at factor 20 and degree 5 cost 2 * 20 * 5 =
  // 200, while 99 litres give 0 and so the fixed fine.
  const int64_t fine = int64_t{lot.litres / 100} * factor * lot.adulterationDegree;
  return fine == 0 ? titleLevel * 1000 : clampTo<int32_t>(fine);
}

int drawFineFactor() { return Random(30) + 10; }

// With the cash below -10000 nothing can be handed over.
int32_t boundedBribe(int32_t capital, int32_t offered) {
  const int64_t most = std::max<int64_t>(0, int64_t{capital} + 10000);
  return static_cast<int32_t>(std::clamp<int64_t>(offered, 0, most));
}

int64_t drawPricePerLot(int titleLevel) { return int64_t{Random(2000) + 6001} * titleLevel; }

int firstLotAfterBribe(int32_t bribe, int64_t pricePerLot) {
  if (bribe <= 0 || pricePerLot <= 0) return 1;
  // A bribe of 15000 at 7000 per lot pays for two lots, so the inspection starts at 3.
  return static_cast<int>(std::clamp<int64_t>(bribe / pricePerLot + 1, 1, lotSlots));
}

int32_t inspectLot(int p, int l) {
  WineLot& lot = gs.cellar[p][l];
  if (!failsInspection(lot)) return 0;
  const int32_t fine = inspectionFine(lot, drawFineFactor(), gs.titleLevel[p]);
  gs.capital[p] = clampTo<int32_t>(int64_t{gs.capital[p]} - fine);
  lot.litres = 0;
  return fine;
}
