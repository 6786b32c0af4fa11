// Buying bottles and barrel capacity, and bottling, as rules on the state.
#include <gtest/gtest.h>

#include "cellar/bottling.h"
#include "state/game_state.h"
#include "support/lots.h"

namespace {

// The rules for buying and bottling are called directly on a fresh global state, and the tests
// then compare return values with stock, space, cash and booked costs. Bottles and barrel space
// are the two supplies: buying adds to them for cash, and bottling uses up bottles while handing
// barrel space back. A refusal has to leave all of it as it was, so the refused cases check the
// amounts as well as the result.
class WarehouseTest : public ::testing::Test {
 protected:
  void SetUp() override { gs = GameState{}; }
};

// An order is rounded down to whole tens before it is paid: 1234 gives 123 tens for 369 DM. A
// worker allows 15000 bottles in stock, that limit included. An order below ten succeeds but buys
// and costs nothing.
TEST_F(WarehouseTest, BuyingBottles) {
  struct Case {
    const char* what;
    int16_t workers;
    int32_t bottles, capital, entered;
    bool bought;
    int32_t bottlesAfter, capitalAfter;
  };
  // 3 DM per 10 bottles.
  const Case cases[] = {
      {"whole tens only", 1, 0, 1000, 1234, true, 1230, 1000 - 123 * 3},
      {"up to the worker limit", 1, 14990, 1000, 10, true, 15000, 997},
      {"past the worker limit", 1, 14990, 1000, 20, false, 14990, 1000},
      {"no workers, no bottles", 0, 0, 1000, 10, false, 0, 1000},
      {"cash exactly the cost", 1, 0, 30, 100, true, 100, 0},
      {"too little cash", 1, 0, 29, 100, false, 0, 29},
      // 3 x 15000 does not fit 16 bits.
      {"three workers", 3, 40000, 5000, 5000, true, 45000, 3500},
      {"fewer than ten", 1, 0, 1000, 9, true, 0, 1000},
  };
  for (const Case& c : cases) {
    gs = GameState{};
    gs.warehouseWorkers[1] = c.workers;
    gs.bottles[1] = c.bottles;
    gs.capital[1] = c.capital;
    gs.bottlePricePer10[1] = 3;
    EXPECT_EQ(buyBottlesFor(1, c.entered), c.bought) << c.what;
    EXPECT_EQ(gs.bottles[1], c.bottlesAfter) << c.what;
    EXPECT_EQ(gs.capital[1], c.capitalAfter) << c.what;
    // What left the cash has to be booked as investment, which makes it 0 for the refused orders.
    EXPECT_EQ(gs.costInvestment[1], c.capital - c.capitalAfter) << c.what;
  }
}

TEST_F(WarehouseTest, BuyingBarrelSpace) {
  gs.storageSpace[1] = 1500;
  gs.storagePricePerLitre[1] = 7;
  // One DM less than 1000 litres at 7 DM cost. The order is refused whole, not cut to what the
  // cash would buy.
  gs.capital[1] = 6999;
  EXPECT_FALSE(buyStorageFor(1, 1000));
  EXPECT_EQ(gs.storageSpace[1], 1500);
  gs.capital[1] = 7000;
  EXPECT_TRUE(buyStorageFor(1, 1000));
  EXPECT_EQ(gs.storageSpace[1], 2500);
  EXPECT_EQ(gs.capital[1], 0);
  EXPECT_EQ(gs.costInvestment[1], 7000);
}

// Bottles are counted before the registration is looked at, so an unregistered lot of 601 litres
// reports the missing bottle. Federweisser may be bottled up to an age of one month.
TEST_F(WarehouseTest, BottlingRefusalsAndTheFederweisserAge) {
  struct Case {
    const char* what;
    int32_t litres;
    uint8_t qualityClass;
    int16_t age;
    BottlingRefusal refusal;
  };
  // 600 bottles in stock.
  const Case cases[] = {
      {"registered", 600, kabinett, 6, BottlingRefusal::none},
      {"too few bottles, before the registration", 601, unregistered, 0,
       BottlingRefusal::tooFewBottles},
      {"unregistered", 600, unregistered, 0, BottlingRefusal::notRegistered},
      {"Federweisser at 0", 400, federweisser, 0, BottlingRefusal::none},
      {"Federweisser at 1", 400, federweisser, 1, BottlingRefusal::none},
      {"Federweisser at 2", 400, federweisser, 2, BottlingRefusal::federweisserTooOld},
  };
  for (const Case& c : cases) {
    gs.bottles[1] = 600;
    gs.cellar[1][6] = storedLot(riesling, c.litres, c.qualityClass, inBarrel, c.age);
    EXPECT_EQ(bottlingRefusal(1, 6), c.refusal) << c.what;
  }
}

TEST_F(WarehouseTest, BottlingTakesABottlePerLitreAndGivesTheSpaceBack) {
  gs.bottles[1] = 1000;
  gs.storageSpace[1] = 200;
  const WineLot l = storedLot(trollinger, 600, auslese, inBarrel, 5);
  gs.cellar[1][2] = l;
  gs.cellar[1][3] = l;
  gs.cellar[1][4] = l;
  gs.cellar[1][4].qualityClass = unregistered;
  EXPECT_EQ(bottlableLots(1), 2);
  bottleLot(1, 2);
  EXPECT_EQ(gs.bottles[1], 400);
  // The 600 litres leave their barrels, so the free space grows from 200 to 800.
  EXPECT_EQ(gs.storageSpace[1], 800);
  EXPECT_EQ(gs.cellar[1][2].storageKind, inBottle);
  // The age starts again at 0 with bottling; the five months in the barrel are not carried over.
  EXPECT_EQ(gs.cellar[1][2].ageMonths, 0);
  EXPECT_EQ(gs.cellar[1][2].litres, 600);
  // Lot 3 still counts although its 600 litres exceed the 400 bottles left: the count looks at the
  // lots, not at the bottle stock.
  EXPECT_EQ(bottlableLots(1), 1);
}

// All 20 slots count, the player's own only.
TEST_F(WarehouseTest, BottlableLotsCountsSlotsOneToTwentyOfThePlayer) {
  const WineLot registered = storedLot(riesling, 300, kabinett, inBarrel, 2);
  // The lots of players 1 and 3 must not count. Player 2 holds one at either end of the cellar, so
  // a loop that misses slot 1 or 20 would return 1.
  gs.cellar[1][20] = registered;
  gs.cellar[2][1] = registered;
  gs.cellar[2][20] = registered;
  gs.cellar[3][1] = registered;
  EXPECT_EQ(bottlableLots(2), 2);
}

}  // namespace
