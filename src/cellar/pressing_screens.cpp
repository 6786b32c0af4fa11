// The winery menu, the press and Sekt making.
#include <string>

#include "cellar/cellar_screens.h"
#include "cellar/pressing.h"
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

void drawPressScreen(int p) {
  static const char* const labels[varietyCount] = {
      "Riesling     : ", "M.-Thurgau   : ", "Silvaner     : ",
      "Burgunder    : ", "Portugieser  : ", "Trollinger   : "};
  clearWorkArea();
  setPalette(pal::sekt);
  showPicture(248, 30, pic::sekt);
  setcolor(headingColour);
  for (int v = 1; v <= varietyCount; ++v) {
    const int32_t kg = gs.grapesReady[v][p] == 1 ? gs.grapeKg[v][p] : 0;
    drawText(60, static_cast<int16_t>(210 + 15 * (v - 1)),
             labels[v - 1] + rightAligned(kg, 8) + " kg");
  }
  drawText(60, 300, "Speicherplatz: " + rightAligned(gs.storageSpace[p], 8) + " Liter");
}

// Clears the right half of the press screen for a message or question.
void clearPressPanel() { fillArea(340, 200, 600, 320, black); }

void showPressRefusal(const std::string& message) {
  clearPressPanel();
  setcolor(ui.textColour);
  showRefusal(360, 210, message);
}

// "Maximum keltern?" for a must that does not fit; true for "Ja". The
// panel is cleared first so that the question does not stand on the variety
// menu.
bool askPressMaximum() {
  clearPressPanel();
  setcolor(headingColour);
  drawText(360, 210, "Maximum keltern?");
  return askYesNo(360, 370, 220, 15);
}

// The Sekt question for a lot that qualifies.
void offerSekt(int p, int l) {
  drawScreenFrame();
  showLotDetail(p, l);
  const int32_t cost = sektCost(p, l);
  setcolor(ui.textColour);
  drawText(50, 250, "Kosten pro 100 Liter : " + std::to_string(gs.sektCostPer100) + " DM");
  drawText(50, 265, "Kosten gesamt        : " + std::to_string(cost) + " DM");
  drawText(50, 290, "Sekt herstellen? ");
  if (!askYesNo(90, 100, 305, 15)) return;
  if (makeSektOf(p, l)) return;
  fillArea(40, 280, 300, 330, ui.menuBackColour);
  setcolor(ui.textColour);
  showRefusal(50, 290, "Zu wenig Geld !!");
}

}  // namespace

MenuAfter showWineryMenu() {
  const int p = gs.currentPlayer;
  enum { wine, sparkling, adulterate, cellarBook, back };
  for (;;) {
    clearWorkArea();
    setPalette(pal::winery);
    showPicture(176, 50, pic::winery);
    setcolor(headingColour);
    drawText(150, 220, "Was möchten Sie gerne keltern?"_cp);
    setcolor(ui.textColour);
    drawText(200, 240, "Wein");
    drawText(200, 255, "Sekt");
    drawText(200, 270, "Wein verpanschen");
    drawText(200, 285, "Kellerbuch");
    drawText(200, 300, "Zurück"_cp);
    const int chosen = chooseFromMenu(190, 240, 15, 5);
    if (chosen == back) return MenuAfter::stay;
    if (chosen == wine) pressGrapes(p);
    if (chosen == sparkling) makeSekt(p);
    if (chosen == adulterate) showAdulterationMenu(p);
    if (chosen == cellarBook) showCellarBook(p);
  }
}

void pressGrapes(int p) {
  for (;;) {
    drawPressScreen(p);
    const int v = chooseVariety(360, 210, 15);
    if (v == 7) return;
    // Where both apply, only the first message is shown.
    const PressRefusal refusal = pressRefusal(p, v);
    if (refusal == PressRefusal::noGrapes) {
      showPressRefusal("Keine Trauben vorhanden!");
      continue;
    }
    if (refusal == PressRefusal::cellarFull) {
      showPressRefusal("Lager ist voll!");
      continue;
    }
    int32_t amount = drawMustLitres(p, v);
    if (amount > gs.storageSpace[p]) {
      if (gs.storageSpace[p] <= 0) continue;  // no free capacity at all: no question
      if (!askPressMaximum()) continue;
      amount = gs.storageSpace[p];
    }
    pressMust(p, v, amount);
    clearPressPanel();
    setcolor(headingColour);
    drawText(360, 210, "Gekelterte Menge :");
    drawText(360, 225, std::to_string(amount) + " Liter");
    waitForEnter();
  }
}

void makeSekt(int p) {
  for (;;) {
    useLightListStyle();
    drawLotList(p);
    setcolor(ui.textColour);
    drawText(100, 305, "Sekt herstellen");
    drawText(100, 320, "Zurück"_cp);
    if (chooseFromMenu(90, 305, 15, 2) != 0) break;
    fillArea(80, 300, 300, 330, ui.menuBackColour);
    setcolor(ui.textColour);
    drawText(100, 310, "Welche Nummer ?");
    const int l = enterLotNumber(240, 310, 6);
    // A lot that does not qualify is silently not offered.
    if (sektOffered(p, l)) offerSekt(p, l);
  }
  setPalette(pal::black);
  showFullPicture(fullpic::background);
  setPalette(pal::gameBackground);
  restoreNormalStyle();
}
