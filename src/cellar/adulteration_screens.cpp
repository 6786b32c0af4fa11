// The adulteration menu: sugaring and watering the must, blending barrel
// wines.
#include <string>

#include "cellar/adulteration.h"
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

// What the sugaring and the watering screen write differently.
struct MustScreen {
  MustKind kind;
  // Corners of the box blanked before the variety menu appears; its top edge is 200 on both
  // screens.
  int16_t firstFillX1, firstFillX2, firstFillY2;
  std::string noMust;
  // For display only; the amount charged is read from gs by mustChange.
  int32_t costPerPercent;
  std::string prompt;
  std::string alreadyAdulterated;
  // Shown with the question, before anything is booked; resultKind is the wording shown
  // afterwards.
  std::string previewKind;
  int16_t resultX;
  std::string resultKgUnit;
  std::string resultKind;
};

void drawAdulterationBackground() {
  clearWorkArea();
  setPalette(pal::adulteration);
  showPicture(35, 30, pic::adulteration);
}

// Lists the kilograms of each variety. The labels are stored as UTF-8 and converted to code page
// 437 row by row, since drawText gets its umlauts in that encoding.
void showGrapeQuantities(int p) {
  static const char* const labels[varietyCount] = {
      "Riesling       : ", "Müller-Thurgau : ", "Silvaner       : ",
      "Burgunder      : ", "Portugieser    : ", "Trollinger     : "};
  drawText(325, 50, "Traubenmengen in kg");
  for (int v = 1; v <= varietyCount; ++v) {
    // Grapes whose ready flag is not 1 count as 0 kg here, even if gs.grapeKg holds an amount.
    const int32_t kg = gs.grapesReady[v][p] == 1 ? gs.grapeKg[v][p] : 0;
    drawText(325, static_cast<int16_t>(65 + 15 * (v - 1)),
             utf8ToCp437(labels[v - 1]) + std::to_string(kg));
  }
}

void showMustMessage(int16_t fillY2, const std::string& message) {
  fillArea(320, 200, 600, fillY2, black);
  setcolor(ui.textColour);
  showRefusal(320, 210, message);
}

// Runs one treatment from variety menu to result. Every return before adulterateMust leaves gs
// unchanged, so the player can back out at the menu, with 0 % or at the final question.
void adulterateMustScreen(int p, const MustScreen& screen) {
  fillArea(screen.firstFillX1, 200, screen.firstFillX2, screen.firstFillY2, black);
  setcolor(headingColour);
  showGrapeQuantities(p);
  const int v = chooseVariety(60, 210, 15);
  // chooseVariety returns 7 for its "Zurück" row, which is no valid variety index and must not
  // reach gs.
  if (v == 7) return;
  if (!mustAvailable(p, v)) {
    showMustMessage(320, screen.noMust);
    return;
  }
  fillArea(320, 200, 600, 325, black);
  setcolor(headingColour);
  showGrapeQuantities(p);
  drawText(540, 50, "Oechsle°"_cp);
  // Lands on the row of the chosen variety in the quantity list: variety 3 is at y 95 in both, as
  // 50 + 15 * 3 and 65 + 15 * 2.
  drawText(540, static_cast<int16_t>(50 + 15 * v), rightAligned(gs.grapeOechsle[v][p], 3));
  drawText(325, 160, "Kosten pro % : " + std::to_string(screen.costPerPercent) + " DM");
  setcolor(ui.textColour);
  drawText(325, 175, screen.prompt);
  int32_t pct = enterNumberWheel(550, 175, 3, 6);
  // An entry above 100 is lowered, not refused, which keeps pct in the range mustChange is written
  // for.
  if (pct > 100) pct = 100;

  switch (mustDecision(p, v, screen.kind, pct)) {
    // A missing must was already reported before the percentage was asked, so this case needs no
    // message.
    case MustDecision::noMust:
    case MustDecision::nothing:
      return;
    case MustDecision::noMoney:
      showMustMessage(324, "Kein Geld mehr!");
      return;
    case MustDecision::alreadyAdulterated:
      showMustMessage(324, screen.alreadyAdulterated);
      return;
    case MustDecision::ask:
      break;
  }
  // Calculated only for the preview; nothing is booked until the player agrees.
  const MustChange change = mustChange(p, v, screen.kind, pct);
  fillArea(320, 200, 600, 320, black);
  setcolor(headingColour);
  drawText(360, 210, "Traubenmenge : " + std::to_string(change.kg) + " kg");
  drawText(360, 225, "Oechslegrad  : " + std::to_string(change.oechsle));
  drawText(360, 240, screen.previewKind);
  drawText(360, 255, "Wirklich Panschen");
  if (!askYesNo(360, 370, 270, 15)) return;

  adulterateMust(p, v, screen.kind, pct);
  fillArea(320, 200, 600, 320, black);
  setcolor(headingColour);
  const int16_t x = screen.resultX;
  // Read back from gs, so the screen shows the booked values and not the preview.
  drawText(x, 210, "Traubenmenge : " + std::to_string(gs.grapeKg[v][p]) + screen.resultKgUnit);
  drawText(x, 225, "Oechslegrad  : " + std::to_string(gs.grapeOechsle[v][p]));
  drawText(x, 240, "Panschwert   : " + std::to_string(pct) + " %");
  drawText(x, 255, screen.resultKind);
  waitForEnter();
}

// Counts slots that hold any litres, in barrel or bottle alike. It is only a first hurdle for
// blending; barrelPick later tests whether a chosen lot is in the barrel.
int winesInStock(int p) {
  int n = 0;
  for (int l = 1; l <= lotSlots; ++l) n += gs.cellar[p][l].litres > 0 ? 1 : 0;
  return n;
}

void showBlendRefusal(const std::string& message) {
  fillArea(30, 290, 340, 320, ui.menuBackColour);
  setcolor(ui.textColour);
  showRefusal(50, 300, message);
}

// Chooses the two lots, checks them and blends; returns at any refusal.
void chooseAndBlend(int p) {
  fillArea(40, 170, 600, 320, black);
  setcolor(ui.textColour);
  drawText(50, 190, "Bitte den 1. Faß-Wein auswählen !"_cp);
  waitForEnter();
  const int a = chooseBarrelWine(p);
  // 0 stands for backing out as well as for a refused pick, whose message chooseBarrelWine has
  // already shown.
  if (a == 0) return;
  fillArea(30, 240, 450, 325, ui.menuBackColour);
  setcolor(black);
  drawText(50, 300, "Bitte den 2. Faß-Wein auswählen !"_cp);
  waitForEnter();
  const int b = chooseBarrelWine(p);
  if (b == 0) return;
  // Both picks passed barrelPick one by one; this checks them as a pair, which is only possible
  // once both are known.
  switch (blendRefusal(p, a, b)) {
    case BlendRefusal::notRegistered:
      showBlendRefusal("Noch nicht angemeldet!");
      return;
    case BlendRefusal::sameLot:
      showBlendRefusal("Nicht die gleichen Weine!");
      return;
    case BlendRefusal::mixedColours:
      showBlendRefusal("Bitte nur Weißweine oder Rotweine!"_cp);
      return;
    case BlendRefusal::none:
      break;
  }
  // The order of the picks matters: the blend stays in the first lot's slot and the second slot
  // becomes free.
  blendLots(p, a, b);
  const WineLot& blend = gs.cellar[p][a];
  useLightListStyle();
  setcolor(ui.textColour);
  drawText(50, 50, "Neue Werte : ");
  drawText(50, 70, "Lagernummer    : " + std::to_string(a));
  drawText(50, 85, "Oechsle-Grad   : " + std::to_string(blend.oechsle));
  drawText(50, 100, "Lagerlänge     : "_cp + std::to_string(blend.ageMonths));
  drawText(50, 115, "Menge          : " + std::to_string(blend.litres));
  drawText(50, 130, "Panschgrad     : " + std::to_string(blend.adulterationDegree));
  waitForEnter();
}

}  // namespace

// Repeats until "Zurück". Each round redraws the whole menu, because the screens called from it
// paint over the work area. The enum follows the order of the rows, as chooseFromMenu returns the
// row counted from 0.
void showAdulterationMenu(int p) {
  enum { sugar, water, blend, back };
  for (;;) {
    drawAdulterationBackground();
    setcolor(headingColour);
    drawText(50, 210, "Wie möchten Sie den Wein panschen? "_cp);
    setcolor(ui.textColour);
    drawText(70, 225, "Traubenmost anzuckern ");
    drawText(70, 240, "Traubenmost anwässern"_cp);
    drawText(70, 255, "Faß-Weine vermischen"_cp);
    drawText(70, 270, "Zurück"_cp);
    const int chosen = chooseFromMenu(60, 225, 15, 4);
    if (chosen == back) return;
    if (chosen == sugar) sugarMust(p);
    if (chosen == water) waterMust(p);
    if (chosen == blend) {
      // blendRefusal rejects a lot paired with itself, so with fewer than two filled slots no
      // blend could succeed.
      if (winesInStock(p) > 1) {
        blendBarrelWines(p);
      } else {
        fillArea(50, 210, 330, 320, black);
        setcolor(ui.textColour);
        showRefusal(50, 300, "Nicht genug Weine auf Lager!");
      }
    }
  }
}

// Draws no background of its own and works on top of the one the menu has just drawn, unlike
// waterMust. The price is copied from gs on each call, so the screen shows the current one.
void sugarMust(int p) {
  // The two screens spell the empty-must message differently.
  const MustScreen screen = {MustKind::sugar,
                             50,
                             330,
                             320,
                             "Kein Traubenmost mehr !",
                             gs.sugarCostPerPercent,
                             "Um wieviel % Anzuckern ? ",
                             "Traubenmost ist schon gezuckert!",
                             "Panschart    : Angezuckert",
                             360,
                             " kg",
                             "Panschart    : Angezuckert"};
  adulterateMustScreen(p, screen);
}

void waterMust(int p) {
  // Clears the menu texts away first, since the box this screen blanks starts at x 340 and would
  // leave the left half standing.
  drawAdulterationBackground();
  const MustScreen screen = {MustKind::water,
                             340,
                             600,
                             324,
                             "Kein Traubenmost mehr!",
                             gs.waterCostPerPercent,
                             "Um wieviel % Anwässern ? "_cp,
                             "Traubenmost ist schon gepanscht !",
                             "Panschart    : Angewässert"_cp,
                             330,
                             "",
                             "Panschart    : Wasseranreicherung"};
  adulterateMustScreen(p, screen);
}

// Shows the lot list, then one lot in detail, and returns its number only if barrelPick accepts
// it. The light list style stays switched on; blendBarrelWines restores the normal one.
int chooseBarrelWine(int p) {
  useLightListStyle();
  drawLotList(p);
  setcolor(ui.textColour);
  drawText(50, 300, "Nähere Informationen"_cp);
  drawText(50, 315, "zurück"_cp);
  // Row 0 is "Nähere Informationen", the way to picking a lot; the other row leaves.
  if (chooseFromMenu(40, 300, 15, 2) != 0) return 0;
  fillArea(30, 290, 250, 325, ui.menuBackColour);
  drawText(50, 310, "Welche Nummer?");
  const int l = enterLotNumber(190, 310, 6);
  if (l == 0) return 0;
  drawScreenFrame();
  showLotDetail(p, l);
  setcolor(ui.textColour);
  drawText(50, 250, "Diesen Wein vermischen?");
  // The question comes before the check, so a "no" also ends as notPossible or adulterated and
  // gets the matching message. An empty slot can be viewed too, but its 0 litres keep it from
  // being picked.
  const BarrelPick pick = barrelPick(p, l, askYesNo(340, 350, 250, 15));
  if (pick == BarrelPick::ok) return l;
  fillArea(30, 300, 250, 320, ui.menuBackColour);
  setcolor(ui.textColour);
  showRefusal(50, 310,
              pick == BarrelPick::adulterated ? "Nicht möglich - Weine sind Verpanscht!"_cp
                                              : "Das geht leider nicht!"_cp);
  return 0;
}

// chooseAndBlend can return at many points, so the background and style are restored here, once
// for all of them.
void blendBarrelWines(int p) {
  chooseAndBlend(p);
  showFullPicture(fullpic::background);
  restoreNormalStyle();
}
