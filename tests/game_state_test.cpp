/*
 * Checks month numbering through the global gs, and the minimum Oechsle values over all regions
 * and varieties.
 */
#include "state/game_state.h"

#include <gtest/gtest.h>

TEST(GameState, MonthIndexCountsFromJanuary1975) {
  struct Case {
    int16_t year, month, index;
  };
  // April 1996 is 21 full years and four months: 21 * 12 + 4 = 256.
  for (const Case c :
       {Case{1975, 1, 1}, Case{1975, 12, 12}, Case{1976, 1, 13}, Case{1996, 4, 256}}) {
    gs.year = c.year;
    gs.month = c.month;
    EXPECT_EQ(monthIndex(), c.index);
  }
}

TEST(GameState, EisweinColumnRepeatsTafelwein) {
  for (int r = 1; r <= regionCount; ++r)
    for (int v = 1; v <= varietyCount; ++v)
      EXPECT_EQ(minimumOechsleFor(r, v, 8), minimumOechsleFor(r, v, 1));
  EXPECT_EQ(minimumOechsleFor(franken, burgunder, 3), 80);
}
