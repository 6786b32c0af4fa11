/*
 * Takes one competition from the invitation to the result table; the state and the federal run
 * share this path and differ only in a flag. Each human player is invited and may pick a lot, the
 * slots above gs.playerCount may enter an invented wine, and then the entries are presented,
 * scored and listed. The lot numbers travel in one CompetitionEntries, where 0 means that a slot
 * does not take part. Scoring has to come before the results, which read gs.competitionPoints and
 * also raise the quality points of the entered lots.
 */
#include <string>

#include "cellar/cellar_book.h"
#include "cellar/cellar_screens.h"
#include "events/competitions.h"
#include "events/events_screens.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

// Decides whether the player gets to choose at all; beyond zero or not zero, the number has no
// effect.
int countEligible(int p, bool federal) {
  int count = 0;
  for (int l = 1; l <= lotSlots; ++l) count += isEligible(gs.cellar[p][l], federal) ? 1 : 0;
  return count;
}

// Undoes the competition palette and the menu colours that chooseCompetitionWine sets, so that
// later screens draw with text colour 15 on background 0 again.
void restoreGameScreen() {
  showFullPicture(fullpic::background);
  setPalette(pal::gameBackground);
  setcolor(15);
  ui.textColour = 15;
  ui.menuBackColour = 0;
}

void askAnotherWine() {
  fillArea(45, 285, 340, 316, ui.menuBackColour);
  setcolor(1);
  drawText(50, 310, "Bitte einen anderen Wein auswählen !"_cp);
  waitForEnter();
}

void refuseAdulteratedWine() {
  drawScreenFrame();
  setcolor(1);
  drawCentred(175, "Toller Wein . . .");
  drawCentred(195, "aber leider Verpanscht!");
  waitForEnter();
}

// Up to ten characters of a name, then a full stop.
std::string shortName(const std::string& name) { return name.substr(0, 10) + "."; }

void holdCompetition(bool federal) {
  CompetitionEntries entries;
  for (int p = 1; p <= gs.playerCount; ++p) {
    gs.currentPlayer = static_cast<int16_t>(p);
    const int eligible = countEligible(p, federal);
    announceCompetition(p, federal, eligible);
    if (eligible > 0) entries.lot[p] = chooseCompetitionWine(p, federal);
  }
  for (int p = gs.playerCount + 1; p <= playerSlots; ++p) {
    // An invented wine is written to lot 1 of its slot, so the entry is always lot number 1.
    entries.lot[p] = inventComputerEntry(p, federal) ? 1 : 0;
  }
  // The entries are presented before the results add to their quality points, so the players see
  // each wine as it was entered.
  presentEntries(entries);
  scoreCompetition(entries, federal);
  showCompetitionResults(entries);
  gs.currentPlayer = 1;
}

}  // namespace

void announceCompetition(int p, bool federal, int eligibleLots) {
  clearWorkArea();
  setPalette(pal::competition);
  showPicture(400, 120, pic::competition);
  setcolor(1);
  drawText(50, 50, titleAndName(p));
  drawText(50, 70, "Wählen Sie nun bitte einen Wein"_cp);
  drawText(50, 90, federal ? "Für den BUNDESWETTBEWERB des"_cp : "FÜR DEN LANDESWETTBEWERB des"_cp);
  drawText(50, 110, "Jahres " + std::to_string(gs.year) + " aus." + " Dieser");
  drawText(50, 130, "Wein muß ein Prädikatswein sein !"_cp);
  drawText(50, 150,
           federal ? "Der Wein muß in den letzten "_cp : "Der Wein muß im letzten Jahr"_cp);
  drawText(50, 170, federal ? "Jahren gekeltert worden sein" : "gekeltert worden sein !");
  if (federal) drawText(50, 190, "und einen Preis haben !");
  waitForEnter();
  // With a lot to offer, chooseCompetitionWine takes over the screen. Otherwise the refusal goes
  // below the text, 20 lower in the federal case, where the line about the prize already stands at
  // 190.
  if (eligibleLots > 0) return;
  setcolor(1);
  if (federal) {
    drawText(50, 210, "Sie haben laut Kellerbuch ");
    drawText(50, 230, "leider keinen Prädikatswein !"_cp);
  } else {
    drawText(50, 190, "Sie haben laut Kellerbuch dieses ");
    drawText(50, 210, "Jahr leider keinen Prädikatswein!"_cp);
  }
  waitForEnter();
}

// Repeats the list and the detail view until a lot is accepted or 0 is entered, and returns the
// lot number or 0 for no entry. Declining a lot, an adulterated lot and an ineligible one all lead
// back to the list.
int chooseCompetitionWine(int p, bool federal) {
  int chosen = 0;
  for (;;) {
    drawScreenFrame();
    ui.textColour = 0;
    ui.menuBackColour = 8;
    drawLotList(p);
    drawText(100, 310, "Welche Nummer ?");
    const int n = enterLotNumber(230, 310, 6);
    if (n == 0) break;
    drawScreenFrame();
    showLotDetail(p, n);
    setcolor(1);
    drawText(100, 290, "Diesen Wein vorstellen ? ");
    const bool yes = askYesNo(140, 150, 300, 10);
    const WineLot& lot = gs.cellar[p][n];
    // Tested before isEligible, which turns down adulterated lots as well; in the other order the
    // player would only be asked for another wine and never see this refusal.
    if (yes && isAdulteratedEntry(lot)) {
      refuseAdulteratedWine();
    } else if (yes && isEligible(lot, federal)) {
      chosen = n;
      break;
    }
    askAnotherWine();
  }
  restoreGameScreen();
  return chosen;
}

void presentEntries(const CompetitionEntries& entries) {
  for (int p = 1; p <= playerSlots; ++p) {
    if (entries.lot[p] == 0) continue;
    clearWorkArea();
    // The colour is changed only for the detail view and put back, because showCompetitionResults
    // draws its columns in ui.textColour.
    const int colour = ui.textColour;
    ui.textColour = 1;
    showLotDetail(p, entries.lot[p]);
    ui.textColour = colour;
    setcolor(1);
    drawText(50, 300, gs.playerName[p] + " dies ist nun Ihr vorgestellter Wein.");
    waitForEnter();
  }
  clearWorkArea();
}

// Must run once per competition, after scoreCompetition: drawing a column also changes the entered
// lot.
void showCompetitionResults(const CompetitionEntries& entries) {
  setPalette(pal::competitionResults);
  showPicture(230, 190, pic::competitionResults);
  setcolor(1);
  drawText(50, 50, "Die Ergebnisse : ");
  for (int p = 1; p <= playerSlots; ++p) {
    // Each slot has a column 100 wide: slot 1 starts at 150, slot 3 at 350. The values below use
    // the same formula.
    drawText(static_cast<int16_t>(150 + 100 * (p - 1)), 70, gs.playerName[p]);
  }
  const char* labels[6] = {"Qualität  : ", "Art       : ", "Rebsorte  : ",
                           "Menge     : ", "Oechsle   : ", "Punkte    : "};
  const int16_t rows[6] = {95, 110, 125, 140, 155, 170};
  for (int i = 0; i < 6; ++i) drawText(50, rows[i], utf8ToCp437(labels[i]));
  setcolor(ui.textColour);
  for (int p = 1; p <= playerSlots; ++p) {
    const auto x = static_cast<int16_t>(150 + 100 * (p - 1));
    if (entries.lot[p] == 0) {
      for (const int16_t y : rows) drawText(x, y, "------");
      continue;
    }
    WineLot& lot = gs.cellar[p][entries.lot[p]];
    // A third of the points, rounded down, goes to the wine for good: 50 points add 16. The sum is
    // held within a byte, so 245 + 16 is stored as 255.
    lot.qualityPoints = clampTo<uint8_t>(lot.qualityPoints + gs.competitionPoints[p] / 3);
    drawText(x, rows[0], rightAligned(lot.qualityPoints, 4));
    // One table holds both kinds of name: a variety is read at its own number, a quality class 7
    // places further on, so class 2 is at index 9.
    drawText(x, rows[1], shortName(gs.lotNameTable[7 + lot.qualityClass]));
    drawText(x, rows[2], shortName(gs.lotNameTable[lot.variety]));
    drawText(x, rows[3], rightAligned(lot.litres, 4));
    drawText(x, rows[4], rightAligned(lot.oechsle, 4));
    drawText(x, rows[5], rightAligned(gs.competitionPoints[p], 4));
  }
  waitForEnter();
}

void runStateCompetition() { holdCompetition(false); }
void runFederalCompetition() { holdCompetition(true); }
