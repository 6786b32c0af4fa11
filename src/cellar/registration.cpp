/*
 * Decides which lots may be registered, computes the fee and gives a lot its quality class. The
 * legal and the illegal way share the must weight and predicate rules in classRulesHold, but the
 * adulteration check applies to the legal way alone. The caller gets a fee per 100 litres, turns
 * it into a total, asks tooLittleCashForFee and then calls registerLot, which charges without
 * looking at the cash again. The month, the regions and the fees are read from gs.
 */
#include "cellar/registration.h"

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

bool unregisteredBarrelWine(const WineLot& lot) {
  return lot.qualityClass == unregistered && lot.storageKind == inBarrel && lot.litres != 0;
}

// Class columns of the minimum must weights; Federweisser uses Tafelwein's.
int oechsleColumn(int c) { return c == federweisser ? tafelwein : c; }

// Before this month number the late-harvest classes may be registered:
// Portugieser in any month, every other variety in January and February.
int monthLimit(const WineLot& lot) { return lot.variety == portugieser ? 13 : 3; }

// Tafelwein tolerates adulteration of kind 1 or 2 up to degree 10. Every other class needs kind 0,
// Federweisser included, although it shares Tafelwein's must weight column.
bool adulterationAllowsLegal(const WineLot& lot, int c) {
  if (c == tafelwein) return lot.adulterationDegree <= 10 && lot.adulterationKind <= 2;
  return lot.adulterationKind == 0;
}

bool predicateRulesHold(const WineLot& lot, int c) {
  const bool early = gs.month < monthLimit(lot);
  const int h = lot.harvestKind;
  const int n = lot.nobleRot;
  const int a = lot.ageMonths;
  switch (c) {
    case tafelwein:
    case qualitaetswein:
      return true;
    case kabinett:
    case spaetlese:
      return early && h == harvestRipe && n == 0 && a > 1;
    case auslese:
      return early && h == harvestRipe && n == 1 && a > 1;
    case beerenauslese:
    case trockenbeerenauslese:
      return early && h == harvestOverripe && n == 1 && a > 1;
    case eiswein:
      // Eiswein needs an age of exactly one month, where the other late-harvest classes need at
      // least two.
      return early && gs.month == 1 && h != harvestBoth && n == 1 && a == 1;
    case federweisser:
      return a < 2;
    default:
      return false;
  }
}

// Random(n) draws 0 to n - 1, so Kabinett gets 4 to 7 points. The ranges of the two highest
// Auslese classes overlap: 16 to 19 and 17 to 19.
uint8_t drawQualityPoints(int c) {
  switch (c) {
    case qualitaetswein:
      return static_cast<uint8_t>(2 + Random(2));
    case kabinett:
      return static_cast<uint8_t>(4 + Random(4));
    case spaetlese:
      return static_cast<uint8_t>(8 + Random(4));
    case auslese:
      return static_cast<uint8_t>(12 + Random(4));
    case beerenauslese:
      return static_cast<uint8_t>(16 + Random(4));
    case trockenbeerenauslese:
      return static_cast<uint8_t>(17 + Random(3));
    case eiswein:
      return 19;
    default:  // Tafelwein, Federweisser
      return 1;
  }
}

}  // namespace

bool listedForRegistration(const WineLot& lot) {
  return unregisteredBarrelWine(lot) && lot.ageMonths > 0;
}

int registrationRow(int p, int l) {
  if (!listedForRegistration(gs.cellar[p][l])) return -1;
  int row = 0;
  // Counts the listed lots in lower slots: with slots 1, 4 and 6 listed, slot 6 stands in row 2.
  for (int k = 1; k < l; ++k) row += listedForRegistration(gs.cellar[p][k]) ? 1 : 0;
  return row;
}

bool mayRegisterLegally(const WineLot& lot) {
  return listedForRegistration(lot) && lot.adulterationKind < 3;
}

bool mayRegisterIllegally(const WineLot& lot) {
  // Unlike the legal way this asks for no minimum age, so an adulterated lot of age 0 passes
  // although it is not listed.
  return unregisteredBarrelWine(lot) && lot.adulterationKind > 0;
}

int32_t legalFeePer100(int c) { return gs.registrationFee[c]; }

int32_t illegalFeePer100(const WineLot& lot) {
  // Truncated before it is multiplied: degree 15 at a fee of 30 gives 450 / 100 = 4. A lot of 1250
  // litres with kind 2 then costs 2 * 12 * 4 = 96 per 100 litres, and registrationTotal multiplies
  // by the 12 hundreds once more, giving 1152.
  const int64_t perDegree = int64_t{lot.adulterationDegree} * gs.illegalFeePerDegree / 100;
  return clampTo<int32_t>(int64_t{lot.adulterationKind} * ((lot.litres / 100) * perDegree));
}

int32_t registrationTotal(const WineLot& lot, int32_t feePer100) {
  return clampTo<int32_t>(int64_t{lot.litres / 100} * feePer100);
}

bool tooLittleCashForFee(int p, int32_t total, int32_t feePer100, bool legal) {
  // A legal registration with a fee of 0 passes even when the capital is negative; an illegal one
  // is refused then.
  return total > gs.capital[p] && (!legal || feePer100 > 0);
}

bool classRulesHold(int p, const WineLot& lot, int c, bool legal) {
  if (c < tafelwein || c > federweisser) return false;
  if (lot.variety < 1 || lot.variety > varietyCount) return false;
  const int region = gs.region[p];
  if (region < 1 || region > regionCount) return false;
  if (lot.oechsle < minimumOechsleFor(region, lot.variety, oechsleColumn(c))) return false;
  if (legal && !adulterationAllowsLegal(lot, c)) return false;
  return predicateRulesHold(lot, c);
}

bool registerLot(int p, int l, int c, bool legal, int32_t total) {
  addClamped(gs.capital[p], -total);
  addClamped(gs.costFees[p], total);
  WineLot& lot = gs.cellar[p][l];
  if (!classRulesHold(p, lot, c, legal)) return false;
  lot.qualityClass = static_cast<uint8_t>(c);
  lot.qualityPoints = drawQualityPoints(c);
  if (legal) {
    // The score equals the class number, for example 5 for Auslese, except that Federweisser,
    // number 9, earns a single point.
    const int points = c == federweisser ? 1 : c;
    addClamped(gs.score[p], points);
  }
  return true;
}
