/*
 * Draws the statistics and score screens that a player walks through from a menu. Two endless menu
 * loops redraw themselves on each pass, call the chosen screen and end only by returning. The four
 * chart screens clear the work area, set a palette, draw from gs, wait for Enter and clear again.
 * Bars come in two steps, first the outlined body, then flood fills of the side and top faces,
 * which rely on that outline being closed.
 */
#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "save/autosave.h"
#include "save/load_game.h"
#include "state/game_state.h"
#include "stats/statistics.h"
#include "stats/stats_screens.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

void showMenuPicture() {
  // Set on each pass of both menus, because the chart and score screens called from them leave
  // another palette behind.
  setPalette(pal::statistics);
  showPicture(450, 50, pic::statistics);
}

// The heading of the money screens: title, name, month and year.
std::string playerAndMonth(const char* between) {
  // The caller supplies the blanks and the preposition in between. Title level and month index
  // 1-based tables, so both must already hold valid values of at least 1.
  const int p = gs.currentPlayer;
  return gs.titleName[gs.titleLevel[p]][p] + " " + gs.playerName[p] + between +
         gs.monthName[gs.month] + std::to_string(gs.year);
}

// A 3-D bar of the chart in drawing colour 15 from (x1, y1) to (x2, y2),
// design-space x.
void drawBar3d(BarChart chart, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int depth,
               int fill) {
  // The outline has to be 15, the border colour at which fillFace stops. y1 is the foot and y2 the
  // top; x is scaled here, while depth goes to bar3d as it is.
  setcolor(15);
  setfillstyle(solidFill, fill);
  bar3d(scaleX(x1), y1, scaleX(x2), y2, depth, barFaceRise(chart), true);
}

// Call it after drawBar3d, with a point strictly inside the face: from a point outside the outline
// the colour would spread over the surrounding screen.
void fillFace(int16_t x, int16_t y, int fill) {
  setfillstyle(solidFill, fill);
  floodfill(scaleX(x), y, 15);
}

// The order must match monthCosts, since one index picks both caption and amount. The texts are
// padded by characters, not bytes, and line up once converted to code page 437.
const char* const costCaptions[costCategories] = {
    "(1)  Wartungskosten         : ", "(2)  gesamte Lohnkosten     : ",
    "(3)  Handelspartner-Kosten  : ", "(4)  Kreditrückzahlraten    : ",
    "(5)  Werbungskosten         : ", "(6)  Exportzölle            : ",
    "(7)  Investitionen          : ", "(8)  Gebühren               : "};

}  // namespace

void showContinueMenu() {
  for (;;) {
    const bool lastOfMonth = gs.currentPlayer == gs.playerCount;
    // The month is over: the game is saved automatically, again whenever a
    // screen of this menu changed it (the score raises the lowest scores).
    if (lastOfMonth) writeAutosave();
    showMenuPicture();
    // Wipes the entries of the statistics menu, which returns without clearing the screen.
    fillArea(280, 230, 610, 320, 0);
    setcolor(ui.textColour);
    drawText(320, 250, "Weiter");
    drawText(320, 265, "Statistik");
    drawText(320, 280, "Spielstand");
    if (lastOfMonth) drawText(320, 295, "Speichern");
    // The count must agree with the lines drawn: index 3 is "Speichern", offered only to the
    // month's last player, and falls to the default branch.
    switch (chooseFromMenu(310, 250, 15, lastOfMonth ? 4 : 3)) {
      case 0:
        return;
      case 1:
        showStatisticsMenu();
        break;
      case 2:
        showScore();
        break;
      default:
        showSaveDialog();
        break;
    }
  }
}

void showStatisticsMenu() {
  for (;;) {
    clearWorkArea();
    showMenuPicture();
    setcolor(15);
    drawText(320, 250, "Ausgabenstatistik");
    drawText(320, 265, "Einnahmen- und Ausgabenstatistik");
    drawText(320, 280, "Jahresstatistik");
    drawText(320, 295, "Zurück"_cp);
    switch (chooseFromMenu(310, 250, 15, 4)) {
      case 0:
        showCostStatistics();
        break;
      case 1:
        showIncomeExpenseStatistics();
        break;
      case 2:
        showYearChart();
        break;
      default:
        return;
    }
  }
}

void showCostStatistics() {
  clearWorkArea();
  setPalette(pal::charts);
  const int p = gs.currentPlayer;
  // The total comes from the history, the eight amounts from the current month's fields. A total
  // of 0 gives 0 % for each category.
  const int64_t total = gs.historyExpenses[latestHistorySlot(p)][p];
  const auto costs = monthCosts(p);
  for (int k = 1; k <= costCategories; ++k) {
    const int64_t cost = costs[static_cast<std::size_t>(k - 1)];
    // Counting up lets the shares add up to more than 100: three equal costs show 34 % each.
    const int32_t pct = countedUpShare(cost, total, costShareBump);
    // A front 50 wide plus a depth of 15 fills the column of 65, so a bar's side ends where the
    // next bar begins.
    const auto x = static_cast<int16_t>(50 + 65 * (k - 1));
    const auto top = static_cast<int16_t>(290 - pct);
    drawBar3d(BarChart::costs, x, 290, static_cast<int16_t>(x + 50), top, 15, k + 5);
    fillFace(static_cast<int16_t>(x + 53), 285, k + 5);
    fillFace(static_cast<int16_t>(x + 53), static_cast<int16_t>(285 - pct), k + 5);
    setcolor(14);
    drawText(static_cast<int16_t>(x + 20), static_cast<int16_t>(268 - pct),
             std::to_string(pct) + "%");
    // Colours 6 to 13 tie a bar to its number and to its caption line above, and stay clear of 14
    // for percentages and 15 for outlines.
    setcolor(k + 5);
    drawText(static_cast<int16_t>(x + 10), 305, std::to_string(k));
  }
  setcolor(15);
  drawText(50, 50, playerAndMonth(" im ") + " hatten Sie folgende Kosten");
  for (int k = 1; k <= costCategories; ++k) {
    setcolor(k + 5);
    // The last caption stands on row 149, above the percentage of a 100 % bar on row 168.
    drawText(50, static_cast<int16_t>(65 + 12 * (k - 1)),
             utf8ToCp437(costCaptions[k - 1]) +
                 rightAligned(costs[static_cast<std::size_t>(k - 1)], 8) + " DM");
  }
  waitForEnter();
  clearWorkArea();
  setPalette(pal::report);
}

void showIncomeExpenseStatistics() {
  clearWorkArea();
  setPalette(pal::charts);
  const int p = gs.currentPlayer;
  const int s = latestHistorySlot(p);
  const int64_t expenses = gs.historyExpenses[s][p];
  const int64_t income = gs.historyIncome[s][p];
  // Added in 64 bits, as two 32-bit totals can exceed the 32-bit range.
  const int64_t total = expenses + income;
  // Both shares are counted up, so together they may show 101: expenses of 100 and income of 200
  // give 34 % and 67 %.
  const int32_t ePct = countedUpShare(expenses, total, incomeShareBump);
  const int32_t iPct = countedUpShare(income, total, incomeShareBump);
  setcolor(15);
  drawText(50, 50, playerAndMonth(" im "));
  setcolor(9);
  drawText(50, 80, "Ausgaben   " + rightAligned(expenses, 10) + " DM");
  setcolor(6);
  drawText(50, 95, "Einnahmen  " + rightAligned(income, 10) + " DM");

  drawBar3d(BarChart::incomeExpenses, 340, 290, 490, static_cast<int16_t>(290 - ePct), 30, 9);
  // Side first, then top: at 0 % both fills start from the same point, and the later one decides
  // the colour.
  fillFace(495, 285, 10);
  fillFace(495, static_cast<int16_t>(285 - ePct), 11);
  setcolor(15);
  drawText(420, static_cast<int16_t>(253 - ePct), std::to_string(ePct) + " %");
  drawText(390, 310, "Ausgaben");

  drawBar3d(BarChart::incomeExpenses, 50, 290, 200, static_cast<int16_t>(290 - iPct), 30, 6);
  fillFace(205, 285, 7);
  fillFace(205, static_cast<int16_t>(285 - iPct), 8);
  setcolor(15);
  drawText(130, static_cast<int16_t>(253 - iPct), std::to_string(iPct) + " %");
  drawText(100, 310, "Einnahmen");
  waitForEnter();
  clearWorkArea();
}

void showYearChart() {
  clearWorkArea();
  setPalette(pal::charts);
  const int p = gs.currentPlayer;
  int64_t allExpenses = 0;
  int64_t allIncome = 0;
  for (int s = 1; s <= historySlots; ++s) {
    allExpenses += gs.historyExpenses[s][p];
    allIncome += gs.historyIncome[s][p];
  }
  setcolor(15);
  drawText(50, 50, playerAndMonth(" im  "));
  drawText(50, 70, "Sie befinden sich im " + std::to_string(monthIndex()) + ". Monat ");
  drawText(50, 85, "Monatliche Ein/Ausgabenverteilung der letzten 12 Monate ");
  setcolor(14);
  drawText(50, 100, "Gesamtausgaben    : " + rightAligned(allExpenses, 10) + " DM");
  setcolor(10);
  drawText(50, 115, "Gesamteinnahmen   : " + rightAligned(allIncome, 10) + " DM");
  for (int s = 1; s <= historySlots; ++s) {
    const auto x = static_cast<int16_t>(50 + 45 * (s - 1));
    // An amount of 12500 gives 25 rows. The limit of 160 keeps the front's top at row 142 or
    // lower, below the totals in the text.
    const int hE = chartBarHeight(gs.historyExpenses[s][p]);
    drawBar3d(BarChart::year, x, 302, static_cast<int16_t>(x + 10), static_cast<int16_t>(302 - hE),
              10, 14);
    // These faces must be filled before the income bar is drawn: its front covers the expense
    // bar's side, and this point would then lie in that front.
    fillFace(static_cast<int16_t>(x + 11), 300, 14);
    fillFace(static_cast<int16_t>(x + 5), static_cast<int16_t>(300 - hE), 14);
    const int hI = chartBarHeight(gs.historyIncome[s][p]);
    drawBar3d(BarChart::year, static_cast<int16_t>(x + 10), 302, static_cast<int16_t>(x + 20),
              static_cast<int16_t>(302 - hI), 10, 10);
    fillFace(static_cast<int16_t>(x + 21), 300, 10);
    fillFace(static_cast<int16_t>(x + 15), static_cast<int16_t>(300 - hI), 10);
    setcolor(15);
    // In March slots 1, 2 and 3 are labelled March, February and January, and slot 4 wraps to
    // December. Names hold one byte per character, so cutting after three bytes splits no umlaut.
    drawText(x, 310, gs.monthName[chartLabelMonth(s, gs.month)].substr(0, 3));
  }
  waitForEnter();
  clearWorkArea();
}

void showScore() {
  clearWorkArea();
  setPalette(pal::score);
  setcolor(1);
  drawText(264, 60, "Der Spielstand");
  for (int p = 1; p <= playerSlots; ++p) {
    setcolor(p + 5);
    drawText(static_cast<int16_t>(160 + 100 * (p - 1)), 80, gs.playerName[p]);
  }
  setcolor(1);
  drawText(50, 100, "Punkte :");
  // Has to run before the numbers and bars below, which both read the scores again.
  raiseLowScores();
  for (int p = 1; p <= playerSlots; ++p) {
    setcolor(p + 5);
    drawText(static_cast<int16_t>(180 + 100 * (p - 1)), 100, rightAligned(gs.score[p], 3));
  }
  for (int p = 1; p <= playerSlots; ++p) {
    const auto x = static_cast<int16_t>(150 + 100 * (p - 1));
    // One row per 6 points, rounded down; the raised minimum of 10 still gives a bar of 1 row.
    const int h = gs.score[p] / 6;
    const auto top = static_cast<int16_t>(315 - h);
    // Hercules is monochrome, so a plain filled rectangle replaces the coloured faces.
    if (ui.graphicsMode == herculesMode) {
      setcolor(15);
      fillArea(x, 315, static_cast<int16_t>(x + 40), top, 15);
    } else {
      drawBar3d(BarChart::score, x, 315, static_cast<int16_t>(x + 40), top, 20, p + 5);
      fillFace(static_cast<int16_t>(x + 15), static_cast<int16_t>(310 - h), p + 5);
      fillFace(static_cast<int16_t>(x + 48), static_cast<int16_t>(310 - h), p + 5);
    }
  }
  waitForEnter();
  clearWorkArea();
}
