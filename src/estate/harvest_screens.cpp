// The harvest screens: the state of a variety and the choice what to read.
#include <string>

#include "estate/estate_screens.h"
#include "estate/harvest.h"
#include "estate/vineyard.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;

std::string readingText(uint8_t kind) {
  switch (kind) {
    case harvestRipe:
      return "Reif gelesen";
    case harvestOverripe:
      return "Überreif gelesen"_cp;
    case harvestBoth:
      return "Reif/überreif gelesen"_cp;
    default:
      return "Nicht gelesen !";
  }
}

std::string kindText(int kind) {
  switch (kind) {
    case harvestRipe:
      return "Reife Trauben";
    case harvestOverripe:
      return "Überreife Trauben"_cp;
    default:
      // Also covers harvestBoth; readGrapes does not come here when the player reads nothing.
      return "Reife und Überreife Trauben"_cp;
  }
}

}  // namespace

bool showWeatherAndGrapes(int v) {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::vineyard);
  const int16_t picture = chooseVineyardPicture(v);
  if (picture > 0) showPicture(259, 70, picture);
  if (picture == 0) {
    setcolor(ui.textColour);
    drawText(255, 60, gs.lotNameTable[v]);
    rectangle(scaleX(245), 70, scaleX(345), 130);
    setcolor(headingColour);
    drawText(260, 100, "---------");
    showRefusal(248, 150, "Keine Reben !");
    return run.harvestChoice == 1.0;
  }
  setcolor(headingColour);
  drawText(275, 60, gs.lotNameTable[v]);
  // The weather text takes two steps: the player's region selects the weather, and its value
  // selects the text. The nine lines stand 15 apart from y = 150, so the last is at 270; a tenth
  // would be at 285, running into the menu at 290.
  const std::string lines[] = {
      "Das Wetter war im " + gs.monthName[gs.month] + std::to_string(gs.year) + " :",
      gs.weatherText[gs.weather[gs.region[p]]],
      "Ihre Rebenanzahl  : " + rightAligned(gs.vineCount[v][p], 8) + " Stück"_cp,
      // The crop is counted in kilograms; the screen calls them "Stück".
      "Ihre Traubenmenge : " + rightAligned(gs.grapeKg[v][p], 8) + " Stück"_cp,
      "Oechslegrad       : " + rightAligned(gs.grapeOechsle[v][p], 8) + " " + "°"_cp,
      "Reifegrad         : " + rightAligned(gs.ripePct[v][p], 8) + " %",
      "Ueberreifegrad    : " + rightAligned(gs.overripePct[v][p], 8) + " %",
      "Edelfäulnis       : "_cp + (gs.grapeNobleRot[v][p] == 1 ? "      Ja" : "    Nein"),
      "Leseart           : " + readingText(gs.grapeHarvestKind[v][p]),
  };
  int16_t y = 150;
  for (const std::string& text : lines) {
    drawText(200, y, text);
    y = static_cast<int16_t>(y + 15);
  }
  setcolor(ui.textColour);
  drawText(210, 290, " Trauben lesen");
  drawText(210, 305, " Zurück       "_cp);
  // The menu counts its entries from 0, so 1 is reading and 2 is going back. Such small whole
  // numbers are exact in a double, which makes the comparison with 1.0 reliable.
  run.harvestChoice = static_cast<double>(chooseFromMenu(200, 290, 15, 2) + 1);
  return run.harvestChoice == 1.0;
}

// toRead can be true without a fresh answer, because showWeatherAndGrapes returns the previous one
// for a variety without vines. That is why grapesReadable is asked here as well.
MenuAfter readGrapes(int v, bool toRead) {
  const int p = gs.currentPlayer;
  // Nothing to read, or " Zurück": back to the vineyard without a word.
  if (grapesReadable(p, v) && toRead) {
    // Clears the lines and the menu of the previous screen, while the variety's name at y = 60
    // stays.
    fillArea(50, 150, 590, 320, 0);
    setcolor(headingColour);
    drawText(228, 160, "Was möchten Sie lesen :"_cp);
    setcolor(ui.textColour);
    drawText(238, 180, "Reife Trauben");
    drawText(238, 195, "Überreife Trauben"_cp);
    drawText(238, 210, "Reife + überreife Trauben"_cp);
    drawText(238, 225, "Gar keine");
    // The number of the entry goes to readVariety as the kind, so the first three entries have to
    // keep the order of the values harvestRipe, harvestOverripe and harvestBoth.
    const int kind = chooseFromMenu(228, 180, 15, 4) + 1;
    if (kind != 4) {
      // The reading is final: it sets grapesReady, after which grapesReadable refuses the variety.
      const int32_t kg = readVariety(p, v, kind);
      fillArea(50, 150, 590, 320, 0);
      setcolor(headingColour);
      drawText(208, 160, "Gelesene Menge : " + rightAligned(kg, 8) + " kg");
      drawText(208, 180, "Leseart        : " + kindText(kind));
      setcolor(ui.textColour);
      waitForEnter();
    }
  }
  return MenuAfter::stay;
}
