/*
 * Decides which cellar lots may enter a wine competition, invents lots for computer entries and
 * turns all entries into points. The federal flag selects the stricter or looser variant of each
 * rule. inventComputerEntry overwrites lot 1 of a slot and raises its score at once;
 * scoreCompetition then adds the competition's points to the same score. An entry is a lot number
 * per slot, with 0 for none.
 */
#include "events/competitions.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

constexpr int16_t scoreLimit = 1000;
constexpr int32_t varietyWeight[varietyCount] = {35, 27, 20, 11, 10, 35};
// Kabinett .. Eiswein
constexpr int32_t classWeight[6] = {50, 80, 110, 150, 200, 300};

int32_t weightOfVariety(const WineLot& lot) {
  return lot.variety >= 1 && lot.variety <= varietyCount ? varietyWeight[lot.variety - 1] : 0;
}

int32_t weightOfClass(const WineLot& lot) {
  return lot.qualityClass >= kabinett && lot.qualityClass <= eiswein
             ? classWeight[lot.qualityClass - kabinett]
             : 0;
}

// A share in percent; a sum of 0 (only quality points can add up to 0) gives
// a share of 0.
int32_t share(int64_t value, int64_t sum) {
  // Multiplied before the division, which drops the fraction: a weight of 35 in a sum of 62 gives
  // 3500 / 62 = 56.
  return sum == 0 ? 0 : static_cast<int32_t>(value * 100 / sum);
}

int16_t inventedAge(int variety) {
  switch (variety) {
    case riesling:
    case trollinger:
      return static_cast<int16_t>(25 + Random(20));
    case muellerThurgau:
      return static_cast<int16_t>(13 + Random(20));
    case silvaner:
      return static_cast<int16_t>(7 + Random(20));
    default:
      return static_cast<int16_t>(4 + Random(9));
  }
}

}  // namespace

bool isEligible(const WineLot& lot, bool federal) {
  if (lot.storageKind != inBottle || lot.adulterationKind != 0) return false;
  if (lot.qualityClass < kabinett || lot.qualityClass > eiswein) return false;
  if (federal) return lot.litres >= 1000 && lot.priceHome != 0 && lot.qualityPoints < 26;
  return lot.litres >= 500 && lot.ageMonths < 3;
}

// Never true together with isEligible, which wants an adulterationKind of 0.
bool isAdulteratedEntry(const WineLot& lot) {
  return lot.qualityClass >= qualitaetswein && lot.litres != 0 && lot.storageKind == inBottle &&
         lot.adulterationKind != 0 && lot.adulterationDegree != 0;
}

bool inventComputerEntry(int p, bool federal) {
  // On false the slot's lot and score are left as they were.
  if (Random(2) != 1) return false;
  WineLot& lot = gs.cellar[p][1];
  // The class is set first because quality points, score, Oechsle, noble rot and harvest kind are
  // all derived from it.
  lot.qualityClass = static_cast<uint8_t>(kabinett + Random(5));
  lot.storageKind = inBottle;
  lot.litres = (gs.year - 1975) * 600 + 500 + Random(400);
  lot.qualityPoints = static_cast<uint8_t>(4 + Random(3) + 2 * lot.qualityClass);
  const int factor = federal ? 3 + Random(2) : 1 + Random(2);
  gs.score[p] = clampTo<int16_t>(gs.score[p] + lot.qualityClass * factor);
  lot.variety = static_cast<uint8_t>(1 + Random(6));
  lot.oechsle = static_cast<uint8_t>(
      Random(15) + minimumOechsleFor(gs.region[p], lot.variety, lot.qualityClass));
  if (federal) {
    lot.ageMonths = inventedAge(lot.variety);
  } else {
    // Below the limit of 3 months that isEligible sets outside the federal competition.
    lot.ageMonths = 2;
    lot.priceHome = 0;
  }
  lot.colour = lot.variety >= burgunder ? redWine : whiteWine;
  lot.nobleRot = lot.qualityClass < auslese ? 0 : 1;
  lot.harvestKind = lot.qualityClass > auslese ? harvestOverripe : harvestRipe;
  // The lot may be one a departed player left behind: it is still wine.
  lot.sparkling = 0;
  lot.sparklingAgeMonths = 0;
  lot.adulterationKind = 0;
  lot.adulterationDegree = 0;
  return true;
}

void scoreCompetition(const CompetitionEntries& entries, bool federal) {
  int n = 0;
  int64_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  // The sums must be complete before any share can be taken, hence two passes.
  for (int p = 1; p <= playerSlots; ++p) {
    if (entries.lot[p] == 0) continue;
    const WineLot& lot = gs.cellar[p][entries.lot[p]];
    ++n;
    s1 += weightOfVariety(lot);
    s2 += lot.qualityPoints;
    s3 += weightOfClass(lot);
    s4 += lot.oechsle;
  }
  for (int p = 1; p <= playerSlots; ++p) {
    if (entries.lot[p] == 0) continue;
    const WineLot& lot = gs.cellar[p][entries.lot[p]];
    const int32_t total = (federal ? lot.ageMonths : 0) + share(weightOfVariety(lot), s1) +
                          share(lot.qualityPoints, s2) + share(weightOfClass(lot), s3) +
                          share(lot.oechsle, s4);
    // Both divisions drop the fraction, and n must stay below 5. Two entries with equal values and
    // no age added have four shares of 50 each: 200 / 3 = 66, then 66 / 5 = 13 points.
    const int32_t points = total / (5 - n) / 5;
    gs.competitionPoints[p] = clampTo<int16_t>(points);
    gs.score[p] = static_cast<int16_t>(std::min<int32_t>(gs.score[p] + points, scoreLimit));
  }
}
