// The state of the screen and its toolkit: the graphics mode, pictures and
// beeper on or off, the colours of texts and menus, the menu cursor, the last
// key and the text fields. Every screen reads and writes it through `ui`; it
// is never saved.
#pragma once

#include <cstdint>
#include <string>

#include "ui/graphics_mode.h"

// The menu being shown, or the last one shown: its position, item spacing
// and count, and the marked item. A screen gets its answer from
// chooseFromMenu; the cursor stays here between menus because the wait after
// an end picture keeps the item count of the last menu.
struct MenuCursor {
  int16_t x = 0;
  int16_t y = 0;
  int16_t spacing = 0;
  int16_t count = 0;
  int32_t chosen = 0;
};

struct ScreenState {
  uint8_t graphicsMode = vgaMode;  // vgaMode, egaMode or herculesMode
  uint8_t picturesOn = 1;          // switched in the house
  uint8_t beeperOn = 1;
  int textColour = 15;
  int menuBackColour = 0;
  MenuCursor menuCursor;
  int lastKey = 0;
  // The line editor: the field the cursor is in (its fields count from 1),
  // the text being edited and the key that ended it.
  int16_t textFieldNo = 0;
  std::string textBuffer;  // string[40]
  int16_t textExitKey = 0;
};

extern ScreenState ui;
