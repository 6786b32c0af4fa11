/*
 * Works out what sugar or water does to a variety's must and what blending does to two cellar
 * lots, working directly on the global state gs. mustChange only calculates; adulterateMust calls
 * it again and books the result, so a preview matches the booking as long as gs stays untouched in
 * between. adulterateMust and blendLots check nothing themselves and depend on mustDecision and
 * blendRefusal having been asked first.
 */
#include "cellar/adulteration.h"

#include <algorithm>

#include "cellar/cellar_book.h"
#include "state/arith.h"
#include "state/game_state.h"

namespace {

int32_t costPerPercent(MustKind kind) {
  return kind == MustKind::sugar ? gs.sugarCostPerPercent : gs.waterCostPerPercent;
}

bool isWhiteVariety(int v) { return v >= riesling && v <= silvaner; }

}  // namespace

MustChange mustChange(int p, int v, MustKind kind, int32_t pct) {
  const int64_t kg = gs.grapeKg[v][p];
  const int64_t oechsle = gs.grapeOechsle[v][p];
  MustChange change;
  change.cost = clampTo<int32_t>(int64_t{costPerPercent(kind)} * pct);
  if (kind == MustKind::sugar) {
    // 80 degrees with 15 % gain 12 and become 92; on the kilograms the divisor is 1000, so 2000 kg
    // gain only 30.
    const int64_t raised = oechsle + nearest(static_cast<double>(oechsle) * pct / 100.0);
    change.oechsle = clampTo<uint8_t>(std::min<int64_t>(199, raised));
    change.kg = clampTo<int32_t>(kg + nearest(static_cast<double>(kg) * pct / 1000.0));
  } else {
    // Integer division cuts the loss down: 75 degrees with 10 % lose 7 and keep 68. At 100 % the
    // result is 0, which the next line lifts to 1.
    const int64_t lowered = oechsle - oechsle * pct / 100;
    change.oechsle = clampTo<uint8_t>(std::max<int64_t>(1, lowered));
    change.kg = clampTo<int32_t>(kg + nearest(static_cast<double>(kg) * pct / 100.0));
  }
  return change;
}

bool mustAvailable(int p, int v) { return gs.grapeKg[v][p] != 0 && gs.grapesReady[v][p] != 0; }

MustDecision mustDecision(int p, int v, MustKind kind, int32_t pct) {
  if (!mustAvailable(p, v)) return MustDecision::noMust;
  if (pct <= 0) return MustDecision::nothing;
  // The price depends on the percentage alone, not on the kilograms.
  const bool affordable = int64_t{costPerPercent(kind)} * pct <= gs.capital[p];
  const bool adulterated = gs.mustAdulterationKind[v][p] != 0;
  if (!affordable && !adulterated) return MustDecision::noMoney;
  if (affordable && adulterated) return MustDecision::alreadyAdulterated;
  // Too little cash for a must that is already adulterated: left alone.
  if (!affordable) return MustDecision::nothing;
  return MustDecision::ask;
}

void adulterateMust(int p, int v, MustKind kind, int32_t pct) {
  const MustChange change = mustChange(p, v, kind, pct);
  // Subtracted without a clamp, because MustDecision::ask already implies that the cost is within
  // the capital.
  gs.capital[p] -= change.cost;
  addClamped(gs.costFees[p], change.cost);
  // Any non-zero kind makes mustDecision refuse a second treatment.
  gs.mustAdulterationKind[v][p] = kind == MustKind::sugar ? 1 : 2;
  gs.mustAdulterationDegree[v][p] = clampTo<uint8_t>(pct);
  gs.grapeOechsle[v][p] = change.oechsle;
  gs.grapeKg[v][p] = change.kg;
}

BarrelPick barrelPick(int p, int l, bool answeredYes) {
  const WineLot& lot = gs.cellar[p][l];
  if (!answeredYes) return BarrelPick::notPossible;
  if (lot.storageKind == inBarrel && lot.litres > 0 && lot.adulterationKind == 0)
    return BarrelPick::ok;
  return lot.adulterationKind != 0 ? BarrelPick::adulterated : BarrelPick::notPossible;
}

BlendRefusal blendRefusal(int p, int a, int b) {
  const WineLot& first = gs.cellar[p][a];
  const WineLot& second = gs.cellar[p][b];
  if (first.qualityClass == unregistered || second.qualityClass == unregistered)
    return BlendRefusal::notRegistered;
  // Blending a slot with itself would end with clearLot wiping the merged wine.
  if (a == b) return BlendRefusal::sameLot;
  if (isWhiteVariety(first.variety) != isWhiteVariety(second.variety))
    return BlendRefusal::mixedColours;
  return BlendRefusal::none;
}

void blendLots(int p, int a, int b) {
  WineLot& first = gs.cellar[p][a];
  const WineLot& second = gs.cellar[p][b];
  const int64_t la = first.litres;
  const int64_t lb = second.litres;
  const int64_t larger = std::max(la, lb);
  if (larger > 0) {
    // The degree is the smaller volume in percent of the larger: 300 and 1200 litres give 25,
    // equal volumes give 100.
    first.adulterationDegree = clampTo<uint8_t>(
        nearest(100.0 * static_cast<double>(std::min(la, lb)) / static_cast<double>(larger)));
  }
  first.litres = clampTo<int32_t>(la + lb);
  // Age and must weight are plain averages, not weighted by litres, and are truncated: 80 and 91
  // degrees give 85.
  first.ageMonths = clampTo<int16_t>((int64_t{first.ageMonths} + second.ageMonths) / 2);
  first.oechsle = clampTo<uint8_t>((int64_t{first.oechsle} + second.oechsle) / 2);
  // The whole second lot goes, its prices included, so that nothing pressed
  // into the slot later this month can be sold at them.
  clearLot(p, b);
}
