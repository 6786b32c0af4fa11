#include "turn/month_loop.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/new_game.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/fixed_draws.h"
#include "support/test_pictures.h"
#include "turn/month_history.h"

namespace {

class MonthLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.playerCount = 3;
    seedRandom(7);
    setUpNewGame();
    test_pictures::useBlankPictures();
  }
};

TEST_F(MonthLoop, NewGameStartsInJanuary1975WithTheStartingValues) {
  EXPECT_EQ(gs.year, 1975);
  EXPECT_EQ(gs.month, 1);
  EXPECT_EQ(gs.currentPlayer, 1);
  EXPECT_EQ(gs.nextFederalCompetitionYear, 1980);
  for (int p = 1; p <= playerSlots; ++p) {
    EXPECT_EQ(gs.capital[p], 40000);
    EXPECT_EQ(gs.score[p], 10);
    EXPECT_EQ(gs.warehouseWorkers[p], 1);
    EXPECT_EQ(gs.historyIncome[12][p], 200);
    EXPECT_EQ(gs.historyExpenses[1][p], 100);
  }
  EXPECT_GE(gs.region[4], 1);  // the computer slot's region is drawn
  EXPECT_LE(gs.region[4], 4);
  for (int p = 1; p <= gs.playerCount; ++p) {
    EXPECT_GE(gs.nextInspectionMonth[p], 15);
    EXPECT_LE(gs.nextInspectionMonth[p], 34);
  }
  EXPECT_EQ(gs.nextInspectionMonth[4], 0);  // computer slots are never inspected
  for (int r = 1; r <= regionCount; ++r) {
    EXPECT_GE(gs.nextAuctionMonth[r], 20);
    EXPECT_LE(gs.nextAuctionMonth[r], 24);
  }
}

// The new game's draws at their ends: the computer slots' regions, the
// human players' first inspections and the regions' first auctions.
TEST_F(MonthLoop, NewGameDrawsAtBothEnds) {
  for (const int highest : {0, 1}) {
    gs = GameState{};
    gs.playerCount = 2;
    const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
    setUpNewGame();
    for (const int p : {3, 4}) EXPECT_EQ(gs.region[p], highest ? 4 : 1);
    for (const int p : {1, 2}) EXPECT_EQ(gs.nextInspectionMonth[p], highest ? 34 : 15);
    for (int r = 1; r <= regionCount; ++r) EXPECT_EQ(gs.nextAuctionMonth[r], highest ? 24 : 20);
    EXPECT_EQ(draws.asked(), (std::vector<int32_t>{4, 4, 20, 20, 5, 5, 5, 5}));
  }
}

// A due auction is held and the next one set 6 + Random(6) months on; one
// not yet due is left alone. Franken has no human player: its auction shows
// nothing.
TEST_F(MonthLoop, AuctionsAreRescheduledWithTheDrawAtBothEnds) {
  for (const int highest : {0, 1}) {
    SetUp();
    startHeadlessWithScript("ENTER UP ENTER ENTER ENTER");  // report, house, end the turn
    for (int p = 1; p <= playerSlots; ++p) {
      gs.titleLevel[p] = 1;
      gs.region[p] = rheinpfalz;
    }
    gs.gameReady = 1;
    buildNameTables();
    gs.nextAuctionMonth[franken] = 1;  // due in January 1975
    gs.nextAuctionMonth[rheinhessen] = 2;
    const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
    playTurn();
    EXPECT_EQ(gs.nextAuctionMonth[franken], highest ? 12 : 7);
    EXPECT_EQ(gs.nextAuctionMonth[rheinhessen], 2);
  }
}

// The end-of-turn sabotage of a player above 400 points, from June on,
// while fewer than four play: Random(6) = 4, then Random(12) + 1 picks
// poison (3), devastation (5) or forgery (9).
TEST_F(MonthLoop, ComputerSabotageAtItsBoundaries) {
  struct Case {
    int16_t score, month, players;
    std::vector<int32_t> draws;
    const char* announced;  // nullptr: nothing happens
  };
  const Case cases[] = {
      {401, 6, 3, {4, 2}, " vergiftet von"},
      {401, 6, 3, {4, 4}, " verwüstet von"},
      {401, 6, 3, {4, 8}, " fälscht von"},
      {401, 6, 3, {4, 3}, nullptr},
      {401, 6, 3, {3}, nullptr},
      {401, 6, 3, {5}, nullptr},
      {400, 6, 3, {}, nullptr},
      {401, 5, 3, {}, nullptr},
      {401, 12, 3, {4, 2}, " vergiftet von"},
      {401, 6, 4, {}, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int p = 1; p <= playerSlots; ++p) gs.titleLevel[p] = 1;
    gs.gameReady = 1;
    buildNameTables();
    gs.playerCount = c.players;
    gs.score[1] = c.score;
    gs.month = c.month;
    gs.nextInspectionMonth[1] = 0;
    const FixedDraws draws(c.draws,
                           c.announced ? FixedDraws::Then::lowest : FixedDraws::Then::fail);
    startHeadlessWithScript("ENTER ENTER");
    takeTestTrace();
    endTurn();
    const std::string trace = takeTestTrace();
    const bool struck = trace.find("Effektivität") != std::string::npos;
    EXPECT_EQ(struck, c.announced != nullptr) << c.score << " " << c.month << "\n" << trace;
    if (c.announced) {
      EXPECT_NE(trace.find(c.announced), std::string::npos) << c.announced << "\n" << trace;
    }
    const std::vector<int32_t> ranges = {6, 12};
    ASSERT_GE(draws.asked().size(), c.draws.size());
    EXPECT_EQ(
        std::vector<int32_t>(draws.asked().begin(), draws.asked().begin() + int(c.draws.size())),
        std::vector<int32_t>(ranges.begin(), ranges.begin() + int(c.draws.size())));
  }
}

// The state competition is held every March from 1977 on.
TEST_F(MonthLoop, StateCompetitionEveryMarchFrom1977) {
  std::string enters;
  for (int i = 0; i < 20; ++i) enters += "ENTER ";
  for (const auto& [year, month, held] : {std::tuple{1976, 2, false}, std::tuple{1977, 2, true},
                                          std::tuple{1977, 3, false}, std::tuple{1979, 2, true}}) {
    SetUp();
    for (int p = 1; p <= playerSlots; ++p) gs.titleLevel[p] = 1;
    gs.gameReady = 1;
    buildNameTables();
    gs.year = static_cast<int16_t>(year);
    gs.month = static_cast<int16_t>(month);
    gs.currentPlayer = 3;
    startHeadlessWithScript(enters);
    takeTestTrace();
    endTurn();
    const std::string trace = takeTestTrace();
    EXPECT_EQ(trace.find("LANDESWETTBEWERB") != std::string::npos, held) << year << " " << month;
    EXPECT_EQ(trace.find("BUNDESWETTBEWERB"), std::string::npos);
  }
}

TEST_F(MonthLoop, TurnsPassFromPlayerToPlayerThenTheMonthAdvances) {
  gs.month = 12;
  const int16_t expected[][3] = {{2, 12, 1975}, {3, 12, 1975}, {1, 1, 1976}, {2, 1, 1976}};
  for (const auto& step : expected) {
    gs.advertisingRaiseThisTurn = 5;
    endTurn();
    EXPECT_EQ(gs.advertisingRaiseThisTurn, 0) << "every turn may raise the advertising anew";
    EXPECT_EQ(gs.currentPlayer, step[0]);
    EXPECT_EQ(gs.month, step[1]);
    EXPECT_EQ(gs.year, step[2]);
  }
}

TEST_F(MonthLoop, LastPlayerLeavingStillAdvancesTheMonth) {
  gs.currentPlayer = 3;
  gs.playerCount = 2;  // the house removed the last player
  endTurn(Leaving::lastPlayer);
  EXPECT_EQ(gs.currentPlayer, 1);
  EXPECT_EQ(gs.month, 2);
}

TEST_F(MonthLoop, AnEarlierPlayerLeavingKeepsTheSlotNumber) {
  gs.currentPlayer = 2;
  gs.playerCount = 2;
  endTurn(Leaving::nextMovedDown);
  EXPECT_EQ(gs.currentPlayer, 2);
  EXPECT_EQ(gs.month, 1);
}

// The player in slot 1 leaves; the next moves down and plays the same month
// without a second month start: no second wages, no new weather.
TEST_F(MonthLoop, TheMonthStartsOnceWhenThePlayerInSlotOneLeaves) {
  startHeadlessWithScript(
      "ENTER UP ENTER DOWN DOWN DOWN DOWN ENTER ENTER"  // report, house, leave, "Ja"
      " ENTER UP ENTER ENTER ENTER"                     // the next player ends the turn, "Weiter"
      " ENTER UP ENTER ENTER ENTER"                     // so does the third
      " ENTER UP ENTER ENTER ENTER");                   // February
  for (int p = 1; p <= playerSlots; ++p) {
    gs.titleLevel[p] = 1;
    gs.region[p] = 1;
  }
  gs.gameReady = 1;
  buildNameTables();
  gs.warehouseWorkers[2] = 3;  // wages to notice
  endTurn(playTurn());
  ASSERT_EQ(gs.currentPlayer, 1);
  ASSERT_EQ(gs.warehouseWorkers[1], 3);  // the second player moved down
  const int32_t capital = gs.capital[1];
  const auto weather = gs.weather;
  const Leaving leaving = playTurn();
  EXPECT_EQ(gs.capital[1], capital);
  for (int r = 1; r <= regionCount; ++r) EXPECT_EQ(int{gs.weather[r]}, int{weather[r]}) << r;
  endTurn(leaving);
  endTurn(playTurn());
  ASSERT_EQ(gs.month, 2);
  playTurn();  // February starts as usual
  EXPECT_LT(gs.capital[1], capital);
}

TEST_F(MonthLoop, FederalCompetitionIsRescheduledTwoToFiveYearsOn) {
  // March brings the state and the federal competition: the choices of three
  // players without wine, the computer slot's presentation and two results.
  std::string enters;
  for (int i = 0; i < 20; ++i) enters += "ENTER ";
  startHeadlessWithScript(enters);
  for (int p = 1; p <= playerSlots; ++p) gs.titleLevel[p] = 1;  // as the set-up leaves them
  gs.year = 1980;
  gs.month = 2;
  gs.currentPlayer = 3;
  endTurn();
  EXPECT_EQ(gs.month, 3);
  EXPECT_GE(gs.nextFederalCompetitionYear, 1982);
  EXPECT_LE(gs.nextFederalCompetitionYear, 1985);
  // year + 2 + Random(4) with every draw at its lowest and at its highest
  // (the computer slot then stays out of both competitions, or enters both).
  for (const int highest : {0, 1}) {
    startHeadlessWithScript(enters + enters);
    gs.year = 1980;
    gs.month = 2;
    gs.currentPlayer = 3;
    gs.nextFederalCompetitionYear = 1980;
    const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
    endTurn();
    EXPECT_EQ(gs.nextFederalCompetitionYear, highest ? 1985 : 1982);
    EXPECT_EQ(draws.asked().back(), 4);
  }
}

TEST_F(MonthLoop, GameEndsAfterDecember2059) {
  gs.year = 2059;
  gs.month = 12;
  gs.currentPlayer = 2;
  endTurn();
  EXPECT_FALSE(gameIsOver());
  endTurn();
  EXPECT_EQ(gs.year, 2060);
  EXPECT_TRUE(gameIsOver());
}

TEST_F(MonthLoop, ComputerSlotAtTheScoreLimitEndsTheGame) {
  startHeadlessWithScript("ENTER ENTER");
  gs.score[4] = 999;
  EXPECT_FALSE(gameIsOver());
  gs.score[4] = 1000;
  EXPECT_TRUE(gameIsOver());
  gs.score[4] = 0;
  gs.playerCount = 2;  // slot 3 is a computer's now
  gs.score[3] = 1000;
  EXPECT_TRUE(gameIsOver());
  gs.playerCount = 3;
  EXPECT_FALSE(gameIsOver());
}

TEST_F(MonthLoop, HumanSlotsNeverWinByScoreHere) {
  gs.playerCount = 4;
  gs.score[4] = 1500;
  EXPECT_FALSE(gameIsOver());
}

TEST_F(MonthLoop, InspectionIsRescheduledOnlyWhenItsMonthComes) {
  startHeadlessWithScript("DOWN ENTER ENTER");  // no coffee; the farewell
  gs.titleLevel[1] = 1;
  gs.nextInspectionMonth[1] = 1;
  endTurn();
  EXPECT_GE(gs.nextInspectionMonth[1], 11);
  EXPECT_LE(gs.nextInspectionMonth[1], 42);
  for (const int highest : {0, 1}) {
    startHeadlessWithScript("DOWN ENTER ENTER");
    gs.currentPlayer = 1;
    gs.nextInspectionMonth[1] = 1;
    const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
    endTurn();
    EXPECT_EQ(gs.nextInspectionMonth[1], highest ? 42 : 11);
    EXPECT_EQ(draws.asked().back(), 32);
  }

  // Once the month index passes 255 the 8-bit date can never match again.
  gs.year = 1996;
  gs.month = 4;  // month index 256
  gs.currentPlayer = 1;
  gs.nextInspectionMonth[1] = 0;  // 256 & 0xFF
  endTurn();
  EXPECT_EQ(gs.nextInspectionMonth[1], 0);
}

struct HistoryCase {
  const char* name;
  int32_t slot12Expenses, slot12Income;  // before the month
  int32_t slot1Expenses;
  int32_t costs, income;
  int expectedSlot;  // where the totals land
  bool historyMoves;
};

class RecordMonthHistory : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(RecordMonthHistory, StoresTheTotalsByTheHistoryRule) {
  const HistoryCase c = GetParam();
  gs = GameState{};
  gs.currentPlayer = 2;
  for (int s = 1; s <= historySlots; ++s) {
    gs.historyExpenses[s][2] = 100 + s;
    gs.historyIncome[s][2] = 200 + s;
  }
  gs.historyExpenses[12][2] = c.slot12Expenses;
  gs.historyIncome[12][2] = c.slot12Income;
  gs.historyExpenses[1][2] = c.slot1Expenses;
  gs.costWages[2] = c.costs;
  gs.incomeThisMonth[2] = c.income;
  const auto before = gs.historyExpenses;

  recordMonthHistory();

  EXPECT_EQ(gs.historyExpenses[c.expectedSlot][2], c.costs);
  EXPECT_EQ(gs.historyIncome[c.expectedSlot][2], c.income);
  if (c.historyMoves) {
    EXPECT_EQ(gs.historyExpenses[2][2], before[1][2]);
    EXPECT_EQ(gs.historyExpenses[12][2], before[11][2]);
  } else {
    EXPECT_EQ(gs.historyExpenses[2][2], before[2][2]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordMonthHistory,
    ::testing::Values(HistoryCase{"FullHistoryMovesOn", 112, 212, 101, 500, 900, 1, true},
                      HistoryCase{"EmptySlotIsFilledInPlace", 0, 0, 101, 500, 900, 12, false},
                      HistoryCase{"ZeroSlotOneIsOverwritten", 112, 212, 0, 500, 900, 1, false},
                      HistoryCase{"OnlyExpensesZeroStillMoves", 0, 212, 101, 7, 8, 1, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordMonthHistorySums, ExpensesIncludeEveryCostAndTheRepayment) {
  gs = GameState{};
  gs.currentPlayer = 1;
  for (int s = 1; s <= historySlots; ++s) gs.historyExpenses[s][1] = 1;
  gs.costMaintenance[1] = 1;
  gs.costAdvertising[1] = 2;
  gs.costExportDuty[1] = 4;
  gs.costInvestment[1] = 8;
  gs.costFees[1] = 16;
  gs.costWages[1] = 32;
  gs.costTradePartners[1] = 64;
  gs.creditRepayment[1] = -128;  // sign-extended from 16 bits
  gs.incomeThisMonth[1] = 1000;
  gs.incomeOtherThisMonth[1] = 24;
  recordMonthHistory();
  EXPECT_EQ(gs.historyExpenses[1][1], 127 - 128);
  EXPECT_EQ(gs.historyIncome[1][1], 1024);
}

// Each accumulator stops at the 32-bit limit on its own; their sum must not
// wrap round into a negative month.
TEST(RecordMonthHistorySums, TotalsBeyondThe32BitRangeStopAtItsLimit) {
  constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
  gs = GameState{};
  gs.currentPlayer = 1;
  for (int s = 1; s <= historySlots; ++s) gs.historyExpenses[s][1] = 1;
  gs.costInvestment[1] = max32;
  gs.costFees[1] = max32;
  gs.incomeThisMonth[1] = max32;
  gs.incomeOtherThisMonth[1] = 1;
  recordMonthHistory();
  EXPECT_EQ(gs.historyExpenses[1][1], max32);
  EXPECT_EQ(gs.historyIncome[1][1], max32);
}

}  // namespace
