// Scaling, the work area, the light list panel, the double Escape and the
// small helpers of the menu loops.
#include "ui/toolkit.h"

#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/toolkit_internal.h"

namespace {
// Colours of the bevel along the right and bottom edges, by distance k from
// the edge.
constexpr int bevelColour[19] = {6, 6, 11, 11, 10, 10, 9,  9,  11, 11,
                                 9, 9, 12, 12, 9,  9,  11, 11, 10};
}  // namespace

int16_t scaleX(int16_t x) {
  const double factor = run.graphicsMode == herculesMode ? 1.125 : 1.0;
  // 1.125 is exact in binary, so only the halves need rounding.
  return clampTo<int16_t>(nearest(x * factor));
}

void clearWorkArea() {
  setfillstyle(solidFill, 0);
  bar(scaleX(30), 30, scaleX(609), 319);
}

void drawScreenFrame() {
  if (run.graphicsMode == herculesMode) {
    setfillstyle(solidFill, 8);
    bar(scaleX(0), 0, scaleX(639), 344);
    return;
  }
  // All black while drawing, so that the panel appears at once.
  setPalette(pal::black);
  setfillstyle(solidFill, 8);
  bar(scaleX(0), 0, scaleX(639), 349);
  for (int k = 0; k <= 18; ++k) {
    const int16_t edgeX = scaleX(static_cast<int16_t>(639 - k));
    setcolor(bevelColour[k]);
    line(edgeX, 0, edgeX, 349 - k);
    line(scaleX(0), 349 - k, edgeX, 349 - k);
  }
  setPalette(pal::list);
}

void handleEscape() {
  // Read whole: an arrow after Escape is the answer, not a move as well.
  run.lastKey = readWholeKey();
  if (run.lastKey == key::escape) endProgram();
  consoleWrite("\x07");
}

void nextTextField(int16_t fieldCount) {
  if (run.textFieldNo <= 0) {
    run.textFieldNo = fieldCount;
  } else if (run.textFieldNo > fieldCount) {
    run.textFieldNo = 1;
  }
}

void waitForEnter() {
  run.menuCursor.x = 0;
  run.menuCursor.y = 0;
  run.menuCursor.count = 0;
  chooseMenuItem();
}

void useLightListStyle() {
  run.textColour = 0;
  run.menuBackColour = 8;
  drawScreenFrame();
}

void restoreNormalStyle() {
  run.menuBackColour = 0;
  setcolor(15);
  run.textColour = 15;
}

void startClick() {
  if (run.beeperOn) sound(3600);
}

void stopClick() {
  if (run.beeperOn) nosound();
}

void confirmTone() {
  if (!run.beeperOn) return;
  sound(500);
  delay(20);
  nosound();
}

void drawText(int16_t x, int16_t y, const std::string& text) { outtextxy(scaleX(x), y, text); }

void fillArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
  setfillstyle(solidFill, colour);
  bar(scaleX(x1), y1, scaleX(x2), y2);
}

void setMenuCursor(int16_t x, int16_t y, int16_t spacing, int16_t count) {
  run.menuCursor.x = x;
  run.menuCursor.y = y;
  run.menuCursor.spacing = spacing;
  run.menuCursor.count = count;
}

int chooseFromMenu(int16_t x, int16_t y, int16_t spacing, int16_t count) {
  setMenuCursor(x, y, spacing, count);
  return chooseMenuItem();
}
