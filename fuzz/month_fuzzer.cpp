// Any save the loader accepts, played on for a year: the month computation
// and the prices, then each player's yearly accounts, bankruptcy, promotions
// and a wine inspection of every lot, over whatever values the file held.
// None may overflow or index out of range (the sanitizers report either).
#include <cstdint>
#include <span>

#include "core/game_state.h"
#include "core/random.h"
#include "core/save_record.h"
#include "events/inspection.h"
#include "events/yearly_accounts.h"
#include "sim/month_computation.h"
#include "sim/monthly_prices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameState state;
  if (!unpackSaveRecord(std::span<const uint8_t>(data, size), state)) return 0;
  gs = state;
  seedRandom(size);
  for (int m = 0; m < 12; ++m) {
    computeMonth();
    updateMonthlyPrices();
  }
  for (int p = 1; p <= gs.playerCount; ++p) {
    settleYear(p);
    if (isBankrupt(p) && seizeAssets(p)) startAfresh(p);
    // As the promotion check does: each rule against what the one before left.
    for (int level = 1; level < titleLevels; ++level) {
      if (gs.titleLevel[p] == level && promotionDue(p)) promote(p);
    }
    for (int l = 1; l <= lotSlots; ++l) inspectLot(p, l);
  }
  return 0;
}
