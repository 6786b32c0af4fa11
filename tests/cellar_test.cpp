#include <gtest/gtest.h>

#include "cellar/cellar_book.h"
#include "core/game_state.h"

namespace {

class CellarTest : public ::testing::Test {
 protected:
  void SetUp() override { gs = GameState{}; }
  static WineLot lot(uint8_t variety, uint8_t qualityClass, uint8_t storageKind, int16_t age,
                     int16_t sparklingAge = 0) {
    WineLot l;
    l.litres = 500;
    l.variety = variety;
    l.qualityClass = qualityClass;
    l.storageKind = storageKind;
    l.ageMonths = age;
    l.sparkling = qualityClass == sekt ? 1 : 0;
    l.sparklingAgeMonths = sparklingAge;
    return l;
  }
};

TEST_F(CellarTest, AgeingAndExpiry) {
  struct Case {
    const char* what;
    WineLot before;
    bool kept;
    int16_t age, sparklingAge;  // after the month start, if kept
  };
  const Case cases[] = {
      {"barrel at its seventh month start", lot(riesling, 0, inBarrel, 6), true, 7, 0},
      {"barrel at its eighth month start", lot(riesling, 3, inBarrel, 7), false, 0, 0},
      {"bottled the month before", lot(riesling, 3, inBottle, 7), true, 8, 0},
      {"Federweisser turning 2", lot(trollinger, federweisser, inBarrel, 1), true, 2, 0},
      {"Federweisser turning 3", lot(trollinger, federweisser, inBarrel, 2), false, 0, 0},
      {"bottled Riesling reaching 400", lot(riesling, 4, inBottle, 399), true, 400, 0},
      {"bottled Riesling reaching 401", lot(riesling, 4, inBottle, 400), false, 0, 0},
      {"bottled Burgunder reaching 37", lot(burgunder, 3, inBottle, 36), false, 0, 0},
      {"bottled Silvaner reaching 60", lot(silvaner, 3, inBottle, 59), true, 60, 0},
      {"bottled Eiswein never expires", lot(burgunder, eiswein, inBottle, 999), true, 1000, 0},
      {"Sekt within its shelf life", lot(burgunder, sekt, inBottle, 20, 35), true, 20, 36},
      {"Sekt past its shelf life", lot(burgunder, sekt, inBottle, 20, 36), false, 0, 0},
  };
  for (const Case& c : cases) {
    gs.cellar[2][5] = c.before;
    ageCellar();
    const WineLot& after = gs.cellar[2][5];
    if (c.kept) {
      EXPECT_EQ(after.litres, 500) << c.what;
      EXPECT_EQ(after.ageMonths, c.age) << c.what;
      EXPECT_EQ(after.sparklingAgeMonths, c.sparklingAge) << c.what;
    } else {
      EXPECT_EQ(after, WineLot{}) << c.what;
    }
  }
}

TEST_F(CellarTest, SoldOutSlotIsFreeOnlyAfterTheMonthStart) {
  for (int l = 1; l <= lotSlots; ++l) gs.cellar[1][l] = lot(riesling, 3, inBottle, 10);
  EXPECT_EQ(findFreeLot(1), 0);
  gs.cellar[1][7].litres = 0;  // sold out this month; keeps its class
  gs.cellar[1][12].litres = 0;
  EXPECT_EQ(findFreeLot(1), 0);
  ageCellar();
  EXPECT_EQ(gs.cellar[1][7], WineLot{});
  EXPECT_EQ(findFreeLot(1), 7);
  EXPECT_EQ(findFreeLot(2), 1);
}

TEST_F(CellarTest, AgeingCoversAllPlayers) {
  for (int p = 1; p <= playerSlots; ++p) gs.cellar[p][20] = lot(silvaner, 2, inBottle, 3);
  ageCellar();
  for (int p = 1; p <= playerSlots; ++p) EXPECT_EQ(gs.cellar[p][20].ageMonths, 4);
}

}  // namespace
