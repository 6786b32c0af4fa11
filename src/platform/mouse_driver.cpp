// The mouse driver as the game sees it through interrupt 0x33: a position
// within ranges, moved by mickeys at a settable ratio, and a counter of
// left-button presses.
#include <algorithm>

#include "platform/input.h"
#include "platform/platform_internal.h"

namespace {
struct MouseAxis {
  int position;
  int min;
  int max;
  int mickeysPerEightPixels;
  // Mickeys times 8 not yet turned into a whole pixel.
  long long remainder;
};
// The driver's reset state in the 640 x 350 mode.
constexpr MouseAxis startX{320, 0, 639, 8, 0};
constexpr MouseAxis startY{175, 0, 349, 16, 0};
MouseAxis axisX = startX;
MouseAxis axisY = startY;
int leftPresses = 0;
bool leftHeld = false;
// The pointer of a window or page, in screen pixels, and the wheel.
bool pointerKnown = false;
bool pointerMovedSinceRead = false;
PointerPosition pointerAt;
int wheelStepsTurned = 0;

void moveAxis(MouseAxis& axis, int mickeys) {
  axis.remainder += 8LL * mickeys;
  const long long pixels = axis.remainder / axis.mickeysPerEightPixels;
  axis.remainder -= pixels * axis.mickeysPerEightPixels;
  axis.position =
      static_cast<int>(std::clamp<long long>(axis.position + pixels, axis.min, axis.max));
}

void setRange(MouseAxis& axis, int min, int max) {
  axis.min = std::min(min, max);
  axis.max = std::max(min, max);
  axis.position = std::clamp(axis.position, axis.min, axis.max);
}
}  // namespace

void resetMouseDriver() {
  axisX = startX;
  axisY = startY;
  leftPresses = 0;
  leftHeld = false;
  pointerKnown = false;
  pointerMovedSinceRead = false;
  pointerAt = {};
  wheelStepsTurned = 0;
}

void placePointer(int x, int y) {
  pointerKnown = true;
  pointerMovedSinceRead = true;
  pointerAt = {x, y};
}

void countWheelSteps(int steps) { wheelStepsTurned += steps; }

bool pointerMoved(PointerPosition& position) {
  if (!pointerMovedSinceRead) return false;
  pointerMovedSinceRead = false;
  position = pointerAt;
  return true;
}

bool pointerPosition(PointerPosition& position) {
  position = pointerAt;
  return pointerKnown;
}

int wheelSteps() {
  const int steps = wheelStepsTurned;
  wheelStepsTurned = 0;
  return steps;
}

void moveMouse(int mickeysX, int mickeysY) {
  moveAxis(axisX, mickeysX);
  moveAxis(axisY, mickeysY);
}

void countLeftPress() { ++leftPresses; }

void setLeftButtonHeld(bool held) { leftHeld = held; }

MouseState mouseGetPosition() { return {axisX.position, axisY.position, leftHeld ? 1 : 0}; }

// Placing the pointer also drops the part-pixel remainders, so every menu
// starts from the same state whatever the mouse did before.
void mouseSetPosition(int x, int y) {
  axisX.position = std::clamp(x, axisX.min, axisX.max);
  axisY.position = std::clamp(y, axisY.min, axisY.max);
  axisX.remainder = 0;
  axisY.remainder = 0;
}

int mouseLeftPresses() {
  const int presses = leftPresses;
  leftPresses = 0;
  return presses;
}

void mouseHorizontalRange(int minX, int maxX) { setRange(axisX, minX, maxX); }

void mouseVerticalRange(int minY, int maxY) { setRange(axisY, minY, maxY); }

void mouseMickeyRatio(int perEightX, int perEightY) {
  axisX.mickeysPerEightPixels = std::max(1, perEightX);
  axisY.mickeysPerEightPixels = std::max(1, perEightY);
  axisX.remainder = 0;
  axisY.remainder = 0;
}
