// The vertical menu: a marker left of the item texts, moved with the arrow
// keys or the mouse, confirmed with Enter or a click.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"
#include "ui/toolkit_internal.h"

namespace {
// Wheel steps read but not yet given as up or down; a menu starts without.
int pendingWheelSteps = 0;

// Glyph 26 of the font is an arrow pointing right.
const std::string marker(1, '\x1a');

// Item positions are design-space x; the marker cell sits one character
// left of the scaled item column, so it lines up in every mode.
int markerX() { return scaleX(ui.menuCursor.x) - 8; }
int itemY(int32_t item) { return ui.menuCursor.y + static_cast<int>(ui.menuCursor.spacing * item); }

void setUpMenuMouse() {
  mouseSetPosition(1, 100);
  mouseHorizontalRange(0, 0);
  mouseVerticalRange(2, 200);
  mouseMickeyRatio(1500, 1500);
}

// Keys typed, clicks made and wheel steps turned before the menu was shown
// are dropped; reading the press count (mouse function 5) resets it.
void discardTypedAhead() {
  while (keypressed()) readkey();
  mouseLeftPresses();
  wheelSteps();
}

// The item whose row the pointer stands on, right of the marker and within
// the work area; -1 on none. A row reaches halfway to the next item.
int itemUnderPointer(const PointerPosition& at) {
  const MenuCursor& menu = ui.menuCursor;
  if (menu.count <= 0 || at.x < markerX() || at.x > scaleX(609)) return -1;
  // Rows centred on the items' texts, as high as the spacing, at least a
  // text's height.
  const double rowHeight = std::max<double>(8, menu.spacing);
  const double fromFirst = at.y - 4 - menu.y;
  const int item =
      static_cast<int>(std::floor(fromFirst / std::max<double>(1, menu.spacing) + 0.5));
  if (item < 0 || item >= menu.count) return -1;
  const double fromItem = at.y - 4 - itemY(item);
  if (fromItem < -rowHeight / 2 || fromItem >= rowHeight / 2) return -1;
  return item;
}

// Moves the marker one item up (step -1) or down (+1), wrapping round.
// A menu without items at x 0 draws its marker left of the screen, so the
// arrows click but change nothing visible.
void moveMarker(int step, int to = -1) {
  MenuCursor& menu = ui.menuCursor;
  startClick();
  setfillstyle(solidFill, ui.menuBackColour);
  bar(markerX(), itemY(menu.chosen), markerX() + 8, itemY(menu.chosen) + 8);
  menu.chosen = to >= 0 ? to : menu.chosen + step;
  if (menu.chosen < 0) menu.chosen = menu.count - 1;
  if (menu.chosen > menu.count - 1) menu.chosen = 0;
  setcolor(ui.textColour);
  outtextxy(markerX(), itemY(menu.chosen), marker);
  stopClick();
}

// A wait for the player's confirmation: a menu without items, or the one at
// the origin after an end picture (which keeps the count of the last menu).
// There Space counts as Enter.
bool waitsForConfirmation() {
  const MenuCursor& menu = ui.menuCursor;
  return menu.count == 0 || (menu.x == 0 && menu.y == 0);
}

// The loop shared by both menus. Only the scan code is compared, so the
// letters "H" (72) and "P" (80) move the marker like the arrows: the 0 that
// precedes an arrow's scan code is read as a key of its own and ignored.
int runMenu(void (*preview)(int marked)) {
  pendingWheelSteps = 0;
  // The last key may still be the Enter that opened this menu: a pointer
  // move, which sets no key, must not end it.
  bool confirmed = false;
  while (!confirmed) {
    const int input = waitMenuInput();
    if (input >= pointedAt) {
      moveMarker(0, input - pointedAt);
      if (preview) preview(ui.menuCursor.chosen);
      continue;
    }
    ui.lastKey = input;
    switch (ui.lastKey) {
      case scan::up:
        moveMarker(-1);
        if (preview) preview(ui.menuCursor.chosen);
        break;
      case scan::down:
        moveMarker(+1);
        if (preview) preview(ui.menuCursor.chosen);
        break;
      case key::escape:
        // An Enter after the Escape confirms the current item.
        handleEscape();
        break;
      default:
        break;
    }
    if (ui.lastKey == ' ' && waitsForConfirmation()) ui.lastKey = key::enter;
    confirmed = ui.lastKey == key::enter;
  }
  confirmTone();
  return ui.menuCursor.chosen;
}
}  // namespace

namespace {
// One step of the wheel as an arrow's scan code, if any is waiting.
int wheelStep() {
  pendingWheelSteps += wheelSteps();
  if (pendingWheelSteps == 0) return 0;
  const int step = pendingWheelSteps > 0 ? 1 : -1;
  pendingWheelSteps -= step;
  return step > 0 ? scan::up : scan::down;
}
}  // namespace

int waitMenuInput() {
  const int y0 = mouseGetPosition().y;
  for (;;) {
    // A move of the pointer onto another item marks that item; a click
    // counted with it stays for the next pass, so it chooses that item.
    PointerPosition at;
    if (pointerMoved(at)) {
      const int item = itemUnderPointer(at);
      if (item >= 0 && item != ui.menuCursor.chosen) return pointedAt + item;
    }
    if (const int step = wheelStep()) return step;
    const int y = mouseGetPosition().y;
    // The press count is read on every pass, because reading resets it.
    const bool clicked = mouseLeftPresses() > 0;
    const bool keyWaiting = keypressed();
    if (keyWaiting || clicked || y != y0) {
      // A waiting key is read in any case, but a click turns the result into
      // Enter, over a key or a movement seen in the same pass.
      const int input = keyWaiting ? readkey() : y > y0 ? scan::down : scan::up;
      return clicked ? key::enter : input;
    }
    waitForInput();
  }
}

int chooseMenuItem() {
  ui.menuCursor.chosen = 0;
  outtextxy(markerX(), itemY(0), marker);
  setUpMenuMouse();
  discardTypedAhead();
  return runMenu(nullptr);
}

int chooseMenuItemWithPreview(void (*preview)(int marked)) {
  ui.menuCursor.chosen = 0;
  setcolor(ui.textColour);
  outtextxy(markerX(), itemY(0), marker);
  setUpMenuMouse();
  return runMenu(preview);
}
