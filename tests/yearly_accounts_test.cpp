/*
 * Checks how a player's year is closed: the balance with tax and points, then bankruptcy, the
 * seizure of assets and promotion. The tests fill the income and expense history, call the rule or
 * its screen, and compare the returned values, the global gs and the recorded screen text.
 * Settling a year changes capital and score for good, so loops over cases call SetUp again before
 * each one. Chance is handled in two ways: with seeds, where only ranges can be checked, and with
 * fixed draws, where exact results can.
 */
#include "events/yearly_accounts.h"

#include <limits>
#include <sstream>

#include "events/events_screens.h"
#include "support/events_fixture.h"
#include "support/fixed_draws.h"

namespace {

// The expected sums rest on what the inherited SetUp provides for player 1: a capital of 40000, a
// score of 10 and the first title.
class YearlyAccounts : public EventsTest {
 protected:
  // Spreads the year's income and expenses over the twelve history slots.
  static void history(int p, int64_t income, int64_t expenses) {
    // Slot 1 also takes the remainder of the division, so the slots add up to the exact sum:
    // 100000 gives 8333 in each slot and 8337 in the first.
    for (int s = 1; s <= historySlots; ++s) {
      gs.historyIncome[s][p] = static_cast<int32_t>(income / 12 + (s == 1 ? income % 12 : 0));
      gs.historyExpenses[s][p] = static_cast<int32_t>(expenses / 12 + (s == 1 ? expenses % 12 : 0));
    }
  }
};

// The bounds hold for every possible draw. A profit of 20000 leaves 14200 to 19000 after 29 to 5 %
// tax, which divided by 10000 to 20000 gives 0 or 1. The loss of 50000 gives 2 to 5 points, and
// they are taken off the score.
TEST_F(YearlyAccounts, ProfitLossAndZero) {
  struct Case {
    int64_t income, expenses;
    int minPoints, maxPoints;  // the score moves by these, up with a profit
  };
  const Case cases[] = {
      {120000, 100000, 0, 1},    // 18000 or so after tax, divided by 10000..20000
      {400000, 100000, 10, 10},  // capped at 10
      {50000, 100000, 2, 5},     // loss of 50000
      {100000, 100000, 0, 0},    // zero: no tax, no points
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      // Without a fresh state, tax and points of the earlier seeds would add up and the checks
      // against 40000 and 10 would fail.
      SetUp();
      seedRandom(seed);
      history(1, c.income, c.expenses);
      const YearlyBalance b = settleYear(1);
      const int64_t result = c.income - c.expenses;
      EXPECT_EQ(b.result, result);
      if (result > 0) {
        EXPECT_GE(b.taxRate, 5);
        EXPECT_LE(b.taxRate, 29);
        EXPECT_EQ(b.tax, result * b.taxRate / 100);
        EXPECT_EQ(gs.capital[1], 40000 - b.tax);
        EXPECT_EQ(gs.score[1], 10 + b.points);
      } else {
        EXPECT_EQ(b.tax, 0);
        EXPECT_EQ(gs.capital[1], 40000);
        EXPECT_EQ(gs.score[1], 10 - b.points);
      }
      EXPECT_GE(b.points, c.minPoints) << c.income;
      EXPECT_LE(b.points, c.maxPoints) << c.income;
    }
  }
}

// Twelve slots of 2 billion make 24 billion, far beyond 32 bits, so the sums and the tax must be
// formed in 64 bits. Even at 5 % the tax is 1.2 billion, so a capital that starts at the 32-bit
// maximum has to come out lower. The points still stop at 10.
TEST_F(YearlyAccounts, RichSumsAndTaxDoNotWrap) {
  for (int s = 1; s <= historySlots; ++s) gs.historyIncome[s][1] = 2000000000;
  gs.capital[1] = std::numeric_limits<int32_t>::max();
  const YearlyBalance b = settleYear(1);
  EXPECT_EQ(b.income, 24000000000);
  EXPECT_EQ(b.result, 24000000000);
  EXPECT_GE(b.tax, 24000000000 * 5 / 100);
  EXPECT_LT(gs.capital[1], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(b.points, 10);
}

TEST_F(YearlyAccounts, ScreenShowsTheBalanceAndTheRule) {
  history(1, 120000, 100000);
  const std::string texts = shownTexts(play("ENTER", showYearlyAccounts));
  EXPECT_TRUE(has(texts, "Frau  ANNA  in Rheinpfalz :")) << texts;
  EXPECT_TRUE(has(texts, "Ihre Bilanz für das Jahr 1977 :"));
  EXPECT_TRUE(has(texts, "Einnahmen         120000 DM"));
  EXPECT_TRUE(has(texts, "Ausgaben          100000 DM"));
  EXPECT_TRUE(has(texts, "──────────────────────────────"));
  EXPECT_TRUE(has(texts, "Gewinn " + std::string(9, ' ') + "   20000 DM"));
  EXPECT_TRUE(hasLineStarting(texts, "Steuersatz      "));
  EXPECT_TRUE(hasLineStarting(texts, "Gesamt          "));

  // A result of exactly 0 is labelled as a profit but shows no tax lines.
  history(1, 100000, 100000);
  const std::string zero = shownTexts(play("ENTER", showYearlyAccounts));
  EXPECT_TRUE(has(zero, "Gewinn " + std::string(9, ' ') + "       0 DM")) << zero;
  EXPECT_EQ(zero.find("Steuersatz"), std::string::npos);
  history(1, 0, 50000);
  const std::string loss = shownTexts(play("ENTER", showYearlyAccounts));
  EXPECT_TRUE(has(loss, "Verlust" + std::string(9, ' ') + "  -50000 DM")) << loss;
  // The result's colour: 2 for a profit, 11 for a loss; the tax lines in 1.
  history(1, 120000, 100000);
  // The first draw sets the tax rate, 0 + 5, and the second the divisor for the points. At 5 % the
  // 20000 profit is taxed 1000 DM, which makes the tax lines predictable.
  const FixedDraws draws({0, 0});  // 5 %
  const std::string profitTrace = play("ENTER", showYearlyAccounts);
  for (const std::string& line :
       {"text 190 240 2 left \"Gewinn " + std::string(9, ' ') + "   20000 DM\"",
        std::string(R"(text 190 260 1 left "Steuersatz             5 %")"),
        std::string(R"(text 190 280 1 left "Steuern             1000 DM")")}) {
    EXPECT_TRUE(has(profitTrace, line)) << line << "\n" << profitTrace;
  }
  history(1, 0, 50000);
  EXPECT_TRUE(has(play("ENTER", showYearlyAccounts),
                  "text 190 240 11 left \"Verlust" + std::string(9, ' ') + "  -50000 DM\""));
}

// While a loan is being repaid, bankruptcy starts one DM below the credit limit. Without a
// repayment it takes twice the limit: -20000 is still accepted, -20001 is not.
TEST_F(YearlyAccounts, BankruptcyThresholds) {
  struct Case {
    int32_t capital;
    int16_t repayment;
    bool bankrupt;
  };
  gs.creditLimit[1] = 10000;
  for (const Case c : {Case{-10001, 500, true}, Case{-10000, 500, false}, Case{-10001, 0, false},
                       Case{-20000, 0, false}, Case{-20001, 0, true}}) {
    gs.capital[1] = c.capital;
    gs.creditRepayment[1] = c.repayment;
    EXPECT_EQ(isBankrupt(1), c.bankrupt) << c.capital << " " << c.repayment;
  }
}

// A debtor who owns a little of everything, so that what is left shows how far the seizure went.
// The counts 1001 and 3001 are odd to show how halves are cut.
class Seizure : public YearlyAccounts {
 protected:
  void SetUp() override {
    // The base setup has to run first, because the values below replace some that it sets, such as
    // the capital.
    YearlyAccounts::SetUp();
    gs.capital[1] = -5000;
    gs.creditAmount[1] = 20000;
    gs.creditMonthsLeft[1] = 5;
    gs.creditRepayment[1] = 400;
    gs.machineBuyPrice[1] = 20000;
    gs.vineCount[riesling][1] = 1001;
    gs.vinePrice[riesling][rheinpfalz] = 3;
    gs.grapeKg[riesling][1] = 800;
    gs.bottles[1] = 3001;
    gs.bottlePricePer10[1] = 2;
    gs.warehouseWorkers[1] = 2;
    gs.harvestHelpers[1] = 3;
    gs.storageSpace[1] = 1000;
  }
};

// Each machine brings half its price of 20000, so two lift -5000 to 15000. That is past the target
// of 10000, and wine, vines, bottles and workers stay. The loan is cancelled without its 20000
// being taken from the capital. The result false means no fresh start is needed.
TEST_F(Seizure, StopsOnceTheMachinesBringTenThousand) {
  gs.harvestMachines[1] = 2;  // 2 * 10000
  gs.cellar[1][1] = bottled(kabinett, 100);
  gs.cellar[1][1].priceHome = 10;
  EXPECT_FALSE(seizeAssets(1));
  EXPECT_EQ(gs.capital[1], 15000);
  EXPECT_EQ(gs.harvestMachines[1], 0);
  EXPECT_EQ(gs.creditRepayment[1], 0);
  EXPECT_EQ(gs.creditAmount[1], 0);
  EXPECT_EQ(gs.creditMonthsLeft[1], 0);
  EXPECT_EQ(gs.cellar[1][1].litres, 100);
  EXPECT_EQ(gs.vineCount[riesling][1], 1001);
  EXPECT_EQ(gs.bottles[1], 3001);
  EXPECT_EQ(gs.warehouseWorkers[1], 2);
}

// With no machines the wine is next, slot by slot: 1000 litres at 16 DM lift -5000 to 11000, so
// slot 4 is left alone. Lots with a price of 0 or less are passed over. Emptying the barrel gives
// its 1000 litres back to the storage space.
TEST_F(Seizure, SellsOnlyPricedWineAndFreesBarrelSpace) {
  gs.cellar[1][1] = bottled(kabinett, 500);  // no price: never seized
  gs.cellar[1][2] = bottled(kabinett, 500);
  gs.cellar[1][2].priceHome = -3;  // would lower the cash
  gs.cellar[1][3] = bottled(tafelwein, 1000);
  gs.cellar[1][3].storageKind = inBarrel;
  gs.cellar[1][3].priceHome = 16;  // 16000 reach the target
  gs.cellar[1][4] = bottled(kabinett, 100);
  gs.cellar[1][4].priceHome = 50;  // not needed any more
  EXPECT_FALSE(seizeAssets(1));
  EXPECT_EQ(gs.capital[1], 11000);
  EXPECT_EQ(gs.cellar[1][1].litres, 500);
  EXPECT_EQ(gs.cellar[1][2].litres, 500);
  EXPECT_EQ(gs.cellar[1][3].litres, 0);
  EXPECT_EQ(gs.storageSpace[1], 2000);
  EXPECT_EQ(gs.cellar[1][4].litres, 100);
}

TEST_F(Seizure, StepByStepToTheFreshStart) {
  // Half the vines: 500 * 3 = 1500 (1001 become 500); half the bottles:
  // 1500 * 2 = 3000; the rest of the vines 500 * 3; the rest of the bottles
  // 1500 * 2.
  gs.capital[1] = -20000;
  // This lot has no price, so the seizure leaves it in place. Only startAfresh clears it.
  gs.cellar[1][1] = bottled(kabinett, 500);
  // Everything sold brings 9000, so the capital ends at -11000, still under the target, and true
  // calls for the fresh start. By then the workers and helpers are gone too.
  EXPECT_TRUE(seizeAssets(1));
  EXPECT_EQ(gs.capital[1], -20000 + 1500 + 3000 + 1500 + 3000);
  EXPECT_EQ(gs.vineCount[riesling][1], 0);
  EXPECT_EQ(gs.grapeKg[riesling][1], 0);
  EXPECT_EQ(gs.bottles[1], 0);
  EXPECT_EQ(gs.warehouseWorkers[1], 0);
  EXPECT_EQ(gs.harvestHelpers[1], 0);
  EXPECT_EQ(gs.cellar[1][1].litres, 500);
  // The score is set apart from its starting value to show that the fresh start resets money,
  // stock and land but keeps the points.
  gs.score[1] = 77;
  startAfresh(1);
  EXPECT_EQ(gs.capital[1], 40000);
  EXPECT_EQ(gs.storageSpace[1], 3000);
  EXPECT_EQ(gs.bottles[1], 6000);
  EXPECT_EQ(gs.vineyardCondition[1], 100);
  EXPECT_EQ(gs.cellar[1][1].litres, 0);
  EXPECT_EQ(gs.cellar[1][1].storageKind, 0);
  EXPECT_EQ(gs.score[1], 77);
  EXPECT_EQ(gs.landOwned[1], 10);
}

TEST_F(Seizure, ScreensOfTheFreshStart) {
  // The assets bring 9000 at most, so this debt can't be covered and the fresh start is certain.
  // The capital of 40000 afterwards shows that handleBankruptcy carries it out itself.
  gs.capital[1] = -90000;
  const std::string texts = shownTexts(play("ENTER ENTER", handleBankruptcy));
  EXPECT_TRUE(has(texts, "Sie sind leider bankrott !!!!!")) << texts;
  EXPECT_TRUE(has(texts, "Sie sind leider völlig bankrott !"));
  EXPECT_TRUE(has(texts, "von vorne anfangen !!"));
  EXPECT_EQ(gs.capital[1], 40000);
}

// Half the vines of every variety, while that is enough, and a fresh start
// that clears every variety and every lot.
TEST_F(Seizure, EveryVarietyIsSoldAndClearedAtTheFreshStart) {
  // Half of 201 is cut to 100: 100 vines are paid for and 100 remain. Together the varieties bring
  // 1500 + 1000, which lifts 8000 to 10500, so the bottles are not touched. The grapes are halved
  // along with the vines.
  gs.vineCount[trollinger][1] = 201;
  gs.vinePrice[trollinger][rheinpfalz] = 10;
  gs.grapeKg[trollinger][1] = 300;
  gs.capital[1] = 8000;  // half the vines bring 500 * 3 + 100 * 10
  EXPECT_FALSE(seizeAssets(1));
  EXPECT_EQ(gs.capital[1], 10500);
  EXPECT_EQ(gs.vineCount[riesling][1], 500);
  EXPECT_EQ(gs.vineCount[trollinger][1], 100);
  EXPECT_EQ(gs.grapeKg[riesling][1], 400);
  EXPECT_EQ(gs.grapeKg[trollinger][1], 150);
  EXPECT_EQ(gs.harvestHelpers[1], 0);
  EXPECT_EQ(gs.bottles[1], 3001);
  // The last slot is used so that a clearing loop that ends one slot early is caught.
  gs.cellar[1][lotSlots] = bottled(kabinett, 500);
  startAfresh(1);
  EXPECT_EQ(gs.vineCount[trollinger][1], 0);
  EXPECT_EQ(gs.grapeKg[trollinger][1], 0);
  EXPECT_EQ(gs.cellar[1][lotSlots].litres, 0);
  EXPECT_EQ(gs.cellar[1][lotSlots].storageKind, 0);
  EXPECT_EQ(gs.creditRepayment[1], 0);
}

// The whole screens of a profit with a tax rate of 5 % and of one
// certificate: every text with its position, colour and alignment.
TEST_F(YearlyAccounts, TheAccountsAndACertificateLineByLine) {
  // Keeps only the text entries of the trace and cuts the five characters of their prefix, so
  // other drawing does not affect the comparison.
  const auto textLines = [](const std::string& trace) {
    std::string lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("text ")) lines += line.substr(5) + "\n";
    return lines;
  };
  history(1, 120000, 100000);
  {
    // The inner block ends the fixed draws before the certificate is tested. Both draws at 0 give
    // a rate of 5 %, hence 1000 tax and 19000 in total.
    const FixedDraws draws({0, 0});
    EXPECT_EQ(textLines(play("ENTER", showYearlyAccounts)),
              R"(190 150 1 left "Frau  ANNA  in Rheinpfalz :"
190 170 1 left "Ihre Bilanz für das Jahr 1977 :"
190 190 1 left "Einnahmen         120000 DM"
190 210 1 left "Ausgaben          100000 DM"
190 220 1 left "──────────────────────────────"
190 240 2 left "Gewinn             20000 DM"
190 260 1 left "Steuersatz             5 %"
190 280 1 left "Steuern             1000 DM"
190 290 1 left "──────────────────────────────"
190 310 15 left "Gesamt             19000 DM"
-8 0 15 left "→"
)");
  }
  // 60 points and 35000 DM are enough for the second title, but not for the third, which needs
  // more than 100 points. So just one certificate appears.
  gs.score[1] = 60;
  gs.capital[1] = 35000;
  EXPECT_EQ(textLines(play("ENTER", checkPromotion)),
            R"(320 80 11 centre "Frau ANNA "
320 120 11 centre "Ihre Beförderung wird nun fällig."
320 160 11 centre "Sie dürfen sich ab sofort"
320 200 11 centre "Weinbäuerin nennen !"
320 240 11 centre "gez. Vorsitzender der"
320 275 11 centre "Talvekgenossenschaft zu Rheinpfalz"
-8 0 11 left "→"
)");
}

// 120 points pass the thresholds of 50 and 100, so two promotions follow in one call. They add 5
// points in all, and 125 stays under the 150 that the next title asks for.
TEST_F(YearlyAccounts, PromotionsInTurnWithOneCertificateEach) {
  gs.score[1] = 120;
  gs.capital[1] = 35000;
  const std::string texts = shownTexts(play("ENTER ENTER ENTER", checkPromotion));
  EXPECT_EQ(gs.titleLevel[1], 3);
  EXPECT_EQ(gs.score[1], 125);
  size_t certificates = 0;
  // Counts every occurrence, since a plain search would also succeed with one certificate. Each
  // search starts one byte past the last match, or it would find the same one forever.
  for (size_t at = texts.find("Ihre Beförderung wird nun fällig."); at != std::string::npos;
       at = texts.find("Ihre Beförderung wird nun fällig.", at + 1))
    ++certificates;
  EXPECT_EQ(certificates, 2u);
  EXPECT_TRUE(has(texts, "Frau ANNA ")) << texts;
  EXPECT_TRUE(has(texts, "Talvekgenossenschaft zu Rheinpfalz"));
}

// Only the first level also asks for money, more than 30000 DM. From level 2 on the score decides
// alone, so a promotion comes even at a capital of -5.
TEST_F(YearlyAccounts, PromotionRules) {
  struct Case {
    uint8_t level;
    int16_t score;
    int32_t capital;
    bool due;
  };
  for (const Case c : {Case{1, 60, 30000, false}, Case{1, 51, 30001, true},
                       Case{1, 50, 90000, false}, Case{2, 101, 0, true}, Case{8, 700, 0, false},
                       Case{11, 951, -5, true}, Case{12, 999, 0, false}, Case{12, 1000, 0, true}}) {
    gs.titleLevel[1] = c.level;
    gs.score[1] = c.score;
    gs.capital[1] = c.capital;
    EXPECT_EQ(promotionDue(1), c.due) << int{c.level} << " " << c.score;
  }
  // Every level's threshold: at the score no promotion, one past it one.
  const int16_t threshold[titleLevels + 1] = {0,   50,  100, 150, 250, 350, 450,
                                              550, 700, 800, 870, 950, 999};
  for (int level = 1; level <= titleLevels; ++level) {
    for (const int past : {0, 1}) {
      gs.titleLevel[1] = static_cast<uint8_t>(level);
      gs.score[1] = static_cast<int16_t>(threshold[level] + past);
      // Just over the first level's money condition, so that at every level the score alone
      // decides the outcome.
      gs.capital[1] = 30001;
      EXPECT_EQ(promotionDue(1), past == 1) << level << " " << gs.score[1];
    }
  }
}

// The tax rate Random(25) + 5 and the divisor Random(10001) + 10000 at
// their ends, with the points' cap of 10 at the value and one past it.
TEST_F(YearlyAccounts, TaxAndPointsWithTheDrawsAtBothEnds) {
  // The points come from the profit after tax and are truncated: 95000 / 10000 gives 9. A loss is
  // divided untaxed: 19999 gives 1 point with the smallest divisor and 0 with the largest.
  struct Case {
    int64_t income, expenses;
    std::vector<int32_t> draws;
    int taxRate;
    int64_t tax;
    int points;
  };
  const Case cases[] = {
      {150000, 50000, {0, 0}, 5, 5000, 9},         // 95000 / 10000
      {150000, 50000, {24, 10000}, 29, 29000, 3},  // 71000 / 20000
      {210000, 100000, {0, 0}, 5, 5500, 10},       // 104500 / 10000
      {220000, 100000, {0, 0}, 5, 6000, 10},       // 114000 / 10000, capped
      {0, 100000, {0}, 0, 0, 10},                  // a loss of 100000 / 10000
      {0, 110000, {0}, 0, 0, 10},                  // capped
      {0, 100000, {10000}, 0, 0, 5},               // 100000 / 20000
      {0, 19999, {0}, 0, 0, 1},
      {0, 19999, {10000}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    history(1, c.income, c.expenses);
    // Any draw beyond the listed ones fails the test, so a loss that drew a tax rate as well would
    // be noticed.
    const FixedDraws draws(c.draws, FixedDraws::Then::fail);
    const YearlyBalance b = settleYear(1);
    EXPECT_EQ(b.taxRate, c.taxRate) << c.income << " " << c.expenses;
    EXPECT_EQ(b.tax, c.tax) << c.income << " " << c.expenses;
    EXPECT_EQ(b.points, c.points) << c.income << " " << c.expenses;
    EXPECT_EQ(gs.score[1], c.income > c.expenses ? 10 + c.points : 10 - c.points);
    EXPECT_EQ(gs.capital[1], 40000 - c.tax);
    // The rate has to be drawn before the divisor, as the order of the fixed values depends on it.
    // A loss asks for the divisor only.
    const std::vector<int32_t> asked =
        c.income > c.expenses ? std::vector<int32_t>{25, 10001} : std::vector<int32_t>{10001};
    EXPECT_EQ(draws.asked(), asked);
  }
}

TEST_F(YearlyAccounts, HighestTitlePastTheLimitEndsTheProgram) {
  // The child runs this test afresh, with pictures of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In the threadsafe style the child process runs the test body from the start, so these lines
  // set up its state as well. 1000 is one past the last threshold of 999.
  gs.titleLevel[1] = 12;
  gs.score[1] = 1000;
  // The exit happens in a child process, so the remaining tests still run. If checkPromotion
  // returned instead of ending the program with code 0, the test would fail. The empty pattern
  // accepts any error output.
  EXPECT_EXIT(
      {
        startHeadlessWithScript("ENTER");
        checkPromotion();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
