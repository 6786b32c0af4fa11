/*
 * Shows the player's staff, storage, planted land and wages, and lets the player hire or dismiss
 * until "Zurück" is chosen. Both actions ask for the kind of staff and then for the number, and
 * pass the staff field by reference to the rules in job_centre.h. Those rules hold the limits; the
 * dialogs pass on the number as entered. The board is redrawn from the game state after each
 * action, so the new counts appear at once.
 */
#include <string>
#include <utility>

#include "estate/vineyard.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "state/game_state.h"
#include "town/job_centre.h"
#include "town/town_screens.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;
constexpr int entryColour = 15;

void drawJobCentre(int p) {
  clearWorkArea();
  setPalette(pal::jobCentre);
  showPicture(144, 40, pic::jobCentre);
  setcolor(headingColour);
  const std::pair<const char*, int64_t> rows[] = {
      {"Lagerarbeiter          : ", gs.warehouseWorkers[p]},
      {"Erntehelfer            : ", gs.harvestHelpers[p]},
      {"Lagerplatz gesamt      : ", totalStorage(p)},
      {"Bepflanztes Land       : ", plantedVines(p)},
      {"Lohn für Lagerarbeiter : ", gs.warehouseWorkerWage[p]},
      {"Lohn für Erntehelfer   : ", gs.harvestHelperWage[p]},
  };
  // Six rows from 160 in steps of 15 end at 235, clear of the menu that starts at 265.
  int16_t y = 160;
  for (const auto& [label, value] : rows) {
    drawText(180, y, utf8ToCp437(label) + rightAligned(value, 7));
    y = static_cast<int16_t>(y + 15);
  }
  setcolor(ui.textColour);
  drawText(190, 265, "Arbeiter einstellen");
  drawText(190, 280, "Arbeiter entlassen");
  drawText(190, 295, "Zurück"_cp);
}

// Which kind of staff: 0 warehouse workers, 1 harvest helpers, 2 none.
int askWhichStaff(const std::string& question) {
  fillArea(100, 260, 450, 320, 0);
  setcolor(headingColour);
  drawText(180, 265, question);
  setcolor(ui.textColour);
  drawText(220, 280, "Lagerarbeiter");
  drawText(220, 295, "Erntehelfer");
  drawText(220, 310, "Keinen");
  return chooseFromMenu(210, 280, 15, 3);
}

// Covers the same area as askWhichStaff, so the number question replaces the kind question. The
// colour applies to the number entry and not to the prompt.
int32_t askHowMany(const std::string& prompt, int colour) {
  fillArea(100, 260, 450, 320, 0);
  setcolor(ui.textColour);
  drawText(180, 265, prompt);
  setcolor(colour);
  return enterNumberWheel(290, 280, 3, 6);
}

// A number that would pass staffLimit is cut by hireStaff to the places still free, without a
// message.
void hire(int p) {
  switch (askWhichStaff("Wen möchten Sie Einstellen?"_cp)) {
    case 0:
      hireStaff(gs.warehouseWorkers[p], askHowMany("Wieviel Lagerarbeiter? ", entryColour));
      break;
    case 1:
      hireStaff(gs.harvestHelpers[p], askHowMany("Wieviel Erntehelfer?", entryColour));
      break;
    default:
      break;
  }
}

// A number above the staff employed is refused without a message.
void dismiss(int p) {
  switch (askWhichStaff("Wen möchten Sie entlassen?"_cp)) {
    case 0:
      dismissStaff(gs.warehouseWorkers[p], askHowMany("Wieviel Lagerarbeiter? ", ui.textColour));
      break;
    case 1:
      dismissStaff(gs.harvestHelpers[p], askHowMany("Wieviel Erntehelfer? ", entryColour));
      break;
    default:
      break;
  }
}

}  // namespace

void showJobCentre() {
  const int p = gs.currentPlayer;
  for (;;) {
    drawJobCentre(p);
    // Entries count from 0 and follow the lines at 265, 280 and 295 in drawJobCentre.
    const int chosen = chooseFromMenu(180, 265, 15, 3);
    if (chosen == 0) {
      hire(p);
    } else if (chosen == 1) {
      dismiss(p);
    } else {
      break;
    }
  }
}
