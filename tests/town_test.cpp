// The bank, the advertising office and sabotage, as rules on the state.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "state/game_state.h"
#include "state/random.h"
#include "support/fixed_draws.h"
#include "town/advertising.h"
#include "town/bank.h"
#include "town/sabotage.h"

namespace {

// The rules are called directly here, without screens, and are judged by their return values and
// by what they change in the global gs. The fixtures for bank, advertising and sabotage start from
// an empty GameState and add only what their rules read; loops whose cases would build on one
// another call SetUp() again. Random rules are tested in two ways: many seeds check that results
// stay within bounds, and FixedDraws forces chosen draws and reports through asked() which ranges
// were requested, in order. A rule that draws more, less or in another order therefore fails even
// if its result looks right.
class Bank : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.capital[1] = 5000;
    gs.creditLimit[1] = 10000;
  }
};

// Without a running credit, an amount below 1000 or above the limit is not interesting. With one
// running, 1000 or more is answered with the running credit, while a smaller amount is turned down
// silently.
TEST_F(Bank, CreditRefusals) {
  const struct {
    int32_t running, amount;
    CreditRefusal expected;
  } cases[] = {
      {0, 1000, CreditRefusal::none},
      {0, 10000, CreditRefusal::none},  // the limit itself
      {0, 10001, CreditRefusal::notInteresting},
      {0, 999, CreditRefusal::notInteresting},
      {0, 0, CreditRefusal::notInteresting},
      {960, 999, CreditRefusal::silent},
      {960, 5000, CreditRefusal::creditRunning},
      {960, 1000, CreditRefusal::creditRunning},
  };
  for (const auto& c : cases) {
    gs.creditAmount[1] = c.running;
    EXPECT_EQ(creditRefusal(1, c.amount), c.expected) << c.running << " / " << c.amount;
  }
}

// The instalment is the amount divided by the term without remainder, and the credit paid out is
// instalment times term: 1000 over 48 months gives 20 a month and so 960, not 1000.
TEST_F(Bank, CreditIsRoundedDownToAMultipleOfTheTerm) {
  const struct {
    int32_t amount;
    int16_t term;
    int32_t credit;
    int16_t instalment;
  } cases[] = {
      {1000, 48, 960, 20}, {1000, 12, 996, 83}, {10000, 36, 9972, 277}, {2400, 24, 2400, 100}};
  for (const auto& c : cases) {
    // Without a fresh state the next credit would be added to cash that already holds the previous
    // one.
    SetUp();
    grantCredit(1, c.amount, c.term);
    EXPECT_EQ(gs.creditAmount[1], c.credit) << c.amount << " over " << c.term;
    EXPECT_EQ(gs.capital[1], 5000 + c.credit);
    EXPECT_EQ(gs.creditRepayment[1], c.instalment);
    EXPECT_EQ(gs.creditMonthsLeft[1], c.term);
    // The instalments add up to the credit exactly, so no remainder is left over after the last
    // month.
    EXPECT_EQ(int32_t{gs.creditRepayment[1]} * c.term, gs.creditAmount[1]);
  }
}

TEST_F(Bank, RepayingWithExactlyEnoughCashAndThenAgain) {
  grantCredit(1, 1000, 48);
  gs.creditInterest[1] = 8;
  // The whole debt is the credit of 960 plus 8 interest, so this cash is just enough and ends at
  // 0.
  gs.capital[1] = 968;
  EXPECT_TRUE(repayWholeCredit(1));
  EXPECT_EQ(gs.capital[1], 0);
  EXPECT_EQ(gs.creditAmount[1], 0);
  EXPECT_EQ(gs.creditMonthsLeft[1], 0);
  EXPECT_EQ(gs.creditRepayment[1], 0);
  EXPECT_EQ(gs.creditInterest[1], 0);
  // A second repayment, and one with an old interest left but no credit,
  // charge nothing.
  gs.capital[1] = 500;
  EXPECT_FALSE(repayWholeCredit(1));
  gs.creditInterest[1] = 40;
  EXPECT_FALSE(repayWholeCredit(1));
  EXPECT_EQ(gs.capital[1], 500);
}

TEST_F(Bank, RepayingWithTooLittleCashChangesNothing) {
  grantCredit(1, 1000, 48);
  gs.creditInterest[1] = 8;
  // One DM short of the 968 owed. Repayment is all or nothing, so neither the cash nor the debt
  // may move.
  gs.capital[1] = 967;
  EXPECT_FALSE(repayWholeCredit(1));
  EXPECT_EQ(gs.capital[1], 967);
  EXPECT_EQ(gs.creditAmount[1], 960);
  EXPECT_EQ(gs.creditInterest[1], 8);
}

TEST_F(Bank, ARunningContractIsNotRenewed) {
  for (int country : {england, kanada, usa}) {
    EXPECT_FALSE(hasTradingContract(1, country));
    EXPECT_TRUE(signTradingContract(1, country));
    EXPECT_TRUE(hasTradingContract(1, country));
  }
  EXPECT_EQ(gs.englandContractMonths[1], 12);
  EXPECT_EQ(gs.canadaContractMonths[1], 12);
  EXPECT_EQ(gs.usaContractMonths[1], 12);
  // Five months can be told from a fresh twelve, so a refused signing that still reset or extended
  // the term would show.
  gs.canadaContractMonths[1] = 5;
  EXPECT_FALSE(signTradingContract(1, kanada));
  EXPECT_EQ(gs.canadaContractMonths[1], 5);
  EXPECT_EQ(gs.capital[1], 5000) << "nothing is paid at signing";
  // Contracts belong to one player: player 1 having signed with all three countries gives player 2
  // nothing.
  EXPECT_FALSE(hasTradingContract(2, kanada));
}

class Advertising : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.capital[1] = 1000000;
    for (int k = 1; k <= advertisingMedia; ++k) gs.adPrice[k][1] = 100 * k;
    WineLot& lot = gs.cellar[1][3];
    lot.litres = 500;
    lot.priceHome = 25;
    for (int r = 1; r <= regionCount; ++r) lot.priceRegion[r] = 25;
    for (int c = 1; c <= exportCountries; ++c) lot.priceExport[c] = 25;
  }
};

TEST_F(Advertising, OneUnitOfEachMediumCostsItsUnitPrice) {
  int32_t spent = 0;
  for (int k = 1; k <= advertisingMedia; ++k) {
    EXPECT_EQ(bookAdvertising(1, k, 1), Booking::booked) << k;
    EXPECT_EQ(gs.advertBooked[k][1], 1);
    spent += 100 * k;
    EXPECT_EQ(gs.capital[1], 1000000 - spent);
    EXPECT_EQ(gs.costAdvertising[1], spent);
  }
  // A single unit may already reach the divisor of media 5, 6 and 7, so the raise is random here
  // and only its limit for the turn can be checked.
  EXPECT_LE(gs.advertisingRaiseThisTurn, 100);
  // No medium reaches Canada or the USA, so these two prices stay put after all seven bookings.
  EXPECT_EQ(gs.cellar[1][3].priceExport[kanada], 25);
  EXPECT_EQ(gs.cellar[1][3].priceExport[usa], 25);
}

TEST_F(Advertising, EachMediumRaisesItsMarkets) {
  const struct {
    int k;
    bool home, regions, england;
  } cases[] = {{1, true, false, false}, {2, true, false, false}, {3, false, true, false},
               {4, true, false, false}, {5, false, true, false}, {6, true, true, false},
               {7, true, true, true}};
  for (const auto& c : cases) {
    // Raises compound: a second 18 percent on 29 would give 34, so the cases need fresh prices.
    SetUp();
    raiseLotPrices(1, c.k, 18);
    const WineLot& lot = gs.cellar[1][3];
    EXPECT_EQ(lot.priceHome, c.home ? 29 : 25) << c.k;
    for (int r = 1; r <= regionCount; ++r)
      EXPECT_EQ(lot.priceRegion[r], c.regions ? 29 : 25) << c.k;
    EXPECT_EQ(lot.priceExport[england], c.england ? 29 : 25) << c.k;
    EXPECT_EQ(lot.priceExport[kanada], 25) << c.k;
    EXPECT_EQ(lot.priceExport[usa], 25) << c.k;
    EXPECT_EQ(gs.cellar[1][4].priceHome, 0) << "an empty slot stays at 0";
  }
}

// The limit holds for the sum of a turn, not for one booking. After 50, a raise of 72 is granted
// only the 50 still open, and the 10 after that gets nothing.
TEST_F(Advertising, RaisesOfATurnAreCutToOneHundredPercent) {
  EXPECT_EQ(capAdvertisingRaise(50), 50);
  EXPECT_EQ(gs.advertisingRaiseThisTurn, 50);
  EXPECT_EQ(capAdvertisingRaise(72), 50);
  EXPECT_EQ(gs.advertisingRaiseThisTurn, 100);
  EXPECT_EQ(capAdvertisingRaise(10), 0);
  EXPECT_EQ(gs.advertisingRaiseThisTurn, 100);
}

TEST_F(Advertising, RaisesStayWithinTheirDraws) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    seedRandom(seed);
    EXPECT_EQ(drawAdvertisingRaise(1, 279), 0) << "279 posters never reach a divisor";
    const int32_t europe = drawAdvertisingRaise(7, maxAdvertisingUnits);
    // Units are divided by the divisor first, in whole numbers, and then multiplied. The least is
    // 99999 / 2 = 49999 times 18, the most 99999 times 24. These are raises before the cut to 100
    // percent, which is a separate step.
    EXPECT_GE(europe, 99999 / 2 * 18);
    EXPECT_LE(europe, 99999 * 24);
    const int32_t tv = drawAdvertisingRaise(6, 5);
    // Five units over the largest divisor, 4, count once, so the least is 10 percent; over the
    // divisor 1 they count five times, up to 55.
    EXPECT_GE(tv, 5 / 4 * 10);
    EXPECT_LE(tv, 5 * 11);
  }
}

// Each medium's divisor and multiplier at both ends of their draws, divisor
// first: exactly D units give M percent, one unit fewer nothing.
TEST_F(Advertising, EachMediumDrawsItsDivisorAndMultiplierAtBothEnds) {
  const struct {
    int k;
    int32_t lowestDivisor, highestDivisor, lowestMultiplier, highestMultiplier;
  } media[] = {{1, 280, 400, 2, 4}, {2, 9, 13, 2, 3},  {3, 20, 24, 3, 4}, {4, 2, 6, 3, 4},
               {5, 1, 5, 3, 4},     {6, 1, 4, 10, 11}, {7, 1, 2, 18, 24}};
  for (const auto& m : media) {
    for (const auto then : {FixedDraws::Then::lowest, FixedDraws::Then::highest}) {
      const bool lowest = then == FixedDraws::Then::lowest;
      const int32_t divisor = lowest ? m.lowestDivisor : m.highestDivisor;
      const int32_t multiplier = lowest ? m.lowestMultiplier : m.highestMultiplier;
      {
        // The inner block ends this set of draws before the next one is created, so asked() holds
        // only the two draws of this call.
        FixedDraws draws({}, then);
        EXPECT_EQ(drawAdvertisingRaise(m.k, divisor), multiplier) << m.k << " " << lowest;
        // A range from low to high is drawn as Random(high - low + 1) plus low. Medium 1 asks for
        // 121 values for its divisor 280 to 400 and then 3 for its multiplier 2 to 4.
        EXPECT_EQ(draws.asked(),
                  (std::vector<int32_t>{m.highestDivisor - m.lowestDivisor + 1,
                                        m.highestMultiplier - m.lowestMultiplier + 1}))
            << m.k;
      }
      FixedDraws draws({}, then);
      EXPECT_EQ(drawAdvertisingRaise(m.k, divisor - 1), 0) << m.k << " " << lowest;
    }
  }
}

// Slots are numbered from 1 to lotSlots inclusive, so a loop that stops one short would miss this
// lot.
TEST_F(Advertising, TheLastCellarSlotIsRaisedToo) {
  gs.cellar[1][lotSlots].priceHome = 25;
  raiseLotPrices(1, 1, 18);
  EXPECT_EQ(gs.cellar[1][lotSlots].priceHome, 29);
}

TEST_F(Advertising, RaisedPricesNeverWrap) {
  // 30000 raised by 50 percent is 45000, more than the 16-bit price can hold, so it stops at 32767
  // instead of turning negative.
  gs.cellar[1][3].priceHome = 30000;
  raiseLotPrices(1, 1, 50);
  EXPECT_EQ(gs.cellar[1][3].priceHome, std::numeric_limits<int16_t>::max());
}

TEST_F(Advertising, LargestOrderIsComparedWithTheCashAtFullWidth) {
  gs.capital[1] = std::numeric_limits<int32_t>::max();
  gs.adPrice[6][1] = 40000;  // 99999 units: 3999960000 DM, beyond 32 bits
  // Cut to 32 bits this cost would become negative and pass as affordable even for a player
  // without cash, hence the 64-bit comparison.
  EXPECT_EQ(advertisingCost(1, 6, maxAdvertisingUnits), int64_t{3999960000});
  EXPECT_EQ(bookAdvertising(1, 6, maxAdvertisingUnits), Booking::tooExpensive);
  EXPECT_EQ(gs.capital[1], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(gs.advertBooked[6][1], 0);
  gs.adPrice[6][1] = 21475;  // 2147478525 DM: just affordable
  EXPECT_EQ(bookAdvertising(1, 6, maxAdvertisingUnits), Booking::booked);
  // 99999 units at 21475 DM cost 2147478525, which leaves 5122 of 2147483647.
  EXPECT_EQ(gs.capital[1], 5122);
  EXPECT_EQ(gs.costAdvertising[1], 2147478525);
  // So many units draw a raise far above the limit. It is cut to 100 percent, which doubles the
  // lot's price from 25 to 50.
  EXPECT_EQ(gs.advertisingRaiseThisTurn, 100);
  EXPECT_EQ(gs.cellar[1][3].priceHome, 50);
}

TEST_F(Advertising, NothingOrderedBooksNothingButNegativeCashRefusesEvenThat) {
  EXPECT_EQ(bookAdvertising(1, 2, 0), Booking::nothing);
  EXPECT_EQ(gs.advertBooked[2][1], 0);
  EXPECT_EQ(gs.capital[1], 1000000);
  gs.capital[1] = -1;
  // Cash is compared before the empty order is recognised, and a cost of 0 is still more than -1.
  EXPECT_EQ(bookAdvertising(1, 2, 0), Booking::tooExpensive);
}

// Player 1 is the saboteur and player 2 the victim, in different regions. The victim's slots hold
// 100 litres apiece, barrels in the odd slots and bottles in the even ones, so ten neighbouring
// slots contain 500 litres of barrel wine.
class Sabotage : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.month = 8;
    gs.titleLevel[1] = 2;
    gs.capital[1] = 50000;
    gs.region[1] = rheinpfalz;
    gs.region[2] = franken;
    gs.storageSpace[2] = 1000;
    for (int l = 1; l <= lotSlots; ++l) {
      WineLot& lot = gs.cellar[2][l];
      lot.litres = 100;
      lot.storageKind = l % 2 == 1 ? inBarrel : inBottle;
      lot.qualityClass = lot.storageKind == inBottle ? kabinett : unregistered;
    }
  }
  // Adds up the victim's barrel wine in slots 1 to lastSlot and skips the bottles, which poison
  // does not touch.
  static int32_t barrelLitres(int lastSlot) {
    int32_t litres = 0;
    for (int l = 1; l <= lastSlot; ++l)
      if (gs.cellar[2][l].storageKind == inBarrel) litres += gs.cellar[2][l].litres;
    return litres;
  }
};

// Month comes before title and title before cash: in month 7 a player of title 1 hears of his
// title even with no money at all. Month 7, title 2 and 50000 DM are the lowest values that pass.
TEST_F(Sabotage, EntryConditions) {
  const struct {
    int16_t month;
    uint8_t title;
    int32_t capital;
    UnderworldRefusal expected;
  } cases[] = {
      {6, 12, 9000000, UnderworldRefusal::tooEarly},
      {7, 1, 9000000, UnderworldRefusal::titleTooLow},
      {7, 1, 0, UnderworldRefusal::titleTooLow},
      {12, 2, 49999, UnderworldRefusal::noMoney},
      {7, 2, 50000, UnderworldRefusal::none},
  };
  for (const auto& c : cases) {
    gs.month = c.month;
    gs.titleLevel[1] = c.title;
    gs.capital[1] = c.capital;
    EXPECT_EQ(underworldRefusal(1), c.expected)
        << c.month << " " << int{c.title} << " " << c.capital;
  }
}

TEST_F(Sabotage, AgentsFeeIsCutToCashPlusTenThousand) {
  gs.capital[1] = 0;  // exactly 50000 DM before the entry fee
  EXPECT_EQ(chargedAgentFee(1, 10000), 10000);
  EXPECT_EQ(chargedAgentFee(1, 9999999), 10000);
  // The fee may take the cash down to -10000 and no further, so with 4000 DM of debt only 6000 can
  // still be charged.
  gs.capital[1] = -4000;
  EXPECT_EQ(chargedAgentFee(1, 9999999), 6000);
}

TEST_F(Sabotage, PoisoningReachesTenOrTwentySlots) {
  // Stands for the guards' resistance. A fee of once this value reaches ten slots, twice reaches
  // all twenty, and there is nothing in between.
  const int32_t r = 1200;
  EXPECT_EQ(poisonedLots(r - 1, r), 0);
  EXPECT_EQ(poisonedLots(r, r), 10);
  EXPECT_EQ(poisonedLots(2 * r - 1, r), 10);
  EXPECT_EQ(poisonedLots(2 * r, r), 20);
  EXPECT_EQ(poisonedLots(9999999, r), 20);

  poisonLots(2, poisonedLots(r, r));
  EXPECT_EQ(barrelLitres(10), 0);
  EXPECT_EQ(barrelLitres(20), 500) << "barrels beyond slot 10 stay";
  // Five barrels of 100 litres become free space on top of the 1000.
  EXPECT_EQ(gs.storageSpace[2], 1500);
  for (int l = 2; l <= 10; l += 2) EXPECT_EQ(gs.cellar[2][l].litres, 100) << "bottles stay";
  poisonLots(2, 20);
  EXPECT_EQ(barrelLitres(20), 0);
  // The second round goes over the first ten slots again, but emptied barrels free no space twice:
  // only the 500 litres of slots 11 to 20 are added.
  EXPECT_EQ(gs.storageSpace[2], 2000);
}

TEST_F(Sabotage, DevastationByTheFee) {
  // One percent costs ten times the resistance, here 7000 DM, with the remainder dropped. 9999999
  // would buy 1428 percent and is cut to 100.
  const int32_t r = 700;
  EXPECT_EQ(devastationPercent(10 * r - 1, r), 0);
  EXPECT_EQ(devastationPercent(10 * r, r), 1);
  EXPECT_EQ(devastationPercent(9999999, r), 100);

  const struct {
    int32_t percent;
    uint8_t condition;
    int32_t bottles, vines, kg;
  } cases[] = {{1, 79, 2970, 990, 4950}, {51, 29, 1470, 490, 2450}, {100, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    // Condition loses the percentage as points, while bottles, vines and grapes lose it as a
    // share: 51 percent takes 80 down to 29 and 3000 bottles to 1470. The values are set anew so
    // that losses do not add up over the cases.
    gs.vineyardCondition[2] = 80;
    gs.bottles[2] = 3000;
    for (int g = 1; g <= varietyCount; ++g) {
      gs.vineCount[g][2] = 1000;
      gs.grapeKg[g][2] = 5000;
      gs.vineCount[g][1] = 1000;
      gs.grapeKg[g][1] = 5000;
    }
    devastate(2, c.percent, 1);
    EXPECT_EQ(gs.vineyardCondition[2], c.condition) << c.percent;
    EXPECT_EQ(gs.bottles[2], c.bottles) << c.percent;
    for (int g = 1; g <= varietyCount; ++g) {
      EXPECT_EQ(gs.vineCount[g][2], c.vines) << c.percent;
      EXPECT_EQ(gs.grapeKg[g][2], c.kg) << c.percent;
      EXPECT_EQ(gs.vineCount[g][1], 1000) << "the saboteur farms another region";
    }
  }
  gs.vineyardCondition[2] = 10;
  devastate(2, 30, 0);
  EXPECT_EQ(gs.vineyardCondition[2], 0) << "never below 0";
}

TEST_F(Sabotage, FalsificationTouchesOnlyBottlesAndSparesAThird) {
  // One slot costs ten times the resistance, so 5000 DM buys the first and 100000 DM all twenty.
  EXPECT_EQ(forgedLots(10 * 500 - 1, 500), 0);
  EXPECT_EQ(forgedLots(10 * 500, 500), 1);
  EXPECT_EQ(forgedLots(200 * 500, 500), 20);
  int clean = 0;
  int bottled = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SetUp();
    seedRandom(seed);
    forgeLots(2, 20);
    for (int l = 1; l <= lotSlots; ++l) {
      const WineLot& lot = gs.cellar[2][l];
      if (lot.storageKind == inBarrel) {
        EXPECT_EQ(lot.adulterationKind, 0);
        EXPECT_EQ(lot.adulterationDegree, 0);
        // Barrels have to stay out of the count, or their clean lots would push the share up.
        continue;
      }
      ++bottled;
      if (lot.adulterationKind == 0) {
        ++clean;
        EXPECT_EQ(lot.adulterationDegree, 0);
      } else {
        EXPECT_LE(lot.adulterationKind, 2);
        EXPECT_GE(lot.adulterationDegree, 10);
        EXPECT_LE(lot.adulterationDegree, 60);
      }
    }
  }
  const double share = static_cast<double>(clean) / bottled;
  // The kind is one of three equally likely values and 0 leaves the lot as it was, so about a
  // third stay clean. 300 seeds with ten bottled lots give 3000 lots, enough for these narrow
  // bounds.
  EXPECT_GT(share, 0.29);
  EXPECT_LT(share, 0.38);
}

// The points are a tenth of the effectiveness with the remainder dropped, so 55 gives 5. The lower
// score receives them, which can be the victim's, and on a tie the saboteur gets them.
TEST_F(Sabotage, PointsGoToTheWeakerOfTheTwo) {
  const struct {
    int16_t saboteur, victim;
    int32_t effectiveness;
    int16_t saboteurAfter, victimAfter;
  } cases[] = {{300, 500, 100, 310, 500}, {300, 200, 100, 300, 210}, {300, 300, 55, 305, 300}};
  for (const auto& c : cases) {
    gs.score[1] = c.saboteur;
    gs.score[2] = c.victim;
    awardSabotagePoints(1, 2, c.effectiveness);
    EXPECT_EQ(gs.score[1], c.saboteurAfter);
    EXPECT_EQ(gs.score[2], c.victimAfter);
  }
}

TEST_F(Sabotage, NobodyOnGuardMeansFullStrength) {
  gs.warehouseWorkers[2] = 0;
  gs.warehouseWorkerWage[2] = 0;
  EXPECT_EQ(drawWarehouseResistance(2), 0);
  EXPECT_EQ(drawHarvestResistance(2), 0);
  // With no resistance there is nothing to divide by, so any fee above 0 has full effect, and a
  // fee of 0 still has none.
  EXPECT_EQ(poisonedLots(1, 0), 20);
  EXPECT_EQ(forgedLots(1, 0), 20);
  EXPECT_EQ(devastationPercent(1, 0), 100);
  EXPECT_EQ(poisonedLots(0, 0), 0);
  EXPECT_EQ(devastationPercent(0, 0), 0);
}

// The resistance is the staff's wages plus Random(one wage), at both ends.
TEST_F(Sabotage, ResistanceDrawsOneWageAtBothEnds) {
  gs.warehouseWorkers[2] = 3;
  gs.warehouseWorkerWage[2] = 1500;
  gs.harvestHelpers[2] = 2;
  gs.harvestHelperWage[2] = 900;
  {
    FixedDraws draws({}, FixedDraws::Then::lowest);
    // Three workers at 1500 make 4500, plus a draw of 0 to 1499, so the highest result is 5999.
    // The harvest works alike: two helpers at 900 make 1800, plus at most 899.
    EXPECT_EQ(drawWarehouseResistance(2), 4500);
    EXPECT_EQ(drawHarvestResistance(2), 1800);
    EXPECT_EQ(draws.asked(), (std::vector<int32_t>{1500, 900}));
  }
  FixedDraws draws({}, FixedDraws::Then::highest);
  EXPECT_EQ(drawWarehouseResistance(2), 5999);
  EXPECT_EQ(drawHarvestResistance(2), 2699);
}

// Poisoning empties the barrels of the first `lots` slots: one slot, a
// one-litre barrel, the last slot.
TEST_F(Sabotage, PoisoningReachesExactlyItsSlots) {
  gs.cellar[2][1].litres = 1;
  // The fixture puts bottles into the last slot because its number is even. It has to be a barrel
  // here, or poison would pass it by.
  gs.cellar[2][lotSlots].storageKind = inBarrel;
  poisonLots(2, 1);
  EXPECT_EQ(gs.cellar[2][1].litres, 0);
  // Only the one litre from slot 1 comes free, which shows that the space grows by the contents
  // and not by a fixed amount per lot.
  EXPECT_EQ(gs.storageSpace[2], 1001);
  EXPECT_EQ(gs.cellar[2][3].litres, 100);
  poisonLots(2, lotSlots);
  EXPECT_EQ(gs.cellar[2][lotSlots].litres, 0);
  EXPECT_EQ(gs.cellar[2][lotSlots - 1].litres, 0);
}

// Forgery draws the kind (0 leaves the lot clean, and draws nothing more),
// then the degree 10..60, for the bottles of the first `lots` slots only.
TEST_F(Sabotage, ForgeryDrawsItsKindAndDegreeForExactlyItsSlots) {
  for (int l = 1; l <= lotSlots; ++l) gs.cellar[2][l].storageKind = inBottle;
  {
    // Read as three lots: 0 leaves the first clean, 1 and 0 give the second kind 1 at degree 10, 2
    // and 50 give the third kind 2 at degree 60. The degree is 10 plus a draw out of 51, and a
    // draw too many would fail.
    FixedDraws draws({0, 1, 0, 2, 50}, FixedDraws::Then::fail);
    forgeLots(2, 3);
    EXPECT_EQ(draws.asked(), (std::vector<int32_t>{3, 3, 51, 3, 51}));
  }
  EXPECT_EQ(gs.cellar[2][1].adulterationKind, 0);
  EXPECT_EQ(gs.cellar[2][1].adulterationDegree, 0);
  EXPECT_EQ(gs.cellar[2][2].adulterationKind, 1);
  EXPECT_EQ(gs.cellar[2][2].adulterationDegree, 10);
  EXPECT_EQ(gs.cellar[2][3].adulterationKind, 2);
  EXPECT_EQ(gs.cellar[2][3].adulterationDegree, 60);
  EXPECT_EQ(gs.cellar[2][4].adulterationKind, 0) << "beyond the slots forged";
  FixedDraws draws({}, FixedDraws::Then::highest);
  forgeLots(2, lotSlots);
  EXPECT_EQ(gs.cellar[2][lotSlots].adulterationKind, 2);
  EXPECT_EQ(gs.cellar[2][lotSlots].adulterationDegree, 60);
}

// A saboteur of the victim's region loses the same share of a variety he
// has grapes of on a draw of 3 out of Random(4), one draw a variety.
TEST_F(Sabotage, DevastationInTheSaboteursOwnRegionHitsHimOnADrawOfThree) {
  gs.region[2] = gs.region[1];
  for (int g = 1; g <= varietyCount; ++g) {
    gs.vineCount[g][1] = 1000;
    gs.grapeKg[g][1] = 5000;
  }
  {
    // One draw for each of the six varieties, so the threes fall on 1, 3 and 5. Those lose 10
    // percent and the even ones nothing.
    FixedDraws draws({3, 2, 3, 0, 3, 2}, FixedDraws::Then::fail);
    devastate(2, 10, 1);
    EXPECT_EQ(draws.asked(), std::vector<int32_t>(varietyCount, 4));
  }
  for (int g = 1; g <= varietyCount; ++g) {
    const bool hit = g % 2 == 1;
    EXPECT_EQ(gs.vineCount[g][1], hit ? 900 : 1000) << g;
    EXPECT_EQ(gs.grapeKg[g][1], hit ? 4500 : 5000) << g;
  }
  // Only a variety he has grapes of: one kilogram is enough, none is not.
  gs.grapeKg[riesling][1] = 1;
  gs.grapeKg[muellerThurgau][1] = 0;
  gs.vineCount[riesling][1] = 1000;
  gs.vineCount[muellerThurgau][1] = 1000;
  {
    // Both scripted draws would hit, so a variety that escapes here does so for want of grapes.
    // Later draws are 0 and spare the remaining varieties.
    FixedDraws draws({3, 3}, FixedDraws::Then::lowest);
    devastate(2, 10, 1);
  }
  EXPECT_EQ(gs.vineCount[riesling][1], 900);
  EXPECT_EQ(gs.vineCount[muellerThurgau][1], 1000);
  // The computer, saboteur 0, is of no region and draws nothing.
  FixedDraws none({}, FixedDraws::Then::fail);
  devastate(2, 10, 0);
  EXPECT_TRUE(none.asked().empty());
}

TEST_F(Sabotage, ResistanceGrowsWithTheWages) {
  gs.warehouseWorkers[2] = 3;
  gs.warehouseWorkerWage[2] = 1500;
  gs.harvestHelpers[2] = 2;
  gs.harvestHelperWage[2] = 900;
  // The same bounds as with fixed draws, now with the real generator: at least the full wages, and
  // less than one wage more.
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    seedRandom(seed);
    const int32_t warehouse = drawWarehouseResistance(2);
    EXPECT_GE(warehouse, 4500);
    EXPECT_LT(warehouse, 6000);
    const int32_t harvest = drawHarvestResistance(2);
    EXPECT_GE(harvest, 1800);
    EXPECT_LT(harvest, 2700);
  }
}

}  // namespace
