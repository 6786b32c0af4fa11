/*
 * Starts the program and hands over to the month loop. runProgram fixes the order: the quit
 * handler and the random numbers first, then the game directory, the opening screens and the state
 * of the game. The player set-up runs only when askNewGame leaves gs.newGame at 1.
 */
#include "core/program.h"

#include "core/game_directory.h"
#include "core/game_state.h"
#include "core/month_loop.h"
#include "core/new_game.h"
#include "core/random.h"
#include "core/startup_screen.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "ui/pictures.h"
#include "ui/toolkit.h"

namespace {

void creditText(int16_t x, int16_t y, int colour, const std::string& text) {
  setcolor(colour);
  outtextxy(scaleX(x), y, text);
}

// Marks every slot as empty through class and litres and leaves the other lot fields alone.
// Players and slots count from 1.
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

// Closing the window ends the program the way a double Escape does.
void quitFromWindow() {
  closegraph();
  endProcess(0);
}

}  // namespace

void showCredits() {
  settextjustify(leftText, topText);
  creditText(40, 260, 13, "    I D E E"_cp);
  creditText(460, 260, 13, "  G R A F I K"_cp);
  creditText(40, 280, 12, "Das Talvek-Team"_cp);
  creditText(460, 280, 12, "Das Talvek-Team"_cp);
  creditText(460, 295, 12, "und Freunde"_cp);
  settextjustify(centreText, topText);
  creditText(320, 220, 13, "P R O G R A M M"_cp);
  creditText(320, 240, 12, "Das Talvek-Team"_cp);
  creditText(320, 180, 13, "(c) 2026 Das Talvek-Team"_cp);
  creditText(320, 200, 12, "VERSION 3.0"_cp);
  settextjustify(leftText, topText);
  setcolor(1);
  run.menuCursor.x = 0;
  run.menuCursor.y = 0;
  // A count of 0 gives the cursor no items to move between.
  run.menuCursor.count = 0;
  chooseMenuItem();
}

void runProgram(const std::string& executablePath) {
  setQuitHandler(quitFromWindow);
  reseedRandom();
  clrscr();
  findGameDirectory(executablePath);
  // With an empty gameDirectory there is no front element to read, so the picture root stays
  // unchanged.
  if (!gameDirectory.empty()) setPictureRoot(gameDirectory.front());
  runStartupScreen();
  showCredits();
  // Runs before askNewGame, so whatever that call puts into the cellars is kept.
  emptyAllCellars();
  askNewGame();
  if (gs.newGame == 1) {
    enterPlayers();
    buildNameTables();
    chooseRegions();
    setUpNewGame();
  }
  runMonthLoop();
}
