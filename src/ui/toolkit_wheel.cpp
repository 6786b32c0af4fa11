// The digit wheel: a row of digits, each turned up and down like a wheel,
// with a caret " ^ " under the digit being changed.
#include <algorithm>
#include <array>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"
#include "ui/toolkit_internal.h"

namespace {
// Wheel steps read but not yet given as up or down; a wheel starts without.
int pendingWheelSteps = 0;

void setUpWheelMouse() {
  mouseHorizontalRange(0, 200);
  mouseVerticalRange(0, 200);
  mouseSetPosition(100, 100);
  mouseMickeyRatio(1500, 1500);
}
}  // namespace

int waitWheelInput() { return waitWheelInputOn({}); }

int waitWheelInputOn(const WheelDigits& digits) {
  const MouseState start = mouseGetPosition();
  for (;;) {
    // The wheel turns the digit under the caret, a step at a time.
    pendingWheelSteps += wheelSteps();
    if (pendingWheelSteps != 0) {
      const int step = pendingWheelSteps > 0 ? 1 : -1;
      pendingWheelSteps -= step;
      return step > 0 ? scan::up : scan::down;
    }
    const MouseState now = mouseGetPosition();
    // Read on every pass: reading the press count resets it.
    const bool clicked = mouseLeftPresses() > 0;
    const bool keyWaiting = keypressed();
    if (keyWaiting || clicked || now.x != start.x || now.y != start.y) {
      // A click on one of the digits puts the caret there.
      PointerPosition at;
      pointerMoved(at);
      if (clicked && pointerPosition(at) && at.y >= digits.y - 2 && at.y <= digits.y + 14 &&
          at.x >= digits.left && at.x < digits.left + 8 * digits.count) {
        if (keyWaiting) readkey();
        return pointedAt + (at.x - digits.left) / 8;
      }
      // A move across wins over one up or down; a click over everything, a
      // waiting key included, which is read all the same.
      const int input = keyWaiting         ? readkey()
                        : now.x != start.x ? (now.x > start.x ? scan::right : scan::left)
                                           : (now.y > start.y ? scan::down : scan::up);
      return clicked ? key::enter : input;
    }
    // Pointer moves alone change nothing on the wheel.
    PointerPosition at;
    pointerMoved(at);
    waitForInput();
  }
}

int32_t enterNumberWheel(int16_t x, int16_t y, int16_t requestedDigits, int16_t caretDy) {
  // The wheel has eight positions; more or fewer digits would let the caret
  // walk off them.
  const int digits = std::clamp<int>(requestedDigits, 1, 8);
  // Positions 1..8, position 8 the units; the visible ones are 9 - digits .. 8.
  std::array<int, 9> digit{};
  // The anchor is design space; the cells of the row are font cells.
  const int left = scaleX(x);
  const int firstCaretX = left - 8;
  const int lastCaretX = left + 8 * (digits - 2);
  // "^" is the second character of " ^ ", so it stands under caretX + 8.
  int caretX = lastCaretX;
  int pos = 8;
  const int caretY = y + caretDy + 3;

  outtextxy(left, y, std::string("00000000").substr(0, static_cast<std::size_t>(digits)));
  outtextxy(caretX, caretY, " ^ ");
  setfillstyle(solidFill, ui.menuBackColour);
  setUpWheelMouse();
  pendingWheelSteps = 0;
  wheelSteps();

  auto moveCaret = [&](int step, int stopX) {
    startClick();
    if (caretX != stopX) {
      caretX += 8 * step;
      pos += step;
    }
    bar(left, y + 8, left + 8 * digits, y + 14);
    outtextxy(caretX, caretY, " ^ ");
    stopClick();
  };
  auto turnDigit = [&](int step) {
    startClick();
    digit[pos] = (digit[pos] + step + 10) % 10;
    bar(caretX + 8, y, caretX + 14, y + 6);
    outtextxy(caretX + 8, y, std::string(1, static_cast<char>('0' + digit[pos])));
    stopClick();
  };

  // Typed digits come in at the units and push the others one place to the
  // left, as on a calculator (the leftmost visible one drops off); Backspace
  // takes the units digit away and moves the others right. Either puts the
  // caret back under the units.
  const int firstPos = 9 - digits;
  auto shiftRow = [&](int typed) {
    startClick();
    if (typed >= 0) {
      for (int k = firstPos; k < 8; ++k) digit[k] = digit[k + 1];
      digit[8] = typed;
    } else {
      for (int k = 8; k > firstPos; --k) digit[k] = digit[k - 1];
      digit[firstPos] = 0;
    }
    std::string row;
    for (int k = firstPos; k <= 8; ++k) row += static_cast<char>('0' + digit[k]);
    bar(left, y, left + 8 * digits - 2, y + 6);
    outtextxy(left, y, row);
    caretX = lastCaretX;
    pos = 8;
    bar(left, y + 8, left + 8 * digits, y + 14);
    outtextxy(caretX, caretY, " ^ ");
    stopClick();
  };

  // The code after an extended key's 0 is a scan code: it can move the
  // caret or turn a digit like the arrows, but never types (Alt+B sends 48,
  // the code of "0").
  bool scanCodeNext = false;
  // A click on a digit sets no key: the Enter that came before the wheel
  // must not end it.
  for (;;) {
    const int input = waitWheelInputOn({left, y, digits});
    if (input >= pointedAt) {
      // The caret to the digit clicked on.
      startClick();
      pos = firstPos + (input - pointedAt);
      caretX = firstCaretX + 8 * (input - pointedAt);
      bar(left, y + 8, left + 8 * digits, y + 14);
      outtextxy(caretX, caretY, " ^ ");
      stopClick();
      continue;
    }
    ui.lastKey = input;
    const bool typed = !scanCodeNext;
    scanCodeNext = typed && ui.lastKey == 0;
    if (typed && ui.lastKey >= '0' && ui.lastKey <= '9') {
      shiftRow(ui.lastKey - '0');
      continue;
    }
    if (typed && ui.lastKey == key::backspace) {
      shiftRow(-1);
      continue;
    }
    switch (ui.lastKey) {
      case scan::left:
        moveCaret(-1, firstCaretX);
        break;
      case scan::right:
        moveCaret(+1, lastCaretX);
        break;
      case scan::up:
        turnDigit(+1);
        break;
      case scan::down:
        turnDigit(-1);
        break;
      case key::escape:
        handleEscape();
        break;
      default:
        break;
    }
    if (ui.lastKey == key::enter) break;
  }
  confirmTone();

  int32_t number = 0;
  for (int k = 1; k <= 8; ++k) number = number * 10 + digit[k];
  return number;
}
