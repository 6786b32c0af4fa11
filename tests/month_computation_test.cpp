/*
 * Checks the monthly simulation step by step, from accounts and vines to crop, ripening, wear and
 * weather, and at the end as a whole through computeMonth. The steps take no arguments; they read
 * and write the global gs, so a test fills the slots it needs, calls a step and compares fields.
 * Chance is handled by many seeds with bounds, by FixedDraws at the lowest or highest draw, or by
 * a random source of the test's own. Slots, regions, varieties and weather codes count from 1, and
 * some expected lists depend on the order in which draws are made.
 */
#include "sim/month_computation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/host.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/fixed_draws.h"

namespace {

// Gives each test the same start: May 1976, after the first month, which pays no interest, and
// before 1977, when credit limits begin to follow the title. Player p lives in region p, so
// weather[p] and row p of a region table apply to player p. Loops inside a test do not return to
// this start, so each round has to set again what the round before altered.
class MonthComputationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.year = 1976;
    gs.month = 5;
    for (int p = 1; p <= playerSlots; ++p) {
      gs.region[p] = static_cast<uint8_t>(p);
      gs.titleLevel[p] = 1;
      gs.landOwned[p] = 10;
      gs.vineyardCondition[p] = 100;
    }
    setWeather(10);
  }
  // Writes one code into all regions; a test that wants one region to differ has to set that one
  // afterwards.
  static void setWeather(int w) {
    for (int r = 1; r <= regionCount; ++r) gs.weather[r] = static_cast<uint8_t>(w);
  }
};

TEST_F(MonthComputationTest, InterestAndWages) {
  struct Case {
    int16_t year, month;
    int32_t capital;
    uint8_t creditRate, debitRate;
    int16_t helpers;
    int32_t helperWage;
    int16_t workers;
    int32_t workerWage;
    int32_t expectedCapital, expectedWages;
  };
  // Rates are per year, so a month takes a twelfth: 2400 * 3 / 1200 = 6. In the last case the
  // wages of 2 * 200 + 800 = 1200 come off first, and 1 % of that debt, 12, is then added to give
  // -1212.
  const Case cases[] = {
      {1976, 5, 2400, 3, 12, 0, 0, 0, 0, 2406, 0},
      {1975, 1, 2400, 3, 12, 0, 0, 0, 0, 2400, 0},         // no interest in the first month
      {1975, 1, 2400, 3, 12, 1, 300, 2, 500, 1100, 1300},  // but wages
      {1976, 5, 0, 3, 12, 2, 200, 1, 800, -1212, 1200},    // debit interest after the wages
  };
  for (const Case& c : cases) {
    gs.year = c.year;
    gs.month = c.month;
    gs.capital[1] = c.capital;
    gs.creditInterestRate[1] = c.creditRate;
    gs.debitInterestRate[1] = c.debitRate;
    gs.harvestHelpers[1] = c.helpers;
    gs.harvestHelperWage[1] = c.helperWage;
    gs.warehouseWorkers[1] = c.workers;
    gs.warehouseWorkerWage[1] = c.workerWage;
    settleAccounts();
    EXPECT_EQ(gs.capital[1], c.expectedCapital) << c.capital << " in " << c.year;
    EXPECT_EQ(gs.costWages[1], c.expectedWages);
    EXPECT_EQ(gs.creditLimit[1], 10000);
  }
}

TEST_F(MonthComputationTest, CreditRunsTwelveMonthsAndDropsItsRemainder) {
  gs.capital[1] = 100000;
  gs.debitInterestRate[1] = 12;
  gs.creditAmount[1] = 1000;
  gs.creditMonthsLeft[1] = 12;
  // 1000 / 12 in whole numbers. Twelve payments make 996, which leaves the 4 checked after the
  // loop.
  gs.creditRepayment[1] = 83;
  for (int monthStart = 1; monthStart <= 12; ++monthStart) {
    // Read before the call because interest is due on the debt before this month's repayment: 10 +
    // 83 = 93 in the first month, 917 / 100 + 83 = 92 in the second.
    const int32_t owed = gs.creditAmount[1];
    const int32_t before = gs.capital[1];
    settleAccounts();
    EXPECT_EQ(gs.creditInterest[1], owed / 100);
    EXPECT_EQ(before - gs.capital[1], 83 + owed / 100);
    EXPECT_EQ(gs.creditAmount[1], owed - 83);
  }
  EXPECT_EQ(gs.creditAmount[1], 4);
  EXPECT_EQ(gs.creditMonthsLeft[1], 0);
  const int32_t before = gs.capital[1];
  // With no months left, this settlement writes off the remaining 4 without charging it and clears
  // the repayment and interest, so an ended credit costs nothing further.
  settleAccounts();
  EXPECT_EQ(gs.capital[1], before);
  EXPECT_EQ(gs.creditAmount[1], 0);
  EXPECT_EQ(gs.creditRepayment[1], 0);
  EXPECT_EQ(gs.creditInterest[1], 0);
}

// The limit is titleLevel * (10000 + Random(10001)), drawn once for each player slot: level 3
// gives 30000 to 60000, level 12 gives 120000 to 240000.
TEST_F(MonthComputationTest, CreditLimitFollowsTheTitleFrom1977) {
  gs.year = 1977;
  gs.titleLevel[2] = 3;
  settleAccounts();
  EXPECT_GE(gs.creditLimit[2], 30000);
  EXPECT_LE(gs.creditLimit[2], 60000);
  for (const auto& [then, limit] :
       {std::pair{FixedDraws::Then::lowest, 30000}, std::pair{FixedDraws::Then::highest, 60000}}) {
    const FixedDraws draws({}, then);
    settleAccounts();
    EXPECT_EQ(gs.creditLimit[2], limit);
    EXPECT_EQ(draws.asked(), std::vector<int32_t>(playerSlots, 10001));
  }
  gs.titleLevel[3] = 12;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    seedRandom(seed);
    settleAccounts();
    EXPECT_GE(gs.creditLimit[3], 120000);
    EXPECT_LE(gs.creditLimit[3], 240000);
  }
}

TEST_F(MonthComputationTest, TradingContractsAreCharged) {
  gs.capital[4] = 1000;
  gs.tradesWithEngland[4] = 1;
  gs.tradesWithUsa[4] = 1;
  gs.costEngland[4] = 150;
  gs.costCanada[4] = 999;  // no contract: not charged
  gs.costUsa[4] = 400;
  settleAccounts();
  EXPECT_EQ(gs.costTradePartners[4], 550);
  EXPECT_EQ(gs.capital[4], 450);
}

TEST_F(MonthComputationTest, VineLossByCondition) {
  gs.month = 7;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    seedRandom(seed);
    // The threshold is at most 85 + 5 = 90, so condition 90 keeps its vines on every seed.
    // Condition 0 is always below it and loses 20 to 50 %, which leaves 500 to 800 of 1000.
    gs.vineyardCondition[1] = 90;
    gs.vineyardCondition[2] = 0;
    for (int p : {1, 2}) {
      gs.vineCount[riesling][p] = 1000;
      gs.grapeKg[riesling][p] = 1000;
      gs.grapeKg[silvaner][p] = 1000;
      gs.grapesReady[silvaner][p] = 1;
    }
    loseVines();
    EXPECT_EQ(gs.vineCount[riesling][1], 1000);
    EXPECT_EQ(gs.grapeKg[riesling][1], 1000);
    const int32_t vinesLeft = gs.vineCount[riesling][2];
    EXPECT_GE(vinesLeft, 500);
    EXPECT_LE(vinesLeft, 800);
    // One loss percentage for the vines and the unread grapes.
    EXPECT_EQ(gs.grapeKg[riesling][2], vinesLeft);
    EXPECT_EQ(gs.grapeKg[silvaner][2], 1000) << "grapes at the press are kept";
  }
  gs.month = 6;
  // Player 2 still has condition 0 from the loop, so June takes vines again; the grapes are
  // refilled to show that they are not touched yet.
  const int32_t vinesBefore = gs.vineCount[riesling][2];
  gs.grapeKg[riesling][2] = 1000;
  loseVines();
  EXPECT_LT(gs.vineCount[riesling][2], vinesBefore);
  EXPECT_EQ(gs.grapeKg[riesling][2], 1000) << "no grape loss before July";
}

// The threshold 85 + Random(6) and the loss (100 - condition) *
// (20 + Random(31)) / 100 at their ends, each at the value and one past it.
TEST_F(MonthComputationTest, VineLossAtTheEndsOfItsDraws) {
  struct Case {
    std::vector<int32_t> draws;  // threshold, loss
    uint8_t condition;
    int32_t vines, vinesLeft;
  };
  // The draws are the results of Random(6) and Random(31), so {5, 30} means threshold 90 and
  // factor 50. Divisions drop their remainder: 16 * 20 / 100 counts as 3 %, and 1 * 50 / 100 = 0
  // is why a single vine survives.
  const Case cases[] = {
      {{0}, 85, 1000, 1000},     // threshold 85: 85 % keeps its vines
      {{0, 0}, 84, 1000, 970},   // 16 * 20 / 100 = 3 %
      {{5, 30}, 89, 1000, 950},  // threshold 90; 11 * 50 / 100 = 5 %
      {{5}, 90, 1000, 1000},     //
      {{0, 30}, 0, 1000, 500},   // the largest loss, 50 %
      {{0, 30}, 0, 1, 1},        // a single vine is never lost
      {{0, 0}, 1, 1000, 810},    // 99 * 20 / 100 = 19 %, a whole-number division
  };
  gs.month = 7;
  for (const Case& c : cases) {
    gs.vineyardCondition[1] = c.condition;
    gs.vineCount[portugieser][1] = c.vines;
    gs.grapeKg[portugieser][1] = c.vines;
    const FixedDraws draws(c.draws);
    loseVines();
    EXPECT_EQ(gs.vineCount[portugieser][1], c.vinesLeft) << int{c.condition};
    EXPECT_EQ(gs.grapeKg[portugieser][1], c.vinesLeft) << int{c.condition};
    // Other slots may add ranges of their own after those of slot 1, so just the leading part is
    // compared.
    const std::vector<int32_t> firstAsked(draws.asked().begin(),
                                          draws.asked().begin() + int(c.draws.size()));
    EXPECT_EQ(firstAsked,
              (c.draws.size() == 1 ? std::vector<int32_t>{6} : std::vector<int32_t>{6, 31}));
  }
}

TEST_F(MonthComputationTest, MachineBonus) {
  struct Case {
    int16_t machines;
    uint8_t condition;
    int minPct, maxPct;
  };
  // On 10 ha two machines add 15 to 22 % and four add twice that. Two machines at 90 % add
  // nothing, against the full bonus at 91 %.
  const Case cases[] = {
      {1, 100, 0, 0},   // one machine on 10 ha adds nothing
      {2, 95, 15, 22},  // above 90 % counts as 100 %
      {2, 91, 15, 22}, {2, 90, 0, 0}, {4, 100, 30, 44},
  };
  gs.month = 6;
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
      seedRandom(seed);
      gs.vineCount[burgunder][1] = 1000;
      gs.harvestMachines[1] = c.machines;
      gs.machineCondition[1] = c.condition;
      setCrop();
      const int32_t extra = gs.machineExtraKg[burgunder][1];
      // grapeKg already includes the machines' share, so that is taken out to get the crop the
      // percentages refer to.
      const int32_t crop = gs.grapeKg[burgunder][1] - extra;
      EXPECT_GE(crop, 6000);  // Rheinpfalz Burgunder: 6..13 kg a vine
      EXPECT_LE(crop, 13000);
      // The bonus is cut to whole kilograms and may fall short of the exact percentage by less
      // than 1 kg; the - 100 allows for that, as both sides are scaled by 100.
      EXPECT_GE(int64_t{extra} * 100, int64_t{crop} * c.minPct - 100) << c.machines;
      EXPECT_LE(int64_t{extra} * 100, int64_t{crop} * c.maxPct) << c.machines;
      EXPECT_GE(gs.ripePct[burgunder][1], 11);  // 20 - Random(10) with weather 10
      EXPECT_LE(gs.ripePct[burgunder][1], 20);
    }
  }
}

// With the draws at their ends: the yield per vine of every region and
// variety, June's starting must weight and ripeness, and the machines'
// factor of 15..22 %.
TEST_F(MonthComputationTest, JuneCropPerRegionAndVarietyWithTheDrawsAtBothEnds) {
  // Yield classes by region (rows) and variety (columns, Riesling first).
  const char* const classes[regionCount] = {"ACBABC", "ACCBAA", "CAABBC", "AAACCC"};
  const std::pair<int, int> perVine[3] = {{6, 13}, {10, 19}, {15, 26}};  // A, B, C
  gs.month = 6;
  for (const int highest : {0, 1}) {
    for (int p = 1; p <= playerSlots; ++p) {
      for (int v = 1; v <= varietyCount; ++v) gs.vineCount[v][p] = 100;
      gs.harvestMachines[p] = 2;
      gs.machineCondition[p] = 100;
      for (int v = 1; v <= varietyCount; ++v) gs.overripePct[v][p] = 50;
    }
    setWeather(7);
    const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
    // updateGrapes sets the must weight, setCrop then the yield, ripeness and machine share.
    // Swapping the calls would change the order of draws compared below.
    updateGrapes();
    setCrop();
    for (int p = 1; p <= playerSlots; ++p) {
      for (int v = 1; v <= varietyCount; ++v) {
        const auto [low, high] = perVine[classes[p - 1][v - 1] - 'A'];
        const int32_t crop = 100 * (highest ? high : low);
        // Riesling in region 1 is class A: 600 kg and 90 kg extra at the low end, 1300 kg and 286
        // kg at the high end.
        const int32_t extra = crop * (highest ? 22 : 15) / 100;
        EXPECT_EQ(gs.machineExtraKg[v][p], extra) << "region " << p << " variety " << v;
        EXPECT_EQ(gs.grapeKg[v][p], crop + extra) << "region " << p << " variety " << v;
        EXPECT_EQ(gs.grapeOechsle[v][p], highest ? 31 : 24) << "31 - 7 + Random(8)";
        // This draw is subtracted, so the highest draw gives the lower share.
        EXPECT_EQ(gs.ripePct[v][p], highest ? 14 : 20) << "20 - Random(7)";
        EXPECT_EQ(gs.overripePct[v][p], 0);
      }
    }
    // Must weights, then per player the yields and ripeness, then the factors.
    std::vector<int32_t> ranges(playerSlots * varietyCount, 8);
    for (int p = 1; p <= playerSlots; ++p) {
      for (int v = 1; v <= varietyCount; ++v) {
        const auto [low, high] = perVine[classes[p - 1][v - 1] - 'A'];
        // Class A asks for 13 - 6 + 1 = 8, the same range as a must weight or a machine factor, so
        // an 8 is told apart by its position in the list alone.
        ranges.push_back(high - low + 1);
      }
      ranges.insert(ranges.end(), varietyCount, 7);
    }
    ranges.insert(ranges.end(), playerSlots * varietyCount, 8);
    EXPECT_EQ(draws.asked(), ranges);
  }
}

TEST_F(MonthComputationTest, GrapesLeftAtThePressSpoil) {
  // October lies outside both the winter check of November and December and the clearing in
  // January, so the loss comes from the grapes having been read.
  gs.month = 10;
  gs.grapesReady[muellerThurgau][3] = 1;
  gs.grapeKg[muellerThurgau][3] = 500;
  gs.grapeOechsle[muellerThurgau][3] = 80;
  gs.grapeHarvestKind[muellerThurgau][3] = harvestBoth;
  gs.mustAdulterationKind[muellerThurgau][3] = 1;
  gs.grapesReady[riesling][1] = 1;  // the first slot and variety
  gs.grapeKg[riesling][1] = 1;      // a single kilogram spoils too
  gs.grapeOechsle[riesling][1] = 70;
  gs.ripePct[riesling][1] = 40;
  updateGrapes();
  EXPECT_EQ(gs.grapeKg[riesling][1], 0);
  EXPECT_EQ(gs.grapeOechsle[riesling][1], 0);
  EXPECT_EQ(gs.ripePct[riesling][1], 0);
  EXPECT_EQ(gs.grapeKg[muellerThurgau][3], 0);
  EXPECT_EQ(gs.grapeOechsle[muellerThurgau][3], 0);
  EXPECT_EQ(gs.mustAdulterationKind[muellerThurgau][3], 0);
  EXPECT_EQ(gs.grapesReady[muellerThurgau][3], 1) << "cannot be read again";
  EXPECT_EQ(gs.grapeHarvestKind[muellerThurgau][3], harvestBoth);
}

TEST_F(MonthComputationTest, WinterTakesUnreadGrapesWithoutFrost) {
  struct Case {
    int16_t month;
    int weather;
    bool kept;
  };
  // The boundary depends on the month: November keeps the grapes from code 11 upwards, December
  // from code 18. Each pair of cases sits on both sides of it.
  const Case cases[] = {{11, 10, false}, {11, 11, true}, {12, 17, false}, {12, 18, true}};
  for (const Case& c : cases) {
    gs.month = c.month;
    setWeather(c.weather);
    gs.grapesReady[riesling][1] = 0;
    gs.grapeKg[riesling][1] = 800;
    gs.grapeOechsle[riesling][1] = 90;
    gs.grapesReady[trollinger][1] = 1;
    gs.grapeKg[trollinger][1] = 0;  // pressed already
    updateGrapes();
    EXPECT_EQ(gs.grapeKg[riesling][1], c.kept ? 800 : 0) << c.month << "/" << c.weather;
    // Kept grapes go on ripening by a random amount in the same call, so the test can tell zero
    // from non-zero but not name a value.
    EXPECT_EQ(gs.grapeOechsle[riesling][1] != 0, c.kept);
    EXPECT_EQ(gs.grapesReady[trollinger][1], c.kept ? 1 : 0);
  }
}

TEST_F(MonthComputationTest, RipeningStaysWithinItsBounds) {
  gs.month = 12;  // no noble rot in December
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    seedRandom(seed);
    setWeather(19);     // row H lowers both shares
    gs.weather[2] = 1;  // row A raises everything
    gs.grapeOechsle[riesling][1] = 0;
    gs.ripePct[riesling][1] = 2;
    gs.overripePct[riesling][1] = 5;
    gs.grapeOechsle[riesling][2] = 195;
    gs.ripePct[riesling][2] = 95;
    gs.overripePct[riesling][2] = 95;
    gs.grapesReady[silvaner][2] = 1;  // read: not ripened, but held to 199
    gs.grapeOechsle[silvaner][2] = 210;
    gs.ripePct[silvaner][2] = 50;
    ripenGrapes();
    // Row H takes at least 3 and 10 points off shares of 2 and 5, so both stop at 0. Row A adds at
    // least 10, 15 and 9, which carries 195, 95 and 95 past the limits of 199, 100 and 100.
    EXPECT_EQ(gs.ripePct[riesling][1], 0);
    EXPECT_EQ(gs.overripePct[riesling][1], 0);
    EXPECT_GE(gs.grapeOechsle[riesling][1], 20);
    EXPECT_LE(gs.grapeOechsle[riesling][1], 30);
    EXPECT_EQ(gs.grapeOechsle[riesling][2], 199);
    EXPECT_EQ(gs.ripePct[riesling][2], 100);
    EXPECT_EQ(gs.overripePct[riesling][2], 100);
    EXPECT_EQ(gs.grapeOechsle[silvaner][2], 199);
    EXPECT_EQ(gs.ripePct[silvaner][2], 50);
  }
}

// The ripening row of every weather code: the changes of must weight, ripe
// and overripe share with every draw at its lowest and at its highest, and
// the three ranges drawn, in the order of the columns.
TEST_F(MonthComputationTest, RipeningRowsByWeather) {
  struct Row {
    int firstCode, lastCode;
    int oechsle[2], ripe[2], overripe[2];  // {lowest, highest} change
  };
  const Row rows[] = {
      {1, 2, {10, 30}, {15, 29}, {9, 23}},       // A
      {3, 5, {10, 20}, {15, 24}, {5, 14}},       // B
      {6, 8, {15, 21}, {10, 19}, {6, 20}},       // C
      {9, 10, {10, 20}, {10, 14}, {6, 20}},      // D
      {11, 13, {2, 12}, {15, 24}, {8, 22}},      // E
      {14, 15, {8, 15}, {5, 14}, {3, 12}},       // F
      {16, 18, {2, 7}, {-1, -8}, {1, 15}},       // G
      {19, 20, {20, 30}, {-3, -12}, {-10, -19}}  // H
  };
  // Noble rot is possible in August but needs a 2 from Random(6); the ends of that range are 0 and
  // 5, so it cannot disturb the weights.
  gs.month = 8;
  for (const Row& row : rows) {
    for (int w = row.firstCode; w <= row.lastCode; ++w) {
      for (const int highest : {0, 1}) {
        setWeather(w);
        // These starts keep the results clear of the limits, so the differences are the plain
        // changes: the two shares end between 31 and 79.
        gs.grapeOechsle[burgunder][1] = 100;
        gs.ripePct[burgunder][1] = 50;
        gs.overripePct[burgunder][1] = 50;
        const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
        ripenGrapes();
        EXPECT_EQ(gs.grapeOechsle[burgunder][1] - 100, row.oechsle[highest]) << w;
        EXPECT_EQ(gs.ripePct[burgunder][1] - 50, row.ripe[highest]) << w;
        EXPECT_EQ(gs.overripePct[burgunder][1] - 50, row.overripe[highest]) << w;
        // The ranges of the first variety's three draws: lowest to highest.
        const std::vector<int32_t> firstThree(draws.asked().begin(), draws.asked().begin() + 3);
        // Both ends count, so row A asks for 21, 15 and 15. Where a share falls, the highest draw
        // is the largest drop, and abs is needed to get the width.
        const std::vector<int32_t> ranges = {row.oechsle[1] - row.oechsle[0] + 1,
                                             std::abs(row.ripe[1] - row.ripe[0]) + 1,
                                             std::abs(row.overripe[1] - row.overripe[0]) + 1};
        EXPECT_EQ(firstThree, ranges) << w;
      }
    }
  }
}

TEST_F(MonthComputationTest, VineyardWearByWeather) {
  struct Case {
    int weather;
    uint8_t condition;
    int minWear, maxWear;
  };
  // Code 20 takes off at least 7, so a condition of 3 has to stop at 0, a wear of just 3.
  const Case cases[] = {{1, 100, 0, 0},   {5, 100, 0, 4},   {6, 100, 5, 5},
                        {15, 100, 6, 10}, {20, 100, 7, 11}, {20, 3, 3, 3}};
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      seedRandom(seed);
      setWeather(c.weather);
      gs.vineyardCondition[1] = c.condition;
      wearVineyard();
      const int wear = c.condition - gs.vineyardCondition[1];
      EXPECT_GE(wear, c.minWear) << c.weather;
      EXPECT_LE(wear, c.maxWear) << c.weather;
    }
  }
  gs.month = 3;
  gs.vineyardCondition[1] = 100;
  wearVineyard();
  EXPECT_EQ(gs.vineyardCondition[1], 100) << "no wear before April";
}

// The wear of every weather code with its draw at the lowest and at the
// highest, in April, the first month with wear.
TEST_F(MonthComputationTest, VineyardWearOfEveryCodeAtBothEnds) {
  // Index 0 is a filler, as codes start at 1. The codes form groups of five with least wear 0, 5,
  // 6 and 7, and the spread grows by one within a group: code 8 is the third of its group and
  // wears off 5 to 7.
  const std::pair<int, int> wear[21] = {{},     {0, 0},  {0, 1}, {0, 2}, {0, 3}, {0, 4},  {5, 5},
                                        {5, 6}, {5, 7},  {5, 8}, {5, 9}, {6, 6}, {6, 7},  {6, 8},
                                        {6, 9}, {6, 10}, {7, 7}, {7, 8}, {7, 9}, {7, 10}, {7, 11}};
  gs.month = 4;
  for (int w = 1; w <= 20; ++w) {
    for (const int highest : {0, 1}) {
      setWeather(w);
      gs.vineyardCondition[1] = 100;
      const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
      wearVineyard();
      EXPECT_EQ(100 - gs.vineyardCondition[1], highest ? wear[w].second : wear[w].first) << w;
    }
  }
}

TEST_F(MonthComputationTest, WeatherOfEverySeasonAtBothEnds) {
  struct Season {
    std::vector<int16_t> months;
    int lowest, highest;
  };
  // Lowest and highest code of each season. Spring draws from 13 - 4 + 1 = 10 values and the other
  // seasons from 8, once for each region.
  const Season seasons[] = {
      {{12, 1, 2}, 12, 19}, {{3, 4, 5}, 4, 13}, {{6, 7, 8, 9}, 1, 8}, {{10, 11}, 6, 13}};
  for (const Season& season : seasons) {
    for (const int16_t month : season.months) {
      gs.month = month;
      for (const int highest : {0, 1}) {
        const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
        rollWeather();
        for (int r = 1; r <= regionCount; ++r)
          EXPECT_EQ(gs.weather[r], highest ? season.highest : season.lowest) << month;
        EXPECT_EQ(draws.asked(),
                  std::vector<int32_t>(regionCount, season.highest - season.lowest + 1));
      }
    }
  }
  // One Random(2) for each region, in the order of the regions; a 1 opens retail sale there.
  const FixedDraws draws({1, 0, 0, 1}, FixedDraws::Then::fail);
  rollRetailOpen();
  EXPECT_EQ(
      (std::vector<int>{gs.retailOpen[1], gs.retailOpen[2], gs.retailOpen[3], gs.retailOpen[4]}),
      (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(draws.asked(), std::vector<int32_t>(regionCount, 2));
}

// Noble rot strikes unread grapes from July to November on a draw of 2 out
// of 6 and adds a tenth to the must weight. Weather 19 (row H) keeps the
// grapes on the vine into December and draws no range of 6 in the ripening.
TEST_F(MonthComputationTest, NobleRotFromJulyToNovember) {
  struct Case {
    int16_t month;
    int32_t draw;  // what Random(6) gives
    int oechsle, nobleRot;
  };
  // The tenth is taken after ripening: row H adds its least, 20, so 100 becomes 120, and 120 / 10
  // = 12 more make 132. Taken before, it would give 130. In June the weight is set anew and a 2
  // has no effect.
  const Case cases[] = {
      {6, 2, 12, 0},  // June sets 31 - 19 + 0
      {7, 2, 132, 1}, {7, 1, 120, 0}, {7, 3, 120, 0}, {11, 2, 132, 1}, {12, 2, 120, 0},
  };
  for (const Case& c : cases) {
    gs.month = c.month;
    setWeather(19);
    for (int v = 1; v <= varietyCount; ++v) {
      gs.grapeKg[v][2] = 500;
      gs.grapesReady[v][2] = 0;
      gs.grapeOechsle[v][2] = 100;
      gs.grapeNobleRot[v][2] = 0;
    }
    gs.grapesReady[silvaner][2] = 1;  // read
    gs.grapeKg[silvaner][2] = 0;
    gs.grapeKg[burgunder][2] = 0;  // nothing on the vine
    // Answers by the range asked for, so the rot draw gets its value wherever it comes in the
    // sequence; other ranges get 0, their lowest.
    setRandomSource([&c](int32_t n) { return n == 6 ? c.draw : 0; });
    updateGrapes();
    // The source is global and the lambda refers to c, so it has to be removed before c goes out
    // of scope and other tests draw.
    setRandomSource({});
    EXPECT_EQ(gs.grapeOechsle[riesling][2], c.oechsle) << c.month << " " << c.draw;
    EXPECT_EQ(gs.grapeNobleRot[riesling][2], c.nobleRot) << c.month << " " << c.draw;
    EXPECT_EQ(gs.grapeNobleRot[trollinger][2], c.nobleRot) << "every unread variety";
    EXPECT_EQ(gs.grapeNobleRot[silvaner][2], 0);
    EXPECT_EQ(gs.grapeNobleRot[burgunder][2], 0);
  }
}

TEST_F(MonthComputationTest, JanuaryStartsANewGrapeYearAndTheMonthItsAccounts) {
  // February runs with the same values as a counter-check: the fields must then not be 0.
  for (const int16_t month : {int16_t{1}, int16_t{2}}) {
    // The first and the last slot and variety.
    for (const auto& [v, p] : {std::pair{riesling, 1}, std::pair{trollinger, 4}}) {
      gs.month = month;
      gs.fertiliseCount[p] = 2;
      gs.mustAdulterationKind[v][p] = 1;
      gs.mustAdulterationDegree[v][p] = 5;
      gs.grapeHarvestKind[v][p] = harvestRipe;
      gs.grapeNobleRot[v][p] = 1;
      gs.grapeKg[v][p] = 300;
      gs.ripePct[v][p] = 40;
      gs.overripePct[v][p] = 30;
      gs.grapeOechsle[v][p] = 90;
      updateGrapes();
      const bool cleared = month == 1;
      EXPECT_EQ(gs.fertiliseCount[p], cleared ? 0 : 2);
      for (const int value :
           {int{gs.mustAdulterationKind[v][p]}, int{gs.mustAdulterationDegree[v][p]},
            int{gs.grapeHarvestKind[v][p]}, int{gs.grapeNobleRot[v][p]}, int{gs.grapeKg[v][p]},
            int{gs.ripePct[v][p]}, int{gs.overripePct[v][p]}, int{gs.grapeOechsle[v][p]}}) {
        EXPECT_EQ(value == 0, cleared) << month << " slot " << p;
      }
    }
  }
  for (int p = 1; p <= playerSlots; ++p) {
    // Slot 3 alone owns a machine; the other slots show that a leftover condition of 80 is dropped
    // at the start of the month.
    gs.harvestMachines[p] = p == 3 ? 1 : 0;
    gs.machineCondition[p] = 80;
    gs.costMaintenance[p] = gs.costWages[p] = gs.costTradePartners[p] = gs.costAdvertising[p] = 5;
    gs.costExportDuty[p] = gs.costInvestment[p] = gs.costFees[p] = 5;
    gs.incomeThisMonth[p] = gs.incomeOtherThisMonth[p] = 5;
    gs.advertBooked[advertisingMedia][p] = 1;
    gs.poisonOrdered[p] = gs.devastationOrdered[p] = gs.forgeryOrdered[p] = 1;
  }
  gs.advertisingRaiseThisTurn = 3;
  startMonth();
  EXPECT_EQ(gs.advertisingRaiseThisTurn, 0);
  for (int p = 1; p <= playerSlots; ++p) {
    EXPECT_EQ(gs.machineCondition[p], p == 3 ? 80 : 0) << "the condition of no machine is 0";
    for (const int64_t value :
         {int64_t{gs.costMaintenance[p]}, int64_t{gs.costWages[p]},
          int64_t{gs.costTradePartners[p]}, int64_t{gs.costAdvertising[p]},
          int64_t{gs.costExportDuty[p]}, int64_t{gs.costInvestment[p]}, int64_t{gs.costFees[p]},
          int64_t{gs.incomeThisMonth[p]}, int64_t{gs.incomeOtherThisMonth[p]},
          int64_t{gs.advertBooked[advertisingMedia][p]}, int64_t{gs.poisonOrdered[p]},
          int64_t{gs.devastationOrdered[p]}, int64_t{gs.forgeryOrdered[p]}}) {
      EXPECT_EQ(value, 0) << p;
    }
  }
}

TEST_F(MonthComputationTest, FirstMonthOfANewGame) {
  gs.year = 1975;
  gs.month = 1;
  for (int p = 1; p <= playerSlots; ++p) {
    gs.capital[p] = 40000;
    gs.warehouseWorkers[p] = 1;
    gs.costFees[p] = 77;
    gs.cellar[p][1].litres = 100;
    gs.cellar[p][1].storageKind = inBarrel;
  }
  startHeadlessWithScript("");
  takeTestTrace();
  computeMonth();
  EXPECT_EQ(takeTestTrace().find("text "), std::string::npos) << "the computation draws nothing";
  for (int p = 1; p <= playerSlots; ++p) {
    // The wage is drawn inside computeMonth before the accounts are settled, so the capital falls
    // by the new wage. Each slot has one worker, which makes the wage equal to the cost.
    EXPECT_EQ(gs.capital[p], 40000 - gs.warehouseWorkerWage[p]) << "wages but no interest";
    EXPECT_GE(gs.warehouseWorkerWage[p], 300);
    EXPECT_LE(gs.warehouseWorkerWage[p], 900);
    EXPECT_EQ(gs.costFees[p], 0);
    EXPECT_EQ(gs.creditLimit[p], 10000);
    EXPECT_EQ(gs.cellar[p][1].ageMonths, 1);
  }
  for (int r = 1; r <= regionCount; ++r) {
    // The range of January. The code 10 from SetUp lies outside it, so this fails if no weather is
    // rolled.
    EXPECT_GE(gs.weather[r], 12);
    EXPECT_LE(gs.weather[r], 19);
  }
}

}  // namespace
