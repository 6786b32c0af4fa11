/*
 * Checks the statistics at three levels: the arithmetic behind shares, bar heights and month
 * labels, the text each screen puts out, and the pixels of the 3-D bars. The calculation and
 * screen tests write their figures into the global game state, and the fixture resets that state
 * before each screen test. Screens run on scripted keys and return a trace, in which the tests
 * look for text lines with position and colour. The bar test draws straight to the graphics screen
 * and reads the pixels back, with two helpers that count outlines and find unfilled spots.
 */
#include "stats/statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/new_game.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "stats/stats_screens.h"
#include "support/screen_texts.h"
#include "ui/graphics_mode.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

// A share is a whole percentage, and a fraction goes up to the next one: 1 of 3 is 33.3 and gives
// 34, while 300 of 1000 is exactly 30 and stays 30. A total of zero or less gives 0.
TEST(Statistics, SharesCountUp) {
  struct Case {
    int64_t part, total;
    double bump;
    int32_t share;
  };
  const Case cases[] = {
      {300, 1000, costShareBump, 30},
      {700, 1000, costShareBump, 70},
      {0, 1000, costShareBump, 0},
      {1, 3, costShareBump, 34},
      {2, 3, costShareBump, 67},
      {500, 2000, costShareBump, 25},
      {1, 3, incomeShareBump, 34},
      {2, 3, incomeShareBump, 67},
      {500, 500, incomeShareBump, 100},
      {1, 1, costShareBump, 100},  // the smallest total that has shares
      {5, 0, costShareBump, 0},
      {5, -10, incomeShareBump, 0},  // negative income can make the total negative
      // 100 times these leaves 32 bits
      {30'000'000, 40'000'000, costShareBump, 75},
      {2'000'000'000, 2'100'000'000, incomeShareBump, 96},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countedUpShare(c.part, c.total, c.bump), c.share) << c.part << " of " << c.total;
  }
}

TEST(Statistics, LatestHistorySlot) {
  // Fills player 3's twelve slots anew on each call; the slots from emptyFrom to emptyTo, both
  // included, get zero expenses and income. Slots count from 1, so the range 0 to 0 empties none.
  const auto history = [](int emptyFrom, int emptyTo) {
    for (int s = 1; s <= historySlots; ++s) {
      const bool empty = s >= emptyFrom && s <= emptyTo;
      gs.historyExpenses[s][3] = empty ? 0 : 100;
      gs.historyIncome[s][3] = empty ? 0 : 200;
    }
    return latestHistorySlot(3);
  };
  EXPECT_EQ(history(0, 0), 1) << "no empty slot";
  EXPECT_EQ(history(1, 12), 12) << "all empty";
  EXPECT_EQ(history(1, 1), 2) << "slot 1 empty";
  EXPECT_EQ(history(2, 2), 3) << "slot 2 is the last the search looks at";
  EXPECT_EQ(history(1, 8), 9) << "filled from 12 down to 9";
  // The slots still hold the last call's filling, 1 to 8 empty and 9 to 12 filled. Slot 5 now has
  // income but lies between empty slots, and the answer stays 9.
  gs.historyExpenses[5][3] = 0;
  gs.historyIncome[5][3] = 500;  // one total 0 is not empty
  EXPECT_EQ(latestHistorySlot(3), 9);
}

TEST(Statistics, ChartBarsAndLabels) {
  // One pixel stands for 500 DM and a started pixel is dropped: 79999 / 500 is 159.99 and gives
  // 159. Negative amounts give 0, and 160 is the ceiling. Only the first entry names std::pair;
  // the others take their type from it.
  for (const auto& [amount, height] : {std::pair{-5, 0},
                                       {0, 0},
                                       {499, 0},
                                       {500, 1},
                                       {79'999, 159},
                                       {80'000, 160},
                                       {5'000'000, 160}}) {
    EXPECT_EQ(chartBarHeight(amount), height) << amount;
  }
  // Slot 1 is the current month and each further slot lies one month back, so with March as the
  // current month slot 3 is January and slot 4 wraps round to December.
  const int march[historySlots] = {3, 2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4};
  for (int s = 1; s <= historySlots; ++s) EXPECT_EQ(chartLabelMonth(s, 3), march[s - 1]);
  EXPECT_EQ(chartLabelMonth(12, 12), 1);
}

TEST(Statistics, LowScoresAreRaisedToTen) {
  gs.score[1] = -5;
  gs.score[2] = 0;
  gs.score[3] = 10;
  gs.score[4] = 11;  // a computer slot is raised too; 11 stays
  raiseLowScores();
  EXPECT_EQ(gs.score[1], 10);
  EXPECT_EQ(gs.score[2], 10);
  EXPECT_EQ(gs.score[3], 10);
  EXPECT_EQ(gs.score[4], 11);
  gs.score[4] = 3;  // the last slot is raised too
  raiseLowScores();
  EXPECT_EQ(gs.score[4], 10);
}

// Gives each screen test the same game in March 1976. Every history slot of every player starts
// with 100 DM of expenses and 200 DM of income, so a test that changes a few slots can work out
// the yearly sums by hand.
class StatisticsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state is global, so without this reset figures from an earlier test would show up in the
    // sums and scores.
    gs = GameState{};
    gs.gameReady = 1;
    gs.playerCount = 3;
    for (int p = 1; p <= playerSlots; ++p) {
      gs.playerSex[p] = "M";
      gs.titleLevel[p] = 1;
      gs.playerName[p] = "P" + std::to_string(p);
      for (int s = 1; s <= historySlots; ++s) {
        gs.historyExpenses[s][p] = 100;
        gs.historyIncome[s][p] = 200;
      }
    }
    buildNameTables();
    gs.year = 1976;
    gs.month = 3;
    // The macro has to be a string literal, because it is joined to the following literal at
    // compile time.
    setPictureRoot(TALVEK_BUILD_DIR "/TALVEK");
  }
};

// Every statistics screen of player 2 (of three) whole: each text with its
// position, colour and alignment. March 1976; the latest month's expenses
// 1000 DM in eight categories, income 3000 DM; slot 2 holds 80000 DM of
// expenses, slot 3 600 DM of income, the other slots the starting values.
TEST_F(StatisticsScreenTest, EveryScreenLineByLine) {
  gs.currentPlayer = 2;
  // The yearly sums follow from these slots and the fixture's values: expenses 1000 + 80000 + 10 *
  // 100 = 82000, income 3000 + 600 + 10 * 200 = 5600.
  gs.historyExpenses[1][2] = 1000;
  gs.historyIncome[1][2] = 3000;
  gs.historyExpenses[2][2] = 80000;
  gs.historyIncome[3][2] = 600;
  // The eight costs add up to the 1000 DM entered as the latest month's expenses, so each share is
  // exact: 300 DM is 30 % and 50 DM is 5 %. Change one and the total has to follow.
  gs.costMaintenance[2] = 300;
  gs.costWages[2] = 200;
  gs.costTradePartners[2] = 100;
  gs.creditRepayment[2] = 100;
  gs.costAdvertising[2] = 100;
  gs.costExportDuty[2] = 50;
  gs.costInvestment[2] = 100;
  gs.costFees[2] = 50;
  gs.score[1] = 600;
  gs.score[2] = 10;
  // Below the minimum on purpose: the score screen has to show this 5 as 10.
  gs.score[3] = 5;
  gs.score[4] = 11;
  struct Screen {
    const char* name;
    const char* keys;
    void (*show)();
    const char* texts;  // the text lines of the trace, without "text "
  };
  // The expected texts also pin the layout. A cost label stands at y = 268 minus its share, so 30
  // % is at 238; an income or expense label at 253 minus its share, so 75 % is at 178. In the
  // statistics menu UP on the first entry wraps to the last, hence the second arrow at 295. Each
  // raw string ends with a line break, as the collected texts do.
  const Screen screens[] = {
      {"continue", "ENTER", showContinueMenu, R"(320 250 15 left "Weiter"
320 265 15 left "Statistik"
320 280 15 left "Spielstand"
302 250 15 left "→"
)"},
      {"menu", "UP ENTER", showStatisticsMenu, R"(320 250 15 left "Ausgabenstatistik"
320 265 15 left "Einnahmen- und Ausgabenstatistik"
320 280 15 left "Jahresstatistik"
320 295 15 left "Zurück"
302 250 15 left "→"
302 295 15 left "→"
)"},
      {"costs", "ENTER", showCostStatistics, R"(70 238 14 left "30%"
60 305 6 left "1"
135 248 14 left "20%"
125 305 7 left "2"
200 258 14 left "10%"
190 305 8 left "3"
265 258 14 left "10%"
255 305 9 left "4"
330 258 14 left "10%"
320 305 10 left "5"
395 263 14 left "5%"
385 305 11 left "6"
460 258 14 left "10%"
450 305 12 left "7"
525 263 14 left "5%"
515 305 13 left "8"
50 50 15 left "Herr  P2 im März 1976 hatten Sie folgende Kosten"
50 65 6 left "(1)  Wartungskosten         :      300 DM"
50 77 7 left "(2)  gesamte Lohnkosten     :      200 DM"
50 89 8 left "(3)  Handelspartner-Kosten  :      100 DM"
50 101 9 left "(4)  Kreditrückzahlraten    :      100 DM"
50 113 10 left "(5)  Werbungskosten         :      100 DM"
50 125 11 left "(6)  Exportzölle            :       50 DM"
50 137 12 left "(7)  Investitionen          :      100 DM"
50 149 13 left "(8)  Gebühren               :       50 DM"
-8 0 13 left "→"
)"},
      {"income", "ENTER", showIncomeExpenseStatistics, R"(50 50 15 left "Herr  P2 im März 1976"
50 80 9 left "Ausgaben         1000 DM"
50 95 6 left "Einnahmen        3000 DM"
420 228 15 left "25 %"
390 310 15 left "Ausgaben"
130 178 15 left "75 %"
100 310 15 left "Einnahmen"
-8 0 15 left "→"
)"},
      {"year", "ENTER", showYearChart, R"(50 50 15 left "Herr  P2 im  März 1976"
50 70 15 left "Sie befinden sich im 15. Monat "
50 85 15 left "Monatliche Ein/Ausgabenverteilung der letzten 12 Monate "
50 100 14 left "Gesamtausgaben    :      82000 DM"
50 115 10 left "Gesamteinnahmen   :       5600 DM"
50 310 15 left "Mär"
95 310 15 left "Feb"
140 310 15 left "Jan"
185 310 15 left "Dez"
230 310 15 left "Nov"
275 310 15 left "Okt"
320 310 15 left "Sep"
365 310 15 left "Aug"
410 310 15 left "Jul"
455 310 15 left "Jun"
500 310 15 left "Mai"
545 310 15 left "Apr"
-8 0 15 left "→"
)"},
      {"score", "ENTER", showScore, R"(264 60 1 left "Der Spielstand"
160 80 6 left "P1"
260 80 7 left "P2"
360 80 8 left "P3"
460 80 9 left "P4"
50 100 1 left "Punkte :"
180 100 6 left "600"
280 100 7 left " 10"
380 100 8 left " 10"
480 100 9 left " 11"
-8 0 15 left "→"
)"},
  };
  // All screens run on the same game state without a reset between them, so what one changes the
  // next one sees; the score screen, which raises low scores, comes last.
  for (const Screen& screen : screens) {
    std::string texts;
    std::istringstream lines(play(screen.keys, screen.show));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("text ")) texts += line.substr(5) + "\n";
    EXPECT_EQ(texts, screen.texts) << screen.name;
  }
}

TEST_F(StatisticsScreenTest, SavingIsOfferedToTheLastPlayerOfTheMonth) {
  for (int p = 1; p <= 3; ++p) {
    gs.currentPlayer = static_cast<int16_t>(p);
    const std::string trace = play("ENTER", showContinueMenu);
    // Comparing the two truth values checks both directions: the entry must be there for player 3
    // and must be missing for players 1 and 2.
    EXPECT_EQ(trace.find("\"Speichern\"") != std::string::npos, p == 3) << p;
    EXPECT_NE(trace.find("\"Spielstand\""), std::string::npos);
  }
}

TEST_F(StatisticsScreenTest, CostsOfTheMonthWithTheirShares) {
  gs.currentPlayer = 2;
  gs.costMaintenance[2] = 1000;
  gs.creditRepayment[2] = 500;
  gs.costFees[2] = 500;
  // Equal to the sum of the three costs above, 1000 + 500 + 500, which gives the shares 50, 25 and
  // 25 %; a category without costs still gets its 0 % label.
  gs.historyExpenses[1][2] = 2000;
  const std::string trace = play("ENTER", showCostStatistics);
  for (const char* text :
       {"text 50 50 15 left \"Herr  P2 im März 1976 hatten Sie folgende Kosten\"",
        "text 50 65 6 left \"(1)  Wartungskosten         :     1000 DM\"",
        "text 50 101 9 left \"(4)  Kreditrückzahlraten    :      500 DM\"",
        "text 70 218 14 left \"50%\"", "text 265 243 14 left \"25%\"",
        "text 330 268 14 left \"0%\"", "text 525 243 14 left \"25%\""}) {
    EXPECT_NE(trace.find(text), std::string::npos) << text << "\n" << trace;
  }
}

TEST_F(StatisticsScreenTest, IncomeAndExpensesOfAnEmptyHistory) {
  gs.currentPlayer = 1;
  // With both totals 0 the shares have nothing to be divided by; the screen must still draw and
  // show 0 % twice.
  for (int s = 1; s <= historySlots; ++s) {
    gs.historyExpenses[s][1] = 0;
    gs.historyIncome[s][1] = 0;
  }
  const std::string trace = play("ENTER", showIncomeExpenseStatistics);
  EXPECT_NE(trace.find("text 420 253 15 left \"0 %\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("text 130 253 15 left \"0 %\""), std::string::npos);
  EXPECT_NE(trace.find("\"Ausgaben            0 DM\""), std::string::npos);
}

TEST_F(StatisticsScreenTest, YearChartOfTheFirstMonths) {
  gs.currentPlayer = 1;
  // Expenses come to 4000 + 11 * 100 = 5100 DM, income to 12 * 200 = 2400 DM. March 1976 is the
  // 15th month counted from January 1975.
  gs.historyExpenses[1][1] = 4000;
  const std::string trace = play("ENTER", showYearChart);
  for (const char* text :
       {"\"Sie befinden sich im 15. Monat \"", "\"Gesamtausgaben    :       5100 DM\"",
        "\"Gesamteinnahmen   :       2400 DM\"", "text 50 310 15 left \"Mär\"",
        "text 185 310 15 left \"Dez\"", "text 545 310 15 left \"Apr\""}) {
    EXPECT_NE(trace.find(text), std::string::npos) << text;
  }
}

TEST_F(StatisticsScreenTest, ScoreTableRaisesAndDrawsEverySlot) {
  gs.score[1] = 600;
  gs.score[2] = -5;
  gs.score[4] = 11;
  const std::string trace = play("ENTER", showScore);
  EXPECT_NE(trace.find("text 180 100 6 left \"600\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("text 280 100 7 left \" 10\""), std::string::npos);
  EXPECT_NE(trace.find("text 480 100 9 left \" 11\""), std::string::npos);
  EXPECT_EQ(gs.score[2], 10);
  EXPECT_EQ(gs.score[3], 10) << "an untouched computer slot (0) too";
}

}  // namespace

namespace {

// The outline runs (colour 15) of column x above row y and below it.
struct ColumnRuns {
  int above = 0, below = 0;
};

// Walks down the whole column and counts each unbroken stretch of outline pixels once, however
// thick it is. With outline at rows 10, 11 and 20 and y = 15 the result is one above and one
// below.
ColumnRuns outlineRunsAround(int x, int y) {
  ColumnRuns runs;
  bool inRun = false;
  for (int row = 0; row <= getmaxy(); ++row) {
    const bool outline = getpixel(x, row) == 15;
    if (outline && !inRun && row != y) ++(row < y ? runs.above : runs.below);
    // Row y itself is never counted and ends a run, so an outline that crosses it counts once on
    // each side.
    inRun = outline && row != y;
  }
  return runs;
}

// The black pixels that the outline (colour 15) closes in, within the box.
int enclosedBlackPixels(int left, int top, int right, int bottom) {
  // Works by elimination: a fill starts from the box's edge and spreads through all pixels that
  // are not outline. Whatever it cannot reach is closed in, and the black pixels among that are
  // counted.
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  std::vector<bool> outside(std::size_t(width * height), false);
  std::vector<int> open;
  for (int i = 0; i < width * height; ++i) {
    const int x = i % width;
    const int y = i / width;
    if ((x == 0 || y == 0 || x == width - 1 || y == height - 1) &&
        getpixel(left + x, top + y) != 15) {
      outside[std::size_t(i)] = true;
      open.push_back(i);
    }
  }
  while (!open.empty()) {
    const int i = open.back();
    open.pop_back();
    const int x = i % width;
    // The fill steps sideways and up or down, never diagonally, so outline pixels that touch only
    // at their corners still hold it back. The checks on x stop a step from wrapping into the
    // neighbouring row; -1 and indexes past the end are sorted out below.
    for (const int j : {x > 0 ? i - 1 : -1, x < width - 1 ? i + 1 : -1, i - width, i + width}) {
      if (j < 0 || j >= width * height || outside[std::size_t(j)] ||
          getpixel(left + j % width, top + j / width) == 15)
        continue;
      // Marked when pushed, not when popped, so a pixel enters the stack at most once.
      outside[std::size_t(j)] = true;
      open.push_back(j);
    }
  }
  int black = 0;
  for (int i = 0; i < width * height; ++i)
    if (!outside[std::size_t(i)] && getpixel(left + i % width, top + i / width) == 0) ++black;
  return black;
}

}  // namespace

// Every 3-D bar of the four screens at every height it can take, on the VGA
// and the Hercules screen, filled from the screens' seed points: each point
// lies inside the face it is to fill, between the first and the second
// outline of its column for the top face and between the second and the
// third for the side face; from a height of 3 the fills leave no black pixel
// inside the bar. A bar 2 pixels high has faces of one free row, whose pixels
// touch only at their corners; lower bars have no room inside. No fill leaves
// the bar or enters its front face.
TEST(Statistics, BarSeedsFallInsideTheFacesTheyFill) {
  // The values do double duty: they are the number of outline runs expected above a seed in that
  // face, and added to 10 they give its fill colour, 11 or 12.
  enum Face { top = 1, side = 2 };
  struct Seed {
    int dx, dy;
    bool fromTop;  // dy counts from the front face's top edge, else its foot
    Face face;
  };
  struct Chart {
    const char* name;
    BarChart chart;
    std::vector<int> lefts;
    int width, bottom, depth, lowest, highest;
    std::array<Seed, 2> seeds;
    int firstInside;  // the lowest height whose seeds must lie in their faces
  };
  std::vector<int> costLefts, yearLefts;
  for (int k = 0; k < 8; ++k) costLefts.push_back(50 + 65 * k);
  // Two bars a month, 10 wide and side by side: 50 and 60 for the first, 95 and 105 for the next.
  for (int s = 0; s < 12; ++s) {
    yearLefts.push_back(50 + 45 * s);
    yearLefts.push_back(60 + 45 * s);
  }
  const Chart charts[] = {
      // At 2 % the side point of some bars meets the edge.
      {"cost",
       BarChart::costs,
       costLefts,
       50,
       290,
       15,
       0,
       100,
       {Seed{53, -5, false, side}, Seed{53, -5, true, top}},
       3},
      {"income",
       BarChart::incomeExpenses,
       {50, 340},
       150,
       290,
       30,
       0,
       101,
       {Seed{155, -5, false, side}, Seed{155, -5, true, top}},
       2},
      {"year",
       BarChart::year,
       yearLefts,
       10,
       302,
       10,
       0,
       160,
       {Seed{11, -2, false, side}, Seed{5, -2, true, top}},
       2},
      // Scores are 10 or more: the bars are at least 1 pixel high.
      {"score",
       BarChart::score,
       {150, 250, 350, 450},
       40,
       315,
       20,
       1,
       170,
       {Seed{15, -5, true, top}, Seed{48, -5, true, side}},
       2},
  };
  for (const bool hercules : {false, true}) {
    // The mode in ui and the opened driver are set together, before any coordinate is scaled or
    // bar drawn for that screen.
    ui.graphicsMode = hercules ? herculesMode : vgaMode;
    initgraph(hercules ? driverHercules : driverVga);
    for (const Chart& c : charts) {
      // The Hercules score table draws plain bars.
      if (hercules && c.chart == BarChart::score) continue;
      const int rise = barFaceRise(c.chart);
      for (const int left : c.lefts) {
        for (int height = c.lowest; height <= c.highest; ++height) {
          // Each height needs an empty screen, since pixels left from the previous bar would be
          // counted as outline or as fill.
          cleardevice();
          setcolor(15);
          setfillstyle(solidFill, 6);
          const int upper = c.bottom - height;
          const int x1 = scaleX(static_cast<int16_t>(left));
          const int x2 = scaleX(static_cast<int16_t>(left + c.width));
          bar3d(x1, c.bottom, x2, upper, c.depth, rise, true);
          const std::string where = std::string(c.name) + (hercules ? " (Hercules)" : "") +
                                    " bar at " + std::to_string(left) + ", height " +
                                    std::to_string(height);
          for (const Seed& seed : c.seeds) {
            const int x = scaleX(static_cast<int16_t>(left + seed.dx));
            const int y = (seed.fromTop ? upper : c.bottom) + seed.dy;
            const ColumnRuns runs = outlineRunsAround(x, y);
            const bool onOutline = getpixel(x, y) == 15;
            if (height >= c.firstInside) {
              EXPECT_FALSE(onOutline) << where << ", seed " << seed.face;
              EXPECT_EQ(runs.above, seed.face) << where << ", seed " << seed.face;
            }
            // Checked before the fill and as an ASSERT, because a fill started outside the bar
            // would run over the screen and make the later checks meaningless.
            ASSERT_TRUE(onOutline || (runs.above >= 1 && runs.below >= 1))
                << where << ": the seed lies outside the bar";
            // Neither fill colour is the outline's 15, so the first fill does not disturb the run
            // count for the second seed.
            setfillstyle(solidFill, 10 + seed.face);
            floodfill(x, y, 15);
          }
          // The corner lies outside every bar and is black after clearing, so a fill that leaks
          // into the background reaches it.
          ASSERT_EQ(getpixel(0, 0), 0) << where << ": the fill left the bar";
          // At height 1 the row above the foot is the bar's own top edge; only from 2 on is it a
          // row inside the front face.
          if (height >= 2) {
            EXPECT_EQ(getpixel((x1 + x2) / 2, c.bottom - 1), 6)
                << where << ": a fill went into the front face";
          }
          if (height >= 3) {
            // The box is one pixel larger than the bar on each side, which leaves a free margin
            // where the search from outside can start and go round the bar.
            EXPECT_EQ(enclosedBlackPixels(x1 - 1, upper - rise - 1, x2 + c.depth + 1, c.bottom + 1),
                      0)
                << where;
          }
        }
      }
    }
  }
  // The mode is global and would otherwise stay on Hercules for the tests that follow.
  ui.graphicsMode = vgaMode;
}
