// The town hall: the list of wines that can be registered and the class
// dialog of a legal or an illegal registration.
#include <string>

#include "cellar/cellar_book.h"
#include "cellar/cellar_screens.h"
#include "cellar/registration.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;
// The rows stop above the cash line: the eleventh would touch it.
constexpr int visibleRows = 10;

// Draws the list of lots and the three menu items below it. Rows are packed without gaps while the
// first column shows the slot number, and that number is what the player types in later.
void drawRegistrationList(int p) {
  clearWorkArea();
  setPalette(pal::adulteration);
  showPicture(320, 230, pic::registration);
  setcolor(headingColour);
  drawText(50, 70, "Folgende Weine kann man anmelden");
  drawText(50, 90, "Nr   Rebe         Öchsle        Lagerlänge    Menge         Edel?"_cp);
  setcolor(ui.textColour);
  for (int l = 1; l <= lotSlots; ++l) {
    const int row = registrationRow(p, l);
    // Row 9, the last one drawn, stands at y = 105 + 12 * 9 = 213; another would reach 225, just
    // above the cash line at 230. Lots left out here can still be chosen by number, because the
    // entry is checked against the lot and not against the row.
    if (row < 0 || row >= visibleRows) continue;
    const WineLot& lot = gs.cellar[p][l];
    const auto y = static_cast<int16_t>(105 + 12 * row);
    drawText(50, y, rightAligned(l, 2));
    // The variety is an index into the name table, so a number outside the range leaves the name
    // blank.
    if (lot.variety >= 1 && lot.variety <= varietyCount)
      drawText(90, y, gs.lotNameTable[lot.variety]);
    drawText(200, y, rightAligned(lot.oechsle, 3));
    drawText(300, y, rightAligned(lot.ageMonths, 3));
    drawText(400, y, rightAligned(lot.litres, 6));
    drawText(530, y, lot.nobleRot == 1 ? " Ja" : "Nein");
  }
  setcolor(headingColour);
  drawText(50, 230, "Ihr Kapital   : " + rightAligned(gs.capital[p], 10) + " DM");
  setcolor(ui.textColour);
  drawText(60, 245, "Wein legal anmelden");
  drawText(60, 260, "Wein illegal anmelden");
  drawText(60, 275, "Keinen Wein anmelden");
}

// Two overlapping areas are needed: the first covers the fee lines and the question, the second
// the class menu, which starts higher and reaches further right.
void clearDialogAreas() {
  fillArea(50, 255, 500, 315, ui.menuBackColour);
  fillArea(310, 185, 540, 315, ui.menuBackColour);
}

// Asks for the class, shows and takes the fee, and registers the lot when the
// class rules hold.
void runClassDialog(int p, int l, bool legal) {
  const WineLot& lot = gs.cellar[p][l];
  useLightListStyle();
  showLotDetail(p, l);
  const char* classes[10] = {"Tafelwein",   "Qualitätswein b.A.", "Kabinett",          "Spätlese",
                             "Auslese",     "Beerenauslese",      "Tr.-Beerenauslese", "Eiswein",
                             "Federweißer", "Nicht anmelden"};
  setcolor(ui.textColour);
  for (int i = 0; i < 10; ++i)
    drawText(325, static_cast<int16_t>(190 + 13 * i), utf8ToCp437(classes[i]));
  // The menu counts from 0 and the classes from 1, so the order of the names has to follow the
  // class numbers. The tenth item becomes 10, lies above federweisser and skips the registration.
  const int c = chooseFromMenu(318, 190, 13, 10) + 1;
  if (c <= federweisser) {
    clearDialogAreas();
    const int32_t fee = legal ? legalFeePer100(c) : illegalFeePer100(lot);
    setcolor(ui.textColour);
    drawText(70, 260,
             "Anmeldegebühr           : "_cp + rightAligned(fee, legal ? 5 : 4) + " DM/100 Liter");
    const int32_t total = registrationTotal(lot, fee);
    // The cash has to be checked here, before the question, because registerLot takes the total
    // unconditionally.
    if (tooLittleCashForFee(p, total, fee, legal)) {
      clearDialogAreas();
      showRefusal(70, 275, "Sie haben leider nicht genug Bargeld!");
    } else {
      setcolor(headingColour);
      drawText(70, 275,
               "Anmeldegebühr gesamt    : "_cp +
                   (legal ? rightAligned(total, 5) : std::to_string(total)) + " DM");
      setcolor(ui.textColour);
      drawText(70, 302, "Anmelden? ");
      if (askYesNo(170, 180, 295, 15)) {
        // The fee is gone even when this returns false; the second message reports broken class
        // rules, not a cancelled payment.
        const bool registered = registerLot(p, l, c, legal, total);
        clearDialogAreas();
        setcolor(ui.textColour);
        showRefusal(70, 270,
                    registered ? "Ihr Wein wurde angemeldet !"_cp : "Dies ist nicht möglich !"_cp);
      }
    }
  }
  // Reached on every path, also after a refusal or a "no", so that the list style set at the start
  // does not stay on.
  showFullPicture(fullpic::background);
  setPalette(pal::gameBackground);
  restoreNormalStyle();
}

}  // namespace

// Redraws the list after each dialog, so a lot just registered disappears from it, as its class is
// no longer unregistered.
void showRegistrationOffice(int p) {
  enum { legalItem, illegalItem, noneItem };
  for (;;) {
    drawRegistrationList(p);
    const int way = chooseFromMenu(50, 245, 15, 3);
    if (way == noneItem) break;
    fillArea(40, 240, 310, 315, 0);
    setcolor(ui.textColour);
    drawText(80, 245, "Welche Nummer?");
    const int16_t l = enterLotNumber(200, 245, 6);
    if (l < 1) continue;
    // A lot that does not qualify for the chosen way is passed over silently.
    const WineLot& lot = gs.cellar[p][l];
    // A listed lot with adulteration kind 1 or 2 can go either way; kind 0 can go only the legal
    // way, and kind 3 or above only the illegal one.
    if (way == legalItem && mayRegisterLegally(lot)) runClassDialog(p, l, true);
    if (way == illegalItem && mayRegisterIllegally(lot)) runClassDialog(p, l, false);
  }
}
