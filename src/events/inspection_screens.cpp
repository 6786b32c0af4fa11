/*
 * Leads the current player through a wine inspection: summons, optional coffee with a bribe, the
 * check of the cellar and the farewell. The one value handed on is the first lot to inspect, which
 * askBribe derives from the money given. Cash and cellar change along the way, in askBribe and
 * through inspectLot.
 */
#include <string>

#include "events/events_screens.h"
#include "events/inspection.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

bool askYesNoAt(int16_t y, int16_t spacing) { return askYesNo(310, 320, y, spacing); }

void showFine(int l, int32_t fine, bool tafelwein) {
  setcolor(ui.textColour);
  drawText(130, 220, "Sie haben gepanscht!");
  drawText(130, 230, "Ihre Strafe beläuft sich auf :"_cp);
  setcolor(0);
  // Text is drawn over what is already there, so solid blocks in colour 0 first wipe the fine of
  // an earlier lot. The two blocks in the lot number line below do the same for the number.
  drawText(130, 240, std::string(23, '\xDB'));
  setcolor(ui.textColour);
  drawText(130, 240, rightAligned(fine, 8) + " DM");
  setcolor(0);
  drawText(130, 260, "Lagernummer \xDB\xDB wird beschlagnahmt !");
  setcolor(ui.textColour);
  // A Tafelwein's number stands without leading blank.
  const std::string number = tafelwein ? std::to_string(l) : rightAligned(l, 2);
  drawText(130, 260, "Lagernummer " + number + " wird beschlagnahmt !");
  waitForEnter();
}

}  // namespace

// Ends with the question only; runWineInspection reads the answer, just below the last line.
void showSummons() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::inspectorSummons);
  showPicture(256, 60, pic::inspectorSummons);
  setcolor(1);
  drawCentred(190, titleAndName(p) + ",");
  drawCentred(200, "Laut dem Gesetzbuch sind Sie nun");
  drawCentred(210, "verpflichtet, Ihr Kellerbuch durch");
  drawCentred(220, "einen staatlichen Weininspekteur");
  drawCentred(230, "Überprüfen zu lassen."_cp);
  setcolor(ui.textColour);
  drawCentred(250, "Möchten Sie den Weininspekteur vor"_cp);
  drawCentred(260, "der Prüfung zu einer Tasse "_cp);
  drawCentred(270, "Kaffee einladen?");
}

// The coffee and the bribe; returns the first lot to inspect.
int askBribe() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::jobCentre);
  showPicture(224, 60, pic::inspectorCoffee);
  setcolor(1);
  drawCentred(190, titleAndName(p) + ",");
  drawCentred(200, "Sie führen den Herrn nun in einen"_cp);
  drawCentred(210, "kleinen Nebenraum. Dort erwartet Sie");
  drawCentred(220, "schon das Hausmädchen, welches eilig"_cp);
  drawCentred(230, "den Kaffee serviert :");
  drawCentred(240, "Der Weininspekteur interessiert sich");
  drawCentred(250, "sehr für Ihr Vermögen. Sie erzählen"_cp);
  drawCentred(260, "ihm, daß Sie DM "_cp + std::to_string(gs.capital[p]));
  drawCentred(270, "besitzen und ihm gerne einen Teil");
  drawCentred(280, "davon abgeben würden."_cp);
  setcolor(ui.textColour);
  drawCentred(290, "Er fragt Sie nach seinem Anteil :");
  drawText(200, 300, "Wieviel? ");
  // The limit depends on the cash before payment: with 5000 DM at most 15000 can be given, which
  // leaves -10000.
  const int32_t bribe = boundedBribe(gs.capital[p], enterNumberWheel(290, 300, 7, 6));
  gs.capital[p] -= bribe;
  // Without a bribe no price is drawn, so the random sequence stays untouched. A bribe below the
  // price of one lot is still paid, but the inspection starts at lot 1 all the same.
  if (bribe == 0) return 1;
  return firstLotAfterBribe(bribe, drawPricePerLot(gs.titleLevel[p]));
}

void inspectCellar(int firstLot) {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::jobCentre);
  showPicture(120, 50, pic::inspectorAtWork);
  fillArea(50, 180, 580, 318, 0);
  setcolor(1);
  drawText(130, 190, "Es wird nun geprüft :"_cp);
  drawText(130, 200, "Lagernummer : ");
  for (int l = firstLot; l <= lotSlots; ++l) {
    // Wipes the previous lot number, which would otherwise show through the new one.
    fillArea(220, 200, 270, 220, 0);
    setcolor(ui.textColour);
    drawText(230, 200, rightAligned(l, 2));
    // Gives the player time to read each number; a full pass over 20 lots takes at least 8
    // seconds.
    pauseFor(400);
    const bool isTafelwein = gs.cellar[p][l].qualityClass == tafelwein;
    const int32_t fine = inspectLot(p, l);
    // Zero can stand for a passed lot because inspectionFine replaces a calculated fine of 0 by an
    // amount based on the title level.
    if (fine != 0) showFine(l, fine, isTafelwein);
  }
  fillArea(170, 65, 200, 85, 0);
}

// Sets no palette of its own: on every way through runWineInspection, askBribe or inspectCellar
// has already set pal::jobCentre.
void showFarewell() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  showPicture(120, 50, pic::inspectorLeaving);
  setcolor(1);
  drawCentred(190, titleAndName(p));
  drawCentred(200, "Die nächste Weinprüfung kommt gewiß !"_cp);
  drawCentred(210, "Bis demnächst! "_cp);
  waitForEnter();
}

void runWineInspection() {
  showSummons();
  int firstLot = 1;
  // Declining the coffee keeps the first lot at 1, so the whole cellar is inspected.
  if (askYesNoAt(290, 10)) firstLot = askBribe();
  // With the first lot at 20 the inspector leaves without looking.
  if (firstLot < lotSlots) inspectCellar(firstLot);
  showFarewell();
}
