// Any save the loader accepts, played on for a year: the month computation
// and the prices, month by month as the calendar runs, then each player's
// yearly accounts, bankruptcy, promotions and a wine inspection of every lot,
// over whatever values the file held. None may overflow or index out of
// range (the sanitizers report either), and the game played on stays one
// the loader accepts: play gives no condition or share above 100 %, no mark
// other than 0 or 1, no negative count, litres or kilograms, no staff beyond
// the job centre's, which the loader refuses as values no game can reach.
#include <cstdint>
#include <span>
#include <vector>

#include "events/inspection.h"
#include "events/yearly_accounts.h"
#include "fuzz_check.h"
#include "save/save_record.h"
#include "sim/month_computation.h"
#include "sim/monthly_prices.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

// What the loader says of the state as it now stands.
bool loadsAgain() {
  std::vector<uint8_t> record(saveRecordSize);
  packSaveRecord(gs, record);
  GameState reloaded;
  return unpackSaveRecord(record, reloaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameState state;
  if (!unpackSaveRecord(std::span<const uint8_t>(data, size), state)) return 0;
  gs = state;
  seedRandom(size);
  for (int m = 0; m < 12; ++m) {
    // The next month, as the month loop starts it; a game ends before 2060.
    if (gs.month == 12 && gs.year == 2059) break;
    if (++gs.month > 12) {
      gs.month = 1;
      ++gs.year;
    }
    computeMonth();
    updateMonthlyPrices();
    FUZZ_CHECK(loadsAgain());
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
  FUZZ_CHECK(loadsAgain());
  return 0;
}
