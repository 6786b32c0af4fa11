/*
 * Handles an advertising order from its price to its effect on the player's wine. bookAdvertising
 * checks the cost against the capital, charges it, draws a percentage, cuts it to what the turn
 * still allows and raises the lot prices the medium reaches. Refused and empty orders change
 * nothing and use up no random draws.
 */
#include "town/advertising.h"

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

// Bits, so that one medium can reach several markets.
enum Reach : unsigned { home = 1, regions = 2, englandExport = 4 };

struct Medium {
  int32_t divisorBase, divisorSpread, multiplierBase, multiplierSpread;
  unsigned reach;
};

// D = divisorBase + Random(divisorSpread), M = multiplierBase + Random(multiplierSpread).
constexpr Medium media[advertisingMedia] = {
    {280, 121, 2, 3, home},                         // Lokale Plakate
    {9, 5, 2, 2, home},                             // Lokale Zeitung
    {20, 5, 3, 2, regions},                         // Ueberregionale Zeitung
    {2, 5, 3, 2, home},                             // Lokaler Rundfunk
    {1, 5, 3, 2, regions},                          // Ueberregionaler Rundfunk
    {1, 4, 10, 2, home | regions},                  // Deutsches Fernsehen
    {1, 2, 18, 7, home | regions | englandExport},  // Europaeisches Fernsehen
};

// Whole-number division drops fractions: 10 % on a price of 5 adds nothing, and a cleared lot's
// price stays 0.
void raise(int16_t& price, int32_t percent) { addClamped(price, int64_t{price} * percent / 100); }

}  // namespace

int64_t advertisingCost(int p, int k, int32_t n) { return int64_t{n} * gs.adPrice[k][p]; }

int32_t drawAdvertisingRaise(int k, int32_t n) {
  const Medium& m = media[k - 1];
  // The divisor is drawn before the multiplier; swapping them would change the course of a seeded
  // game.
  const int32_t divisor = m.divisorBase + Random(m.divisorSpread);
  const int32_t multiplier = m.multiplierBase + Random(m.multiplierSpread);
  // The division comes first and drops the remainder. For medium 1, n = 1000 with divisor 300 and
  // multiplier 4 gives 3 * 4 = 12 %; an n below the divisor gives 0.
  return clampTo<int32_t>(int64_t{n / divisor} * multiplier);
}

// All media share one sum per turn: after 90, a raise of 25 is cut to 10 and later ones to 0.
// Percentages are added, but prices compound: two raises of 50 turn 100 into 225.
int32_t capAdvertisingRaise(int32_t raise) {
  const int32_t sum = gs.advertisingRaiseThisTurn;
  if (int64_t{sum} + raise > 100) {
    gs.advertisingRaiseThisTurn = 100;
    return 100 - sum;
  }
  gs.advertisingRaiseThisTurn = static_cast<int16_t>(sum + raise);
  return raise;
}

void raiseLotPrices(int p, int k, int32_t percent) {
  const unsigned reach = media[k - 1].reach;
  for (int l = 1; l <= lotSlots; ++l) {
    WineLot& lot = gs.cellar[p][l];
    if (reach & home) raise(lot.priceHome, percent);
    if (reach & regions) {
      for (int r = 1; r <= regionCount; ++r) raise(lot.priceRegion[r], percent);
    }
    // Of the export prices only England's rises.
    if (reach & englandExport) raise(lot.priceExport[england], percent);
  }
}

Booking bookAdvertising(int p, int k, int32_t n) {
  const int64_t cost = advertisingCost(p, k, n);
  // With negative cash even an order of nothing is refused.
  if (cost > gs.capital[p]) return Booking::tooExpensive;
  if (n == 0) return Booking::nothing;
  gs.advertBooked[k][p] = 1;
  addClamped(gs.capital[p], -cost);
  addClamped(gs.costAdvertising[p], cost);
  raiseLotPrices(p, k, capAdvertisingRaise(drawAdvertisingRaise(k, n)));
  return Booking::booked;
}
