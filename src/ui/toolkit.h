// The screen toolkit: design-space scaling, the work area, the light list
// panel, menus, the digit wheel and the line editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/menu_after.h"

// Key codes the screens act on. Extended keys arrive as 0 followed by their
// scan code (platform/input.h); the menus compare only that second code.
namespace key {
constexpr int backspace = 8;
constexpr int enter = 13;
constexpr int escape = 27;
}  // namespace key

// x of the 640-wide design space in the current mode (y is never scaled).
int16_t scaleX(int16_t x);
void clearWorkArea();
void drawScreenFrame();
// The menu at ui.menuCursor; returns the chosen item, 0 the first. The
// preview is called with the marked item whenever the marker moves.
int chooseMenuItem();
int chooseMenuItemWithPreview(void (*preview)(int marked));
void handleEscape();
int32_t enterNumberWheel(int16_t x, int16_t y, int16_t digits, int16_t caretDy);
void enterText(std::string& text, int16_t maxLen, int16_t x, int16_t y, int16_t& exitKey,
               int16_t fieldNo, char mode);
void showTextField(int16_t len, int16_t x, int16_t y, const std::string& text);
void nextTextField(int16_t fieldCount);

// The inputs of a menu and of the digit wheel: a key as read, or the mouse
// turned into the scan codes up/down (and left/right on the wheel) or Enter.
// The pointer of a window or page and its wheel come in too: the wheel as
// up/down, one step at a time; in a menu, the pointer moved onto an item
// other than the marked one as pointedAt + that item (0-based); on the
// wheel, a click on one of its digits as pointedAt + the digit (0 the
// leftmost), where a click elsewhere is Enter.
constexpr int pointedAt = 1000;
struct WheelDigits {
  int left = 0;  // screen x of the leftmost digit
  int y = 0;
  int count = 0;
};
int waitMenuInput();
int waitWheelInput();
int waitWheelInputOn(const WheelDigits& digits);

// Shorthands of the screens, all with design-space x: a text in the current
// colour, a solid bar, and a menu whose items are already drawn.
void drawText(int16_t x, int16_t y, const std::string& text);
void fillArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void setMenuCursor(int16_t x, int16_t y, int16_t spacing, int16_t count);
// The chosen item, 0 the first.
int chooseFromMenu(int16_t x, int16_t y, int16_t spacing, int16_t count);

// Waiting for the player's confirmation: a menu without items at (0, 0).
void waitForEnter();
// The confirmation after an end picture: the menu at (0, 0) keeps the item
// count of the last menu, so the arrows move an invisible marker.
void waitAfterEndPicture();

// The light style of the long lists: the screen frame, text colour 0 and
// menu background 8. restoreNormalStyle goes back to text colour 15 on menu
// background 0; the list's screen shows the background picture again itself.
void useLightListStyle();
void restoreNormalStyle();

// Shared pieces of the screens.

// "Ja" (or the given yes text) at (textX, y) and "Nein" at (textX, y +
// spacing) in textColour, then the menu with its marker at menuX; true for
// "Ja".
bool askYesNo(int16_t menuX, int16_t textX, int16_t y, int16_t spacing,
              const std::string& yes = "Ja");
// The same question in the current drawing colour, for screens whose texts
// are all of one colour other than textColour.
bool askYesNoInCurrentColour(int16_t menuX, int16_t textX, int16_t y, int16_t spacing,
                             const std::string& yes = "Ja");
// A refused action: the message at (x, y) in the current colour, then the
// wait for Enter. Nothing else changes.
void showRefusal(int16_t x, int16_t y, const std::string& message);
// The one end of the program: calls what the program registered to be
// released, in the order registered, and leaves graphics mode; with console
// lines it clears both screens, writes the lines and leaves the text colour
// white. Exit code 0.
[[noreturn]] void endProgram(const std::vector<std::string>& consoleLines = {});
void releaseAtProgramEnd(void (*release)());
// n right-aligned in width characters: leading blanks, never cut.
std::string rightAligned(int64_t n, int width);
// A lot number on a two-digit wheel at (x, y): above 20 means 20, 0 selects
// nothing.
int16_t enterLotNumber(int16_t x, int16_t y, int16_t caretDy);
