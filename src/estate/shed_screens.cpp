// The shed screens: the menu, machine trade, maintenance, the estate
// overview and fertilising.
#include <string>

#include "estate/estate_screens.h"
#include "estate/shed.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

// Shared by all the shed screens for headings and values; choices, prompts and messages use
// ui.textColour instead.
constexpr int headingColour = 1;

std::string playerHeading(int p) {
  return gs.titleName[gs.titleLevel[p]][p] + " " + gs.playerName[p];
}

// Right-aligns to 8 places so that the units behind the numbers stand in one column. The 64-bit
// parameter lets narrower fields of gs be passed as they are.
std::string field(int64_t n) { return rightAligned(n, 8); }

// The input line of the machine screens, and of the fertiliser screen.
void clearMachineInputLine() { fillArea(350, 265, 600, 285, 0); }
void clearFertiliserInputLine() { fillArea(350, 235, 600, 260, 0); }

void refuseOnMachineLine(const std::string& message) {
  clearMachineInputLine();
  setcolor(ui.textColour);
  showRefusal(360, 270, message);
}

// The number starts at x 512 for every prompt, so a prompt has the 152 units from 360 to fit in.
int32_t askOnMachineLine(const std::string& prompt) {
  clearMachineInputLine();
  setcolor(ui.textColour);
  drawText(360, 270, prompt);
  return enterNumberWheel(512, 270, 2, 6);
}

// The five choices start at y 225 and are 15 apart, the same figures showShed passes to
// chooseFromMenu; moving one means moving both.
void drawShed(int p) {
  clearWorkArea();
  setPalette(pal::shed);
  showPicture(192, 70, pic::shed);
  setcolor(headingColour);
  drawText(60, 210, "Kapital         : " + field(gs.capital[p]) + " DM");
  drawText(60, 225, "Weinbergzustand : " + field(gs.vineyardCondition[p]) + " %");
  drawText(60, 240, "Erntemaschinen  : " + field(gs.harvestMachines[p]) + " Stück"_cp);
  drawText(60, 255, "Erntem.-Zustand : " + field(gs.machineCondition[p]) + " %");
  drawText(380, 210, "Möchten Sie gerne :"_cp);
  setcolor(ui.textColour);
  drawText(380, 225, "Erntemaschinen erwerben");
  drawText(380, 240, "Erntemaschinen warten");
  drawText(380, 255, "Weinberg-Info");
  drawText(380, 270, "Weinberg düngen"_cp);
  drawText(380, 285, "Zurück"_cp);
}

// Reads its values from gs afresh, so calling it again after a trade is what shows the new cash
// and fleet.
void drawMachineTrade(int p) {
  clearWorkArea();
  setPalette(pal::shedMachines);
  showPicture(240, 55, pic::shedMachines);
  setcolor(headingColour);
  drawText(50, 40, playerHeading(p));
  drawText(60, 210, "Kapital        : " + field(gs.capital[p]) + " DM");
  drawText(60, 225, "Erntemaschinen : " + field(gs.harvestMachines[p]) + " Stück"_cp);
  drawText(60, 240, "Einkaufspreis  : " + field(gs.machineBuyPrice[p]) + " DM");
  drawText(60, 255, "Verkaufspreis  : " + field(gs.machineSellPrice[p]) + " DM");
  drawText(60, 270, "Zustand d.Ma.  : " + field(gs.machineCondition[p]) + " %");
  drawText(60, 285, "Landbesitz     : " + field(gs.landOwned[p]) + " ha");
  drawText(360, 210, "Auswahl:");
  setcolor(ui.textColour);
  drawText(360, 225, "Erntemaschine kaufen");
  drawText(360, 240, "Erntemaschine verkaufen");
  drawText(360, 255, "Zurück"_cp);
}

void drawMaintenance(int p) {
  clearWorkArea();
  setPalette(pal::shedMaintenance);
  showPicture(240, 50, pic::shedMaintenance);
  setcolor(headingColour);
  drawText(50, 50, playerHeading(p));
  drawText(60, 210, "Kapital        : " + field(gs.capital[p]) + " DM");
  drawText(60, 225, "Erntemaschinen : " + field(gs.harvestMachines[p]) + " Stück"_cp);
  // The price is worked out by the rule for the whole fleet, so it is asked for again at each
  // redraw.
  drawText(60, 240, "Preis je %     : " + field(fleetPricePerPoint(p)) + " DM");
  drawText(60, 255, "Zustand d.Ma.  : " + field(gs.machineCondition[p]) + " %");
  drawText(60, 270, "Landbesitz     : " + field(gs.landOwned[p]) + " ha");
  drawText(360, 210, "Auswahl:");
  setcolor(ui.textColour);
  drawText(360, 225, "Erntemaschinen warten");
  drawText(360, 240, "Zurück"_cp);
}

// The menu starts at y 210 here, 15 higher than on the machine screens, as no heading stands above
// it; the input line moves up to 240.
void drawFertiliser(int p) {
  clearWorkArea();
  setPalette(pal::shedFertiliser);
  showPicture(160, 60, pic::shedFertiliser);
  setcolor(headingColour);
  // No blank between title and name on this screen.
  drawText(50, 50, gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p]);
  drawText(60, 210, "Weinbergzustand in % : " + field(gs.vineyardCondition[p]));
  drawText(60, 225, "Anzahl der Düngungen : "_cp + field(gs.fertiliseCount[p]));
  drawText(60, 240, "Kapital in DM        : " + field(gs.capital[p]));
  drawText(60, 255, "Kosten pro %-Düngung : "_cp + field(gs.fertiliserPricePerPct[p]));
  setcolor(ui.textColour);
  drawText(360, 210, "Weinberg düngen"_cp);
  drawText(360, 225, "Zurück"_cp);
}

}  // namespace

MenuAfter showShed() {
  // In the order of the menu lines drawShed writes: the chosen index picks the function directly,
  // so a new line needs its entry at the same place.
  MenuAfter (*const screens[4])() = {tradeHarvestMachines, maintainHarvestMachines, showEstateInfo,
                                     fertiliseVineyard};
  const int p = gs.currentPlayer;
  MenuAfter after = MenuAfter::stay;
  do {
    drawShed(p);
    const int chosen = chooseFromMenu(370, 225, 15, 5);
    // Index 4 is "Zurück" and has no function; testing for below 4 also keeps the index inside the
    // table.
    after = chosen < 4 ? screens[chosen]() : MenuAfter::leave;
  } while (after == MenuAfter::stay);
  // The leave that ended the loop is meant for this menu alone; the caller is told to stay.
  return MenuAfter::stay;
}

MenuAfter tradeHarvestMachines() {
  const int p = gs.currentPlayer;
  // Starts at 1, which is why 1 is added to the zero-based result of chooseFromMenu.
  enum { buy = 1, sell, back };
  // After a purchase, a sale or a refused number the screen is rebuilt;
  // "Zurück" and the out-of-season message end it.
  for (;;) {
    drawMachineTrade(p);
    const int item = chooseFromMenu(350, 225, 15, 3) + 1;
    if (item == back) break;
    // Tested after "Zurück" and before the amount is asked for, so leaving works in all months and
    // trading in January to March.
    if (gs.month > 3) {
      refuseOnMachineLine("Nur im Frühjahr möglich!"_cp);
      break;
    }
    if (item == buy) {
      // The number is entered before the rule runs; one message serves for both reasons of a
      // refusal, cash and land.
      if (!buyMachines(p, askOnMachineLine("Wieviel kaufen? ")))
        refuseOnMachineLine("Kein Geld/Land!");
    } else if (!sellMachines(p, askOnMachineLine("Wieviel verkaufen? "))) {
      refuseOnMachineLine("Nicht genug Maschinen!");
    }
  }
  return MenuAfter::stay;
}

// Works like the trade loop but without a season test, and a refusal redraws the screen for
// another try.
MenuAfter maintainHarvestMachines() {
  const int p = gs.currentPlayer;
  for (;;) {
    drawMaintenance(p);
    if (chooseFromMenu(350, 225, 15, 2) != 0) break;
    if (!maintainMachines(p, askOnMachineLine("Wieviel % warten? "))) {
      refuseOnMachineLine("Kein Geld/Maschinen!");
    }
  }
  return MenuAfter::stay;
}

MenuAfter showEstateInfo() {
  const int p = gs.currentPlayer;
  clearWorkArea();
  setPalette(pal::shedFertiliser);
  showPicture(160, 65, pic::shedFertiliser);
  setcolor(headingColour);
  drawText(50, 45, playerHeading(p));
  drawText(180, 190, "Landbesitz           : " + field(gs.landOwned[p]) + " ha");
  drawText(180, 202, "Kapital              : " + field(gs.capital[p]) + " DM");
  drawText(180, 214, "Weinbergzustand      : " + field(gs.vineyardCondition[p]) + " %");
  drawText(180, 226, "Anzahl der Düngungen : "_cp + field(gs.fertiliseCount[p]));
  setcolor(ui.textColour);
  drawText(180, 238, "Rebenanzahl :");
  setcolor(headingColour);
  const char* labels[varietyCount] = {
      "Riesling             : ", "Müller-Thurgau       : ", "Silvaner             : ",
      "Blauer Spätburgunder : ", "Blauer Portugieser   : ", "Blauer Trollinger    : "};
  for (int v = 1; v <= varietyCount; ++v) {
    // Varieties count from 1 and labels from 0; the rows run from y 250 for variety 1 to 310 for
    // variety 6. The labels are plain strings, so they are converted here and not by _cp.
    drawText(180, static_cast<int16_t>(238 + 12 * v),
             utf8ToCp437(labels[v - 1]) + field(gs.vineCount[v][p]) + " Stück"_cp);
  }
  waitForEnter();
  return MenuAfter::stay;
}

MenuAfter fertiliseVineyard() {
  const int p = gs.currentPlayer;
  for (;;) {
    drawFertiliser(p);
    if (chooseFromMenu(350, 210, 15, 2) != 0) break;
    clearFertiliserInputLine();
    setcolor(ui.textColour);
    drawText(360, 240, "Wieviel % düngen? "_cp);
    // Only too little cash gives false. A vineyard at 100 % or 0 points give true, so the loop
    // just redraws the screen without a message.
    if (!fertilise(p, enterNumberWheel(500, 240, 2, 6))) {
      clearFertiliserInputLine();
      setcolor(ui.textColour);
      showRefusal(360, 240, "Kein Geld !!");
      clearFertiliserInputLine();
    }
  }
  return MenuAfter::stay;
}
