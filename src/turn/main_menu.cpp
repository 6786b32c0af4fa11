/*
 * Runs a player's turn as two nested menus. The outer loop redraws the estate after a visit and
 * hands the choice to a town, estate or cellar screen, or to the house. A screen answering
 * MenuAfter::leave ends the turn, and the house also passes on whether the player left the game.
 * Ending the turn or going back from the house has to wait until missingStaff reports no shortage;
 * dropping out does not.
 */
#include "turn/main_menu.h"

#include <algorithm>

#include "cellar/cellar_screens.h"
#include "estate/estate_screens.h"
#include "estate/vineyard.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "town/job_centre.h"
#include "town/town_screens.h"
#include "turn/remove_player.h"
#include "ui/picture_names.h"
#include "ui/picture_tables.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;

void showEstatePictures(int p) {
  showPicture(35, 70, pic::estate);
  showPicture(45, 230, playerPicture(p));
}

// A two-item question "Ja"/"Nein" in the house; true for "Ja".
bool askInHouse(const std::string& question) {
  // Wipes the house's option list; when showHouse goes on with its loop, the list is drawn again.
  fillArea(280, 230, 610, 320, 0);
  setcolor(headingColour);
  drawText(310, 230, question);
  return askYesNo(310, 320, 245, 15);
}

[[noreturn]] void endProgramFromHouse() { endProgram({"Programm beendet."}); }

std::string staffCount(int32_t n) { return n == 0 ? "keine" : std::to_string(n); }

// "Zu wenig Personal!" and the visit to the job centre.
void sendToJobCentre(int p, const MissingStaff& missing) {
  fillArea(280, 230, 610, 320, 0);
  setcolor(headingColour);
  drawText(320, 295, "Sie benötigen "_cp + staffCount(missing.warehouseWorkers) + " Lagerarbeiter");
  drawText(320, 310, "und " + staffCount(missing.harvestHelpers) + " Erntehelfer");
  setcolor(ui.textColour);
  drawText(320, 280, "Zu wenig Personal!");
  waitForEnter();
  clearWorkArea();
  setPalette(pal::jobCentre);
  showJobCentre();
  clearWorkArea();
  // showHouse repaints only its own panel, so the palette and the two pictures wiped for the job
  // centre have to be put back here.
  setPalette(pal::report);
  showEstatePictures(p);
}

}  // namespace

Leaving showMainMenu() {
  const int p = gs.currentPlayer;
  enum { house = 5 };
  for (;;) {
    clearWorkArea();
    setPalette(pal::mainMenu);
    showEstatePictures(p);
    setcolor(headingColour);
    drawText(50, 40, gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p] + " in ");
    drawText(
        50, 55,
        gs.regionName[gs.region[p]] + " im " + gs.monthName[gs.month] + std::to_string(gs.year));
    drawText(290, 272, "Hauptmenü:"_cp);
    setcolor(ui.textColour);
    const char* items[6] = {"Zur Stadt ", "Weinberg  ", "Schuppen  ",
                            "Lagerhaus ", "Kellerei  ", "Wohnhaus  "};
    for (int i = 0; i < 6; ++i) drawText(420, static_cast<int16_t>(235 + 15 * i), items[i]);
    const int chosen = chooseFromMenu(410, 235, 15, 6);
    // Index 5 has no entry in the screens table below, so the house must be dealt with before that
    // table is indexed.
    if (chosen == house) {
      const HouseAnswer answer = showHouse();
      if (answer.after == MenuAfter::leave) return answer.leaving;
      continue;
    }
    MenuAfter (*const screens[5])() = {showTownMenu, showVineyard, showShed, showWarehouse,
                                       showWineryMenu};
    if (screens[chosen]() == MenuAfter::leave) return Leaving::none;
  }
}

HouseAnswer showHouse() {
  const int p = gs.currentPlayer;
  // The order must match the rows drawn below, since the chosen row number is compared with these
  // values.
  enum { endTurn, backToMenu, beeper, pictures, leaveGame, quitGame };
  for (;;) {
    fillArea(280, 220, 610, 320, 0);
    setcolor(headingColour);
    drawText(310, 230, "Runde beenden ?");
    setcolor(ui.textColour);
    drawText(320, 245, "Ja");
    drawText(320, 255, "Nein");
    drawText(320, 265, ui.beeperOn == 1 ? "Pieper ein" : "Pieper aus");
    drawText(320, 275, ui.picturesOn == 1 ? "Grafik ein" : "Grafik aus");
    drawText(320, 285, "Spieler aussteigen");
    drawText(320, 295, "Spiel beenden");
    const int chosen = chooseFromMenu(310, 245, 10, 6);
    switch (chosen) {
      case beeper:
        ui.beeperOn = static_cast<uint8_t>(1 - ui.beeperOn);
        continue;
      case pictures:
        ui.picturesOn = static_cast<uint8_t>(1 - ui.picturesOn);
        if (ui.picturesOn == 0) drawPictures = 1;
        continue;
      case leaveGame:
        if (!askInHouse("Soll " + gs.playerName[p] + " aussteigen?")) continue;
        // With one player left, dropping out would bring the count to 0, so quitting the program
        // is offered instead; "Nein" shows the house again.
        if (gs.playerCount == 1) {
          if (askInHouse("Wollen Sie das Spiel beenden?")) endProgramFromHouse();
          continue;
        }
        // Returns at once: removePlayer may have moved the next player into slot p, so p no longer
        // stands for the one who left.
        return {MenuAfter::leave, removePlayer()};
      case quitGame:
        if (askInHouse("Wollen Sie das Spiel beenden?")) endProgramFromHouse();
        break;  // "Nein": back to the main menu, once the staff suffice
      default:
        break;
    }
    const MissingStaff missing = missingStaff(p);
    // Holds for "Nein" as well as "Ja". After the job centre the loop asks again and counts the
    // staff anew.
    if (missing.warehouseWorkers > 0 || missing.harvestHelpers > 0) {
      sendToJobCentre(p, missing);
      continue;
    }
    return {chosen == endTurn ? MenuAfter::leave : MenuAfter::stay, Leaving::none};
  }
}
