// What the parts of the platform layer share among themselves.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/backend.h"

// The running backend; a headless one until startPlatform chose.
Backend& activeBackend();
// Beginning of every input wait: screenshot, "wait" in the trace, frame shown.
void beginInputWait();

// Keyboard and mouse state back to the start (a new run in the tests).
void resetInput();
void resetMouseDriver();
// While scripted input is left, real keys and mouse input are ignored.
bool scriptedInputLeft();
// Function 3 reports whether the left button is held.
void setLeftButtonHeld(bool held);
// The mouse driver itself, past the host input of addMouseMotion and
// addLeftPress (which a recording holds back until an input wait).
void moveMouse(int mickeysX, int mickeysY);
void countLeftPress();
// The pointer and the wheel, past addPointerPosition and addWheelSteps.
void placePointer(int x, int y);
void countWheelSteps(int steps);

// The code point of the UTF-8 text at pos, moving pos past it; -1 for bytes
// that are not UTF-8.
long nextCodePoint(std::string_view text, size_t& pos);
