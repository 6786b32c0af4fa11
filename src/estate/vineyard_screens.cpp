// The vineyard screens: the six season boxes with the menu, planting and the
// overview of all varieties.
#include <string>

#include "cellar/cellar_screens.h"
#include "estate/estate_screens.h"
#include "estate/vineyard.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

// Looks at the current player, so callers that work with a slot p rely on p being that player. The
// first test that fits decides, which makes their order matter. 0 means no vines, and the callers
// then show dashes in place of a picture.
int16_t chooseVineyardPicture(int v) {
  const int p = gs.currentPlayer;
  if (gs.vineCount[v][p] == 0) return 0;
  // The red varieties' picture follows the white ones'.
  const auto forVariety = [v](int16_t white) {
    return static_cast<int16_t>(white + (v >= burgunder ? 1 : 0));
  };
  const int32_t kg = gs.grapeKg[v][p];
  const int ripe = gs.ripePct[v][p];
  const int overripe = gs.overripePct[v][p];
  if (gs.month < 4) return pic::vineyardBare;
  // Must come before the ripeness tests: from August on, grapesReady of 1 shows bare vines even if
  // ripe or overripe grapes are on record.
  if (gs.grapesReady[v][p] == 1 && kg > 0 && gs.month > 7) return pic::vineyardBare;
  // Above the test for 0 kg, because vines bud in April and May whether or not any grapes are
  // recorded.
  if (gs.month == 4 || gs.month == 5) return pic::vineyardBudding;
  if (kg == 0) return pic::vineyardBare;
  if (gs.month == 6) return forVariety(pic::vineyardYoungGrapes);
  if (gs.month == 12) return forVariety(pic::vineyardFrozen);
  if (overripe > 50) return forVariety(pic::vineyardOverripe);
  if (ripe > 49) {
    // With ripe at 60, overripe up to 30 still counts as ripe and 31 or more as partly overripe;
    // the test above has already taken what is over 50.
    return forVariety(overripe <= ripe / 2 ? pic::vineyardRipe : pic::vineyardPartlyOverripe);
  }
  return forVariety(pic::vineyardYoungGrapes);
}

namespace {

constexpr int headingColour = 1;
constexpr int whiteGrapeColour = 1;
constexpr int redGrapeColour = 8;

int varietyColour(int v) { return v <= silvaner ? whiteGrapeColour : redGrapeColour; }

void drawSeasonBoxes() {
  // The boxes stand in two rows of three: k of 1 to 3 gives x 65, 265 and 465 at y 70, and 4 to 6
  // the same x at y 145.
  const auto boxX = [](int k) { return static_cast<int16_t>(65 + 200 * ((k - 1) % 3)); };
  const auto boxY = [](int k) { return static_cast<int16_t>(k <= 3 ? 70 : 145); };
  for (int k = 1; k <= varietyCount; ++k) {
    const int16_t x = boxX(k);
    const int16_t y = boxY(k);
    setcolor(ui.textColour);
    // rectangle gets its x through scaleX, whereas drawText and showPicture are given the layout's
    // own x; mixing the two up would shift the frame against its content.
    rectangle(scaleX(static_cast<int16_t>(x + 5)), y + 1, scaleX(static_cast<int16_t>(x + 109)),
              y + 69);
    setcolor(headingColour);
    drawText(static_cast<int16_t>(x + 20), static_cast<int16_t>(y + 30), "---------");
  }
  // A second pass, so that pictures are drawn over the dashes; a variety without vines keeps them
  // as its sign of being empty.
  for (int k = 1; k <= varietyCount; ++k) {
    const int16_t picture = chooseVineyardPicture(k);
    if (picture > 0) showPicture(static_cast<int16_t>(boxX(k) + 4), boxY(k), picture);
  }
}

void drawVineyard(int p) {
  clearWorkArea();
  setPalette(pal::vineyard);
  setcolor(headingColour);
  drawText(50, 35, gs.weatherText[gs.weather[gs.region[p]]]);
  drawSeasonBoxes();
  setcolor(whiteGrapeColour);
  drawText(90, 57, "Riesling");
  drawText(280, 57, "M.-Thurgau");
  drawText(493, 57, "Silvaner");
  setcolor(redGrapeColour);
  drawText(90, 225, "Burgunder");
  drawText(280, 225, "Portugies.");
  drawText(480, 225, "Trollinger");
  setcolor(headingColour);
  drawText(50, 245, "Ihr Kapital in DM    : " + std::to_string(gs.capital[p]));
  drawText(50, 260, "Weinbergzustand in % : " + std::to_string(gs.vineyardCondition[p]));
  drawText(50, 275, "Monat                : " + gs.monthName[gs.month]);
  setcolor(ui.textColour);
  drawText(400, 245, "Rebsorten-Info        ");
  drawText(400, 260, "Rebsorte lesen (Ernte)");
  drawText(400, 275, "Rebsorte anpflanzen   ");
  drawText(400, 290, "Zurück                "_cp);
}

// Clears the cash lines and the menu, y 240 to 300, and resets font and alignment because x is a
// left edge that the caller fits to the message. Answers stay, so showVineyard draws its screen
// again.
MenuAfter refuseOutOfSeason(const std::string& message, int16_t x) {
  fillArea(50, 240, 580, 300, 0);
  settextstyle(0, 0, 1);
  settextjustify(leftText, topText);
  setcolor(ui.textColour);
  showRefusal(x, 245, message);
  return MenuAfter::stay;
}

// How a pass of the planting screen ends: refused for the cash, done
// without a purchase, or with vines planted (the screen is shown again).
enum PlantingPass { passRefused, passDone, passPlanted };

// One round of the planting screen: draw, ask, buy. The result steers the loop in plantVines,
// which repeats it only for passPlanted.
PlantingPass plantingPass(int p, int v) {
  clearWorkArea();
  setPalette(pal::vineyard);
  // showVineyard already refuses planting after March; this keeps the rule for any other caller of
  // plantVines.
  if (gs.month >= 4) return passDone;
  const int16_t picture = chooseVineyardPicture(v);
  if (picture > 0) {
    showPicture(259, 70, picture);
  } else {
    setcolor(ui.textColour);
    rectangle(scaleX(255), 70, scaleX(355), 129);
    setcolor(headingColour);
    drawText(275, 100, "---------");
  }
  setcolor(headingColour);
  drawText(275, 60, gs.lotNameTable[v]);
  const int32_t planted = plantedVines(p);
  // Checked before the number is asked for, so buyVines is reached only with free land. A purchase
  // that fills the land ends here on the next pass.
  if (allPlanted(p)) {
    setcolor(ui.textColour);
    showRefusal(256, 200, "Alles bepflanzt!");
    return passDone;
  }
  setcolor(headingColour);
  drawText(50, 145, "Ihr Landbesitz  : " + rightAligned(gs.landOwned[p], 8) + " ha");
  drawText(50, 160, "Rebenanzahl     : " + rightAligned(planted, 8) + " Reben");
  drawText(50, 175, "Ihr Kapital     : " + rightAligned(gs.capital[p], 8) + " DM");
  drawText(50, 195, "Rebenart");
  drawText(250, 195, "Anzahl");
  drawText(400, 195, "Preis pro Rebe");
  for (int w = 1; w <= varietyCount; ++w) {
    const auto y = static_cast<int16_t>(205 + 13 * w);
    setcolor(varietyColour(w));
    drawText(50, y, gs.lotNameTable[w]);
    drawText(230, y, rightAligned(gs.vineCount[w][p], 8));
    drawText(420, y, rightAligned(gs.vinePrice[w][gs.region[p]], 8) + " DM");
  }
  setcolor(headingColour);
  const int underline = 213 + 13 * v;
  line(scaleX(50), underline, scaleX(506), underline);
  drawText(50, 305, "Wieviel kaufen ?");
  setcolor(ui.textColour);
  const int32_t entered = enterNumberWheel(190, 305, 4, 6);
  const VinePurchase purchase = buyVines(p, v, entered);
  if (purchase.tooLittleMoney) {
    fillArea(45, 300, 400, 323, 0);
    setcolor(ui.textColour);
    showRefusal(264, 305, "Zu wenig Geld!");
    return passRefused;
  }
  // buyVines may plant fewer vines than entered, so the planted number decides. Entering 0 is the
  // way out of the repeated screen.
  if (purchase.planted != 0) return passPlanted;
  return passDone;
}

// The variety menu at (400, 245): 1..6, or 7 for "Zurück    ".
int askVariety() {
  fillArea(50, 240, 580, 300, 0);
  return chooseVariety(400, 245, 10);
}

}  // namespace

MenuAfter showVineyard() {
  const int p = gs.currentPlayer;
  enum { info = 1, harvest, planting, back };
  MenuAfter after = MenuAfter::stay;
  do {
    drawVineyard(p);
    const int item = chooseFromMenu(390, 245, 15, 4) + 1;
    // The season is tested before the variety is asked for: planting in months 1 to 3, harvest in
    // 8 to 12.
    if (item == planting && gs.month > 3) {
      after = refuseOutOfSeason("Anpflanzungen nur im Frühjahr!"_cp, 204);
    } else if (item == harvest && gs.month < 8) {
      after = refuseOutOfSeason("Weinlese nur von August - Dezember!", 180);
    } else if (item == planting || item == harvest) {
      const int v = askVariety();
      // 7 is "Zurück" of the variety menu; it goes back to the vineyard screen and not out of it.
      if (v > varietyCount) {
        after = MenuAfter::stay;
      } else if (item == planting) {
        after = plantVines(v);
      } else {
        // The inner call runs first, as its result is an argument of readGrapes; whatever comes
        // back decides whether this loop goes on.
        after = readGrapes(v, showWeatherAndGrapes(v));
      }
    } else if (item == info) {
      after = showVineyardInfo();
    } else {
      after = MenuAfter::leave;
    }
  } while (after == MenuAfter::stay);
  // A leave from planting or harvest ends the loop above as well; the caller still gets stay.
  return MenuAfter::stay;
}

MenuAfter plantVines(int v) {
  const int p = gs.currentPlayer;
  // The screen is rebuilt after every purchase so that the player can buy
  // more. Any pass after a purchase ends on the vineyard screen, even one
  // refused for the cash: only a first refusal leads to the main menu.
  bool boughtBefore = false;
  PlantingPass pass = passDone;
  while ((pass = plantingPass(p, v)) == passPlanted) boughtBefore = true;
  return pass == passRefused && !boughtBefore ? MenuAfter::leave : MenuAfter::stay;
}

MenuAfter showVineyardInfo() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::vineyard);
  setcolor(headingColour);
  drawText(50, 50, "Monat                 :   " + gs.monthName[gs.month]);
  drawText(50, 60, "Ihr Landbesitz        : " + std::to_string(gs.landOwned[p]) + " ha");
  drawText(50, 70, "Ihr Kapital           : " + std::to_string(gs.capital[p]) + " DM");
  drawText(50, 80, "Ihr freier Lagerplatz : " + std::to_string(gs.storageSpace[p]) + " Liter");
  setcolor(ui.textColour);
  drawText(50, 110, "Rebsorten");
  drawText(160, 110, "Oechsle°"_cp);
  drawText(270, 110, "Edelfäulnis"_cp);
  drawText(410, 110, "Reben");
  drawText(490, 110, "Trauben");
  drawText(50, 230, "Rebarten");
  drawText(160, 230, "Reife Tr.%");
  drawText(270, 230, "Überreife Tr.%"_cp);
  drawText(410, 230, "Gelesen");
  drawText(506, 230, "Preis");
  // Only varieties with vines, without gaps between their rows.
  int row = 0;
  for (int w = 1; w <= varietyCount; ++w) {
    if (gs.vineCount[w][p] == 0) continue;
    ++row;
    setcolor(varietyColour(w));
    // With six rows the upper table runs from y 127 to 187 and the lower from 247 to 307, so the
    // upper one stays clear of the headings at 230.
    const auto top = static_cast<int16_t>(115 + 12 * row);
    drawText(50, top, gs.lotNameTable[w]);
    drawText(170, top, rightAligned(gs.grapeOechsle[w][p], 4));
    drawText(290, top, gs.grapeNobleRot[w][p] == 1 ? "JA" : "NEIN");
    drawText(400, top, rightAligned(gs.vineCount[w][p], 6));
    drawText(490, top, rightAligned(gs.grapeKg[w][p], 7));
    const auto bottom = static_cast<int16_t>(235 + 12 * row);
    drawText(50, bottom, gs.lotNameTable[w]);
    drawText(170, bottom, rightAligned(gs.ripePct[w][p], 4));
    drawText(300, bottom, rightAligned(gs.overripePct[w][p], 4));
    drawText(420, bottom, gs.grapesReady[w][p] == 1 ? "JA" : "NEIN");
    drawText(506, bottom, rightAligned(gs.vinePrice[w][gs.region[p]], 5));
  }
  waitForEnter();
  return MenuAfter::stay;
}
