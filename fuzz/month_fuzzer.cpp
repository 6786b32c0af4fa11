// Any save the loader accepts, played on for a year: the month computation
// and the prices over whatever values the file held must not overflow or
// index out of range (the sanitizers report either).
#include <cstdint>
#include <span>

#include "core/game_state.h"
#include "core/random.h"
#include "core/save_record.h"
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
  return 0;
}
