/*
 * Shows the yearly accounts, bankruptcy and promotion of the current player and triggers the
 * matching changes to the game state. The rules sit in settleYear, seizeAssets, startAfresh and
 * promote; these screens decide when they run between the texts. Calling a screen therefore
 * changes the game, not just the display.
 */
#include <string>

#include "events/events_screens.h"
#include "events/yearly_accounts.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "save/autosave.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int hercules = 3;

std::string amountLine(const char* label, int64_t n, const char* unit) {
  return std::string(label) + rightAligned(n, 8) + unit;
}

const std::string rule(30, '\xC4');

}  // namespace

void showYearlyAccounts() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::yearlyAccounts);
  showPicture(256, 45, pic::yearlyAccounts);
  setcolor(1);
  drawText(190, 150,
           gs.titleName[gs.titleLevel[p]][p] + " " + gs.playerName[p] + " in " +
               gs.regionName[gs.region[p]] + " :");
  drawText(190, 170, "Ihre Bilanz für das Jahr "_cp + std::to_string(gs.year - 1) + " :");
  // Draws the tax rate and books tax and points at once, so showing this screen twice would charge
  // the player twice.
  const YearlyBalance b = settleYear(p);
  drawText(190, 190, amountLine("Einnahmen       ", b.income, " DM"));
  drawText(190, 210, amountLine("Ausgaben        ", b.expenses, " DM"));
  drawText(190, 220, rule);
  // A result of exactly 0 is shown as a profit of 0, without tax.
  setcolor(b.result < 0 ? 11 : 2);
  // The blank after the word for profit makes both words seven characters long and keeps the
  // amounts in one column.
  drawText(190, 240,
           std::string(b.result < 0 ? "Verlust" : "Gewinn ") + "         " +
               rightAligned(b.result, 8) + " DM");
  // Only a profit is taxed: 10000 at 20 % gives a tax of 2000 and a total of 8000.
  if (b.result > 0) {
    setcolor(1);
    drawText(190, 260, amountLine("Steuersatz      ", b.taxRate, " %"));
    drawText(190, 280, amountLine("Steuern         ", b.tax, " DM"));
    drawText(190, 290, rule);
    setcolor(ui.textColour);
    drawText(190, 310, amountLine("Gesamt          ", b.result - b.tax, " DM"));
  }
  waitForEnter();
  clearWorkArea();
}

void handleBankruptcy() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::bankruptcySeizure);
  showPicture(176, 140, pic::bankruptcySeizure);
  setcolor(1);
  drawCentred(50, titleAndName(p) + " :");
  drawCentred(70, "Sie sind leider bankrott !!!!!");
  drawCentred(90, "Es wird soviel gepfändet, daß Sie"_cp);
  drawCentred(110, "wieder etwas Kapital haben !!");
  waitForEnter();
  // False means that the seizure brought the cash to at least 10000 DM, and the player goes on
  // with what is left. Otherwise the second screen follows and the player starts afresh.
  if (!seizeAssets(p)) return;
  clearWorkArea();
  setPalette(pal::yearlyAccounts);
  showPicture(248, 140, pic::bankruptcyFreshStart);
  setcolor(1);
  drawCentred(50, titleAndName(p) + " :");
  drawCentred(70, "Sie sind leider völlig bankrott !"_cp);
  drawCentred(90, "Sie müssen leider noch einmal ganz"_cp);
  drawCentred(110, "von vorne anfangen !!");
  waitForEnter();
  startAfresh(p);
}

void showPromotion() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::certificate);
  showFullPicture(fullpic::certificate);
  // Hercules mode gets colour 0 for the certificate's text, the other modes 11.
  setcolor(ui.graphicsMode == hercules ? 0 : 11);
  drawCentred(80, titleAndName(p));
  drawCentred(120, "Ihre Beförderung wird nun fällig."_cp);
  // Stands between the two texts on purpose: the heading above still shows the old title, the line
  // below reads the new one.
  promote(p);
  drawCentred(160, "Sie dürfen sich ab sofort"_cp);
  drawCentred(200, gs.titleName[gs.titleLevel[p]][p] + "nennen !");
  drawCentred(240, "gez. Vorsitzender der");
  drawCentred(275, "Talvekgenossenschaft zu " + gs.regionName[gs.region[p]]);
  waitForEnter();
  // The palette goes black first so that the change of picture is not seen.
  setPalette(pal::black);
  showFullPicture(fullpic::background);
  setPalette(pal::gameBackground);
  setcolor(ui.textColour);
}

// Every rule is tested in turn against the values the rules before it left,
// so one check can promote several times.
void checkPromotion() {
  const int p = gs.currentPlayer;
  // With title level 1, a score of 200 and enough cash, the player rises to level 2 with 202
  // points, 3 with 205 and 4 with 209, where more than 250 would be needed. That shows three
  // certificates in a row.
  for (int level = 1; level < titleLevels; ++level) {
    if (gs.titleLevel[p] == level && promotionDue(p)) showPromotion();
  }
  // The highest level has no next title, so meeting its rule ends the game instead of calling
  // promote.
  if (gs.titleLevel[p] == titleLevels && promotionDue(p)) showFinalScreen();
}

void showFinalScreen() {
  setGameRunning(false);
  setPalette(pal::black);
  showFullPicture(fullpic::scoreLimit);
  setPalette(pal::endPicture);
  waitAfterEndPicture();
  setcolor(0);
  endProgram({"Programm Ende", ""});
}
