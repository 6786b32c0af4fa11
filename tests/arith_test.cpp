// The shared arithmetic of the rules: adding into narrow fields of the state
// and rounding.
#include "state/arith.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Checks that addClamped stops at the limits of the field's own type instead of wrapping round,
// and that nearest rounds and limits a double to 32 bits. The amounts are 64-bit, so they can lie
// far outside the field's range.
TEST(Arith, AddingIntoAFieldStopsAtItsLimits) {
  constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
  constexpr int32_t min32 = std::numeric_limits<int32_t>::min();
  const struct {
    int32_t field;
    int64_t amount;
    int32_t sum;
  } cases[] = {
      {40000, -749, 39251},
      {max32 - 10, 1000, max32},
      {min32 + 5, -10, min32},
      {-5, int64_t{max32} * 3, max32},
      {max32, int64_t{min32} * 2, min32},
  };
  for (const auto& c : cases) {
    int32_t field = c.field;
    addClamped(field, c.amount);
    EXPECT_EQ(field, c.sum) << c.field << " + " << c.amount;
  }
  // The limit follows the field's width: 32760 + 100 would be 32860, so a 16-bit field stops at
  // 32767.
  int16_t score = 32760;
  addClamped(score, 100);
  EXPECT_EQ(score, 32767);
}

TEST(Arith, NearestRoundsHalvesAwayFromZeroWithinThe32BitRange) {
  const struct {
    double x;
    int32_t n;
  } cases[] = {{2.5, 3},
               {-2.5, -3},
               {2.49, 2},
               {1e12, std::numeric_limits<int32_t>::max()},
               {-1e12, std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(nearest(c.x), c.n) << c.x;
}

}  // namespace
