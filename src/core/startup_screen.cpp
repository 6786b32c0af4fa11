// Graphics start, picture cache and titles. The settings screen is still a
// placeholder that takes the detected card.
#include "core/startup_screen.h"

#include "core/game_state.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/pictures.h"
#include "ui/toolkit.h"

namespace {

constexpr int pictureCacheSlots = 31;

int showSettingsScreen() { return detectgraph(); }

void startGraphics(int driver) {
  // Any driver other than VGA and EGA is recorded as mode 3.
  run.graphicsMode = driver == driverVga ? 1 : driver == driverEga ? 2 : 3;
  initgraph(driver);
  settextstyle(0, 0, 0);
}

void waitForAnyKey() { readkey(); }

}  // namespace

void runStartupScreen() {
  checkBreakOff();
  const int driver = showSettingsScreen();
  // drawPictures is 0 while pictures 35 to 42 pass through showPicture and 1 from the first title
  // on, so both assignments have to keep their places around the loop.
  drawPictures = 0;
  run.lastSaveNumber = "1 ";
  run.menuBackColour = 0;
  run.textColour = 15;
  startGraphics(driver);
  createPictureCache(pictureCacheSlots);
  setPalette(4);
  for (int16_t n = 35; n <= 42; ++n) showPicture(scaleX(0), 0, n);
  drawPictures = 1;
  showFullPicture(5);
  setPalette(1);
  waitForAnyKey();
  setPalette(4);
  showFullPicture(4);
  setPalette(2);
  waitForAnyKey();
  setPalette(4);
  // No key is awaited after this last title; it is still on the screen when the function returns.
  showFullPicture(0);
  showPicture(scaleX(30), 65, 43);
  setPalette(3);
}
