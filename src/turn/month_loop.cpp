#include "turn/month_loop.h"

#include "events/competitions.h"
#include "events/events_screens.h"
#include "events/yearly_accounts.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "save/autosave.h"
#include "sim/month_computation.h"
#include "sim/sim_screens.h"
#include "state/game_state.h"
#include "state/random.h"
#include "stats/stats_screens.h"
#include "town/town_screens.h"
#include "turn/main_menu.h"
#include "turn/month_history.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/toolkit.h"

namespace {

constexpr int16_t scoreLimit = 1000;
constexpr int16_t lastYear = 2060;

// Whether this month's auctions and month computation have run. When the
// player in slot 1 leaves, the next player moves down into slot 1 and plays
// the same month; the month must not start a second time for them.
bool monthStarted = false;

void setStartingValues(int p) {
  gs.landOwned[p] = 10;
  gs.score[p] = 10;
  gs.storageSpace[p] = 1500;
  gs.bottles[p] = 3000;
  gs.machineCondition[p] = 100;
  gs.vineyardCondition[p] = 100;
  gs.weather[p] = 10;  // indexed by slot here although weather is per region
  gs.capital[p] = 40000;
  gs.creditMonthsLeft[p] = 0;
  gs.harvestHelpers[p] = 0;
  gs.warehouseWorkers[p] = 1;
  for (int v = 1; v <= varietyCount; ++v) {
    gs.vineCount[v][p] = 0;
    gs.grapeKg[v][p] = 0;
  }
  for (int s = 1; s <= historySlots; ++s) {
    gs.historyIncome[s][p] = 200;
    gs.historyExpenses[s][p] = 100;
  }
  gs.harvestMachines[p] = 0;
}

void holdDueAuctions() {
  for (int r = 1; r <= regionCount; ++r) {
    if (gs.nextAuctionMonth[r] <= monthIndex()) {
      gs.auctionRegion = static_cast<int16_t>(r);
      runVineyardAuction();
      gs.nextAuctionMonth[r] = static_cast<int16_t>(monthIndex() + 6 + Random(6));
    }
  }
}

// The inspection date keeps only 8 bits but is compared with the full month
// index: from month index 256 on no inspection takes place any more.
void holdDueInspection() {
  const int p = gs.currentPlayer;
  const int16_t m = monthIndex();
  if (gs.nextInspectionMonth[p] == m) {
    runWineInspection();
    gs.nextInspectionMonth[p] = static_cast<uint8_t>((m + 10 + Random(32)) & 0xFF);
  }
}

void computerSabotage() {
  const int p = gs.currentPlayer;
  if (gs.score[p] > 400 && gs.playerCount < 4 && gs.month > 5) {
    if (Random(6) == 4) {
      switch (Random(12) + 1) {
        case 3:
          computerPoisonsWine();
          break;
        case 5:
          computerDevastatesVineyard();
          break;
        case 9:
          computerForgesCellarBook();
          break;
        default:
          break;
      }
    }
  }
}

// The notice while the month is computed; the work area is cleared again
// afterwards.
void computeMonthWithNotice() {
  clearWorkArea();
  settextstyle(0, 0, 1);
  settextjustify(leftText, topText);
  setcolor(1);
  drawText(260, 170, "Es wird berechnet ..."_cp);
  delay(600);
  computeMonth();
  clearWorkArea();
}

void startNextMonth() {
  ++gs.month;
  if (gs.month == 3 && gs.year > 1976) runStateCompetition();
  if (gs.year >= gs.nextFederalCompetitionYear && gs.month == 3) {
    runFederalCompetition();
    gs.nextFederalCompetitionYear = static_cast<int16_t>(gs.year + 2 + Random(4));
  }
  gs.currentPlayer = 1;
  monthStarted = false;
}

void showEndPicture(int16_t n) {
  setPalette(pal::black);
  showFullPicture(n);
  setPalette(pal::endPicture);
  waitAfterEndPicture();
}

bool computerReachedLimit() {
  for (int s = gs.playerCount + 1; s <= playerSlots; ++s) {
    if (gs.score[s] >= scoreLimit) return true;
  }
  return false;
}

}  // namespace

void setUpNewGame() {
  for (int p = gs.playerCount + 1; p <= playerSlots; ++p) {
    gs.region[p] = static_cast<uint8_t>(Random(4) + 1);
  }
  for (int p = 1; p <= playerSlots; ++p) setStartingValues(p);
  for (int p = 1; p <= gs.playerCount; ++p) {
    gs.nextInspectionMonth[p] = static_cast<uint8_t>(Random(20) + 15);
  }
  for (int r = 1; r <= regionCount; ++r) {
    gs.nextAuctionMonth[r] = static_cast<int16_t>(Random(5) + 20);
  }
  gs.year = 1975;
  gs.month = 1;
  gs.nextFederalCompetitionYear = 1980;
  gs.currentPlayer = 1;
  monthStarted = false;
}

Leaving playTurn() {
  gs.fertilisedThisTurn = 0;
  reseedRandom(turnPosition(monthIndex(), gs.currentPlayer, gs.playerCount, TurnPhase::start));
  if (gs.currentPlayer == 1 && !monthStarted) {
    holdDueAuctions();
    computeMonthWithNotice();
    monthStarted = true;
  }
  if (gs.month == 1 && gs.year > 1975) showYearlyAccounts();
  if (isBankrupt(gs.currentPlayer)) handleBankruptcy();
  checkPromotion();
  showMonthlyReport();
  const Leaving leaving = showMainMenu();
  if (leaving == Leaving::none) {
    runRandomEvents();
    recordMonthHistory();
    showContinueMenu();
  }
  return leaving;
}

void endTurn(Leaving leaving) {
  // A game loaded from a save made in this turn starts here.
  reseedRandomIfSeeded(
      turnPosition(monthIndex(), gs.currentPlayer, gs.playerCount, TurnPhase::end));
  holdDueInspection();
  computerSabotage();
  gs.advertisingRaiseThisTurn = 0;
  // A player other than the last who left the game has been replaced by the
  // next one in the same slot, so the number stays.
  if (leaving != Leaving::nextMovedDown) ++gs.currentPlayer;
  gs.newGame = 1;
  if (gs.currentPlayer > gs.playerCount) startNextMonth();
  if (gs.month > 12) {
    gs.month = 1;
    ++gs.year;
  }
}

bool gameIsOver() {
  bool limitReached = false;
  if (gs.playerCount < 4) {
    for (int s = gs.playerCount + 1; s <= playerSlots; ++s) {
      if (gs.score[s] >= scoreLimit) {
        showEndPicture(fullpic::scoreLimit);
        limitReached = true;
      }
    }
  }
  return gs.year == lastYear || limitReached;
}

void endGame() {
  setGameRunning(false);
  if (!computerReachedLimit()) showEndPicture(fullpic::year2060);
  setcolor(0);
  endProgram({"Programm ENDE"_cp, ""});
}

void runMonthLoop() {
  for (;;) {
    endTurn(gs.newGame == 1 ? playTurn() : Leaving::none);
    if (gameIsOver()) endGame();
  }
}
