// The screens every cellar screen shares: the variety menu, the lot list,
// the lot detail and the cellar book itself.
#include <string>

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

// Varieties occupy entries 1 to varietyCount of the name table. A value outside, such as the 0 of
// a cleared slot, gives an empty text instead of a wrong entry.
std::string varietyName(const WineLot& lot) {
  if (lot.variety < 1 || lot.variety > varietyCount) return "";
  return gs.lotNameTable[lot.variety];
}

// Colour w is entry 17 + w of the name table, storage kind k entry 19 + k.
std::string colourName(const WineLot& lot) {
  // Unknown colours are stopped here, because the offset would otherwise reach names belonging to
  // something else.
  if (lot.colour != whiteWine && lot.colour != redWine) return "";
  return gs.lotNameTable[17 + lot.colour];
}

std::string storageName(const WineLot& lot) {
  if (lot.storageKind != inBottle && lot.storageKind != inBarrel) return "";
  return gs.lotNameTable[19 + lot.storageKind];
}

// Short form for the list column; storageName gives the full name for the detail screen.
std::string barrelMark(const WineLot& lot) {
  if (lot.storageKind == inBottle) return "Nein";
  if (lot.storageKind == inBarrel) return "  Ja";
  return "----";
}

// Maps the harvest kind to its label; an unknown value leaves the line blank.
std::string harvestKindName(uint8_t kind) {
  switch (kind) {
    case harvestRipe:
      return "Reif";
    case harvestOverripe:
      return "Überreif"_cp;
    case harvestBoth:
      return "Reif/Überreif"_cp;
    default:
      return "";
  }
}

// Lets the player look at one lot over the list. It leaves the detail on the screen, and
// showCellarBook redraws the list in its next round.
void askForLotDetail(int p) {
  fillArea(35, 300, 230, 330, ui.menuBackColour);
  setcolor(ui.textColour);
  drawText(60, 310, "Welche Nummer?");
  const int16_t number = enterLotNumber(200, 310, 6);
  if (number == 0) return;
  drawScreenFrame();
  showLotDetail(p, number);
  waitForEnter();
}

}  // namespace

// Classes start at entry 7, so class 0 has a name too; only values above sekt are outside.
std::string lotClassName(const WineLot& lot) {
  if (lot.qualityClass > sekt) return "";
  return gs.lotNameTable[7 + lot.qualityClass];
}

// Draws the varieties at rows 0 to 5 and "Zurück" at row 6, all s apart. With y 210 and s 15 the
// last row is at 300.
int chooseVariety(int16_t x, int16_t y, int16_t s) {
  fillArea(static_cast<int16_t>(x - 10), y, static_cast<int16_t>(x + 100),
           static_cast<int16_t>(y + 6 * s), 0);
  setcolor(ui.textColour);
  for (int v = 1; v <= varietyCount; ++v)
    drawText(x, static_cast<int16_t>(y + (v - 1) * s), gs.lotNameTable[v]);
  drawText(x, static_cast<int16_t>(y + 6 * s), "Zurück    "_cp);
  setMenuCursor(static_cast<int16_t>(x - 10), y, s, 7);
  // Menu rows count from 0 and varieties from 1, so the first row gives 1 and "Zurück" gives 7.
  return chooseMenuItem() + 1;
}

void drawLotList(int p) {
  setcolor(ui.textColour);
  drawText(20, 20, "Nr.  Rebe           Weinart       Lagerlänge  Faß?     Preis     Menge"_cp);
  for (int l = 1; l <= lotSlots; ++l) {
    const WineLot& lot = gs.cellar[p][l];
    // Rows run from y 42 for lot 1 to 270 for lot 20, leaving the space from 300 down for the
    // callers' menus.
    const auto y = static_cast<int16_t>(30 + 12 * l);
    drawText(20, y, rightAligned(l, 2));
    drawText(65, y, varietyName(lot));
    // Cut to 13 characters so that a long class name stays clear of the age column.
    drawText(180, y, lotClassName(lot).substr(0, 13));
    // A non-zero sparkling age replaces the still-wine age; ageCellar advances only one of the two
    // in a month, depending on lot.sparkling.
    drawText(312, y,
             rightAligned(lot.sparklingAgeMonths != 0 ? lot.sparklingAgeMonths : lot.ageMonths, 4));
    drawText(390, y, barrelMark(lot));
    drawText(460, y, rightAligned(lot.priceHome, 5));
    drawText(530, y, rightAligned(lot.litres, 6));
  }
}

void showLotDetail(int p, int l) {
  const WineLot& lot = gs.cellar[p][l];
  setcolor(ui.textColour);
  drawText(50, 50, "Lagernummer       : " + std::to_string(l));
  // An empty slot has no attributes worth showing, so only its number and a note appear.
  if (lot.litres == 0) {
    drawText(50, 150, "Noch kein Eintrag!");
    return;
  }
  const int age = lot.sparkling == 1 ? lot.sparklingAgeMonths : lot.ageMonths;
  const std::string lines[] = {
      "Rebsorte          : " + varietyName(lot),
      "Weinart           : " + lotClassName(lot),
      "Weinsorte         : " + colourName(lot),
      "Lagerlänge        : "_cp + std::to_string(age) + (age == 1 ? " Monat" : " Monate"),
      "Lagerart          : " + storageName(lot),
      "Qualitätspunkte   : "_cp + std::to_string(lot.qualityPoints),
      "vorhandene Menge  : " + std::to_string(lot.litres) + " Liter",
      "aktueller Preis   : " + std::to_string(lot.priceHome) + " DM/L.",
      "Ehem. Oechsle-Grad: " + std::to_string(lot.oechsle),
      "Kohlensäurezusatz : "_cp + (lot.sparkling == 1 ? "Ja" : "Nein"),
      "Wie gelesen? " + harvestKindName(lot.harvestKind),
      "Edelfäulnis? "_cp + (lot.nobleRot == 1 ? "Ja" : "Nein"),
  };
  int16_t y = 65;
  // The twelve lines run from y 65 to 230, which leaves y 250 free for the question
  // chooseBarrelWine adds below.
  for (const std::string& line : lines) {
    drawText(50, y, line);
    y = static_cast<int16_t>(y + 15);
  }
}

// Alternates between the list and single lots until the player leaves. The style is set again in
// each round, since the detail view draws a new frame over the list.
void showCellarBook(int p) {
  for (;;) {
    useLightListStyle();
    drawLotList(p);
    drawText(60, 310, "Nähere Informationen"_cp);
    drawText(60, 320, "Zurueck");
    setMenuCursor(50, 310, 10, 2);
    // Only row 0 opens a lot; any other result ends the loop.
    if (chooseMenuItem() != 0) break;
    askForLotDetail(p);
  }
  // The list covered the normal screen, so background and style must both be put back before the
  // caller draws again.
  showFullPicture(fullpic::background);
  restoreNormalStyle();
}
