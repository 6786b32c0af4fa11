// The rules of "Panschen": sugaring or watering the must of a variety before
// it is pressed, and blending two registered barrel wines of one colour.
#pragma once

#include <cstdint>

enum class MustKind { sugar, water };

// What the must of a variety becomes by pct percent of sugar or water.
struct MustChange {
  int32_t kg = 0;
  uint8_t oechsle = 0;
  int32_t cost = 0;
};
// Sugar: +pct % of the must weight (at most 199) and +pct/10 % of the
// kilograms, both rounded; water: -pct % of the must weight (truncated, at
// least 1) and +pct % of the kilograms, rounded. pct is 0..100.
MustChange mustChange(int p, int v, MustKind kind, int32_t pct);

// What the must screens do with an entered percentage, in their order.
enum class MustDecision {
  noMust,              // no grapes of the variety at the press
  noMoney,             // "Kein Geld mehr!"
  alreadyAdulterated,  // "... schon gezuckert!" / "... schon gepanscht !"
  nothing,             // 0 %, or too little cash for a must already adulterated
  ask                  // show the preview and ask "Wirklich Panschen"
};
bool mustAvailable(int p, int v);
MustDecision mustDecision(int p, int v, MustKind kind, int32_t pct);
// Charges the cost as fees and marks the must; only after MustDecision::ask.
void adulterateMust(int p, int v, MustKind kind, int32_t pct);

// Whether a lot picked for blending may be taken after "Ja".
enum class BarrelPick { ok, adulterated, notPossible };
BarrelPick barrelPick(int p, int l, bool answeredYes);

// Why two picked lots a and b cannot be blended, in the order checked.
enum class BlendRefusal { none, notRegistered, sameLot, mixedColours };
BlendRefusal blendRefusal(int p, int a, int b);
// Merges b into a and clears b completely.
void blendLots(int p, int a, int b);
