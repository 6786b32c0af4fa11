// The warehouse menu, buying bottles and barrel space, and bottling.
#include <string>

#include "cellar/bottling.h"
#include "cellar/cellar_book.h"
#include "cellar/cellar_screens.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;
constexpr int black = 0;

void showPurchaseRefusal(const std::string& message) {
  fillArea(200, 280, 580, 310, black);
  setcolor(ui.textColour);
  showRefusal(200, 290, message);
}

// Draws one slot of the bottling list. Empty slots get a row as well, so the row number always
// equals the number the player enters.
void drawBottlingRow(int p, int l) {
  const WineLot& lot = gs.cellar[p][l];
  // Lot 1 is at y 50, just below the column header at 40; lot 20 ends up at 221, above the bottle
  // count at 260.
  const auto y = static_cast<int16_t>(41 + 9 * l);
  setcolor(headingColour);
  drawText(50, y, rightAligned(l, 2));
  if (lot.litres == 0) {
    drawText(210, y, "unangemeldet!");
    drawText(342, y, rightAligned(0, 5));
    drawText(420, y, "----");
    drawText(470, y, rightAligned(0, 8));
    return;
  }
  // The range check keeps the table index valid; a lot with another variety value just has no name
  // in its row.
  if (lot.variety >= 1 && lot.variety <= varietyCount)
    drawText(95, y, gs.lotNameTable[lot.variety]);
  // Class names follow the varieties in the same table, class c at entry 7 + c, up to sekt.
  if (lot.qualityClass <= sekt) drawText(210, y, gs.lotNameTable[7 + lot.qualityClass]);
  drawText(342, y, rightAligned(lot.ageMonths, 5));
  if (lot.storageKind == inBarrel) {
    // Barrel lots stand out in the text colour, as only they can be bottled; the heading colour is
    // set again for the litres that follow.
    setcolor(ui.textColour);
    drawText(420, y, " Ja");
    setcolor(headingColour);
  } else {
    drawText(420, y, "Nein");
  }
  drawText(470, y, rightAligned(lot.litres, 8));
}

// The bottling screen's message for a refused lot, if any.
const char* bottlingMessage(BottlingRefusal refusal) {
  switch (refusal) {
    case BottlingRefusal::tooFewBottles:
      return "Zu wenig Flaschen!";
    case BottlingRefusal::notRegistered:
      return "Erst den Wein anmelden!";
    case BottlingRefusal::federweisserTooOld:
      return "Zu spät für den Federweißer!";
    case BottlingRefusal::none:
      break;
  }
  return nullptr;
}

}  // namespace

// Shows the stock and offers the services until "Zurück". Everything is read from gs again in each
// round, so a purchase or a bottling appears in the figures as soon as its screen returns.
MenuAfter showWarehouse() {
  const int p = gs.currentPlayer;
  enum { cellarBook, bottles, storage, bottling, back };
  for (;;) {
    clearWorkArea();
    setPalette(pal::warehouse);
    showPicture(192, 65, pic::warehouse);
    setcolor(headingColour);
    drawText(50, 50, gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p]);
    drawText(60, 210, "Kapital          : " + rightAligned(gs.capital[p], 8) + " DM");
    drawText(60, 225, "Flaschen         : " + rightAligned(gs.bottles[p], 8) + " Stück"_cp);
    drawText(60, 240, "Speicherplatz    : " + rightAligned(gs.storageSpace[p], 8) + " Liter");
    // Counts lots by barrel and registration only; a lot counted here can still be refused for
    // lack of bottles or as a Federweisser that is too old.
    const int n = bottlableLots(p);
    drawText(60, 255,
             "Abfüllbare Weine : "_cp + rightAligned(n, 8) + (n == 1 ? " Wein" : " Weine"));
    setcolor(ui.textColour);
    drawText(380, 210, "Kellerbuch");
    drawText(380, 225, "Flaschen ankaufen");
    drawText(380, 240, "Lagerplatz ankaufen");
    drawText(380, 255, "Weine abfüllen"_cp);
    drawText(380, 270, "Zurück"_cp);
    // The result is the row counted from 0, so the enum above must keep the order of the drawn
    // rows.
    const int chosen = chooseFromMenu(370, 210, 15, 5);
    if (chosen == back) return MenuAfter::stay;
    if (chosen == cellarBook) showCellarBook(p);
    if (chosen == bottles) buyBottles(p);
    if (chosen == storage) buyStorage(p);
    if (chosen == bottling) bottleWine(p);
  }
}

void buyBottles(int p) {
  clearWorkArea();
  setPalette(pal::warehouseBottles);
  showPicture(240, 50, pic::warehouseBottles);
  setcolor(headingColour);
  drawText(60, 210, "Kapital               : " + rightAligned(gs.capital[p], 8) + " DM");
  drawText(60, 225, "Flaschen              : " + rightAligned(gs.bottles[p], 8) + " Stück"_cp);
  drawText(60, 240,
           "Preis für 10 Flaschen : "_cp + rightAligned(gs.bottlePricePer10[p], 8) + " DM");
  setcolor(ui.textColour);
  drawText(380, 210, "Wieviel kaufen? ");
  const int32_t entered = enterNumberWheel(520, 210, 6, 6);
  // One message serves both reasons, because buyBottlesFor does not tell cash and workers apart. A
  // successful purchase shows nothing here; the new stock appears in the warehouse menu.
  if (!buyBottlesFor(p, entered)) showPurchaseRefusal("Zu wenig Geld/Lagerarbeiter!!");
}

void buyStorage(int p) {
  clearWorkArea();
  setPalette(pal::warehouseStorage);
  showPicture(216, 50, pic::warehouseStorage);
  setcolor(headingColour);
  drawText(60, 210, "Kapital          : " + rightAligned(gs.capital[p], 8) + " DM");
  drawText(60, 225, "Speicherplatz    : " + rightAligned(gs.storageSpace[p], 8) + " Liter");
  drawText(60, 240, "Preis pro Liter  : " + rightAligned(gs.storagePricePerLitre[p], 8) + " DM");
  setcolor(ui.textColour);
  drawText(360, 210, "Wieviel kaufen ? ");
  const int32_t litres = enterNumberWheel(520, 210, 6, 6);
  // Cash is the only limit on barrel space. The purchase is all or nothing: an amount the capital
  // does not cover is not reduced to what it would buy.
  if (!buyStorageFor(p, litres)) showPurchaseRefusal("Zu wenig Geld!!!");
}

// Bottles lot after lot until 0 is entered. The list is redrawn after each attempt, so a bottled
// lot reappears with "Nein" and age 0, and the bottle count has dropped by its litres.
void bottleWine(int p) {
  for (;;) {
    clearWorkArea();
    setPalette(pal::warehouseBottling);
    showPicture(310, 230, pic::warehouseBottling);
    setcolor(headingColour);
    drawText(50, 30, "Folgende Weine kann man abfüllen :"_cp);
    setcolor(ui.textColour);
    drawText(50, 40, "Nr   Rebe           Art          Lagerlänge   Faß?     Menge"_cp);
    for (int l = 1; l <= lotSlots; ++l) drawBottlingRow(p, l);
    setcolor(ui.textColour);
    drawText(60, 260, "Flaschenanzahl : " + rightAligned(gs.bottles[p], 7) + " Stück"_cp);
    drawText(60, 300, "Welche Nummer abfüllen ?"_cp);
    const int l = enterLotNumber(260, 300, 6);
    if (l == 0) return;
    // A lot that is not in the barrel starts the screen over; only 0 leaves.
    if (gs.cellar[p][l].storageKind != inBarrel) continue;
    // Asked immediately before bottleLot, which does no checks of its own; the bottle stock may
    // have shrunk in an earlier round.
    const char* message = bottlingMessage(bottlingRefusal(p, l));
    if (message == nullptr) {
      bottleLot(p, l);
      continue;
    }
    // Blanks only the lower left, leaving the list readable behind the message; afterwards the
    // loop starts over.
    fillArea(50, 270, 309, 320, black);
    setcolor(ui.textColour);
    showRefusal(75, 300, utf8ToCp437(message));
  }
}
