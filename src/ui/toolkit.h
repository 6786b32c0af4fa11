// The screen toolkit: design-space scaling, the work area, the light list
// panel, menus, the digit wheel and the line editor.
#pragma once

#include <cstdint>
#include <string>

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

// Waiting for the player's confirmation: a menu without items at (0, 0).
void waitForEnter();
