// The screen toolkit: design-space scaling, the work area, the light list
// panel, menus, the digit wheel and the line editor.
#pragma once

#include <cstdint>
#include <string>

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
// Uses run.menuCursor; the result is in run.menuCursor.chosen.
void chooseMenuItem();
void chooseMenuItemWithPreview(void (*preview)());
void handleEscape();
int32_t enterNumberWheel(int16_t x, int16_t y, int16_t digits, int16_t caretDy);
void enterText(std::string& text, int16_t maxLen, int16_t x, int16_t y, int16_t& exitKey,
               int16_t fieldNo, char mode);
void showTextField(int16_t len, int16_t x, int16_t y, const std::string& text);
void nextTextField(int16_t fieldCount);
void leaveMenuLoop();

// The inputs of a menu and of the digit wheel: a key as read, or the mouse
// turned into the scan codes up/down (and left/right on the wheel) or Enter.
int waitMenuInput();
int waitWheelInput();

// Shorthands of the screens, all with design-space x: a text in the current
// colour, a solid bar, and a menu whose items are already drawn.
void drawText(int16_t x, int16_t y, const std::string& text);
void fillArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void setMenuCursor(int16_t x, int16_t y, int16_t spacing, int16_t count);
void chooseFromMenu(int16_t x, int16_t y, int16_t spacing, int16_t count);

// Waiting for the player's confirmation: a menu without items at (0, 0).
void waitForEnter();
