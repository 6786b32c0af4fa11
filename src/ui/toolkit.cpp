// Scaling, the work area, the light list panel, the double Escape and the
// small helpers of the menu loops.
#include "ui/toolkit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit_internal.h"

namespace {
// Colours of the bevel along the right and bottom edges, by distance k from
// the edge.
constexpr int bevelColour[19] = {6, 6, 11, 11, 10, 10, 9,  9,  11, 11,
                                 9, 9, 12, 12, 9,  9,  11, 11, 10};
}  // namespace

int16_t scaleX(int16_t x) {
  const double factor = ui.graphicsMode == herculesMode ? 1.125 : 1.0;
  // 1.125 is exact in binary, so only the halves need rounding (away from
  // zero); beyond the 16-bit range the result stops at its limit.
  const long scaled = std::lround(x * factor);
  return static_cast<int16_t>(std::clamp<long>(scaled, std::numeric_limits<int16_t>::min(),
                                               std::numeric_limits<int16_t>::max()));
}

void clearWorkArea() {
  setfillstyle(solidFill, 0);
  bar(scaleX(30), 30, scaleX(609), 319);
}

void drawScreenFrame() {
  if (ui.graphicsMode == herculesMode) {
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
  ui.lastKey = readWholeKey();
  if (ui.lastKey == key::escape) endProgram();
  consoleWrite("\x07");
}

void nextTextField(int16_t fieldCount) {
  if (ui.textFieldNo <= 0) {
    ui.textFieldNo = fieldCount;
  } else if (ui.textFieldNo > fieldCount) {
    ui.textFieldNo = 1;
  }
}

void waitForEnter() {
  ui.menuCursor.x = 0;
  ui.menuCursor.y = 0;
  ui.menuCursor.count = 0;
  chooseMenuItem();
}

void waitAfterEndPicture() {
  ui.menuCursor.x = 0;
  ui.menuCursor.y = 0;
  ui.menuCursor.spacing = 0;
  chooseMenuItem();
}

void useLightListStyle() {
  ui.textColour = 0;
  ui.menuBackColour = 8;
  drawScreenFrame();
}

void restoreNormalStyle() {
  ui.menuBackColour = 0;
  setcolor(15);
  ui.textColour = 15;
}

void startClick() {
  if (ui.beeperOn) sound(3600);
}

void stopClick() {
  if (ui.beeperOn) nosound();
}

void confirmTone() {
  if (!ui.beeperOn) return;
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
  ui.menuCursor.x = x;
  ui.menuCursor.y = y;
  ui.menuCursor.spacing = spacing;
  ui.menuCursor.count = count;
}

int chooseFromMenu(int16_t x, int16_t y, int16_t spacing, int16_t count) {
  setMenuCursor(x, y, spacing, count);
  return chooseMenuItem();
}
