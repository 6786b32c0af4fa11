/*
 * Runs the program from registering its end handlers, through the start-up screens, to the month
 * loop. The game comes from one of three sources: a resumed session, a save loaded inside
 * askNewGame, or a new set-up. The cellars are emptied before any of them, since doing so later
 * would wipe the wine of a restored game.
 */
#include "app/program.h"

#include "app/credits.h"
#include "app/new_game.h"
#include "app/startup_screen.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "save/autosave.h"
#include "save/game_directory.h"
#include "save/load_game.h"
#include "save/save_buffer.h"
#include "state/game_state.h"
#include "state/random.h"
#include "turn/month_loop.h"
#include "ui/pictures.h"
#include "ui/toolkit.h"

namespace {

void emptyAllCellars() {
  for (int p = 1; p <= playerSlots; ++p) {
    gs.tradesWithEngland[p] = 0;
    gs.tradesWithCanada[p] = 0;
    gs.tradesWithUsa[p] = 0;
    for (int l = 1; l <= lotSlots; ++l) {
      gs.cellar[p][l].qualityClass = 0;
      gs.cellar[p][l].litres = 0;
    }
  }
}

// Closing the window (or a quit signal) ends the program the way a double
// Escape does.
void quitFromWindow() { endProgram(); }

}  // namespace

void showCredits() {
  settextjustify(leftText, topText);
  drawCreditNames();
  drawCreditBlock(200);
  setcolor(1);
  waitForEnter();
}

void runProgram(const std::string& executablePath) {
  setQuitHandler(quitFromWindow);
  releaseAtProgramEnd(releaseSaveBuffer);
  setEndNotice(autosaveEndNotice);
  setGameSeed(hostOptions().seed);
  reseedRandom(0);
  clrscr();
  findGameDirectory(executablePath);
  if (!gameDirectory.empty()) setPictureRoot(gameDirectory.front());
  runStartupScreen();
  showCredits();
  emptyAllCellars();
  if (hostOptions().resume) {
    resumeGame();
    buildNameTables();
    dumpStateForTests("resumed");
  } else {
    askNewGame();
    // A loaded game skips this block, its name tables being built already. The order matters: the
    // tables need the players' sexes, and the region screens show the titles.
    if (gs.newGame == 1) {
      enterPlayers();
      buildNameTables();
      chooseRegions();
      setUpNewGame();
    }
  }
  setGameRunning(true);
  runMonthLoop();
}
