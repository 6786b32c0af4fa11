// Keyboard with DOS semantics and the mouse driver.
//
// Keys are code page 437 characters; an extended key (arrows, Home, End,
// Insert, Delete, F1..F10) arrives as 0 followed by its scan code.
#pragma once

#include <cstdint>

// True when a key is waiting. Outside an input wait this never fetches new
// scripted input, so discarding typed-ahead keys cannot swallow script keys.
bool keypressed();
// Blocks until a key is there and returns it.
int readkey();
// Blocks until a key is there and reads all of it: an extended key's 0 and
// its scan code together. Returns the character, 0 for an extended key.
int readWholeKey();

// Blocks until new input arrived: a key, mouse movement or a button press.
// Presents the frame first and sleeps; nothing busy-waits.
void waitForInput();

// Mouse driver functions (software interrupt 0x33).
struct MouseState {
  int x = 0;
  int y = 0;
  int buttons = 0;
};
MouseState mouseGetPosition();                        // function 3
void mouseSetPosition(int x, int y);                  // function 4
int mouseLeftPresses();                               // function 5, resets the count
void mouseHorizontalRange(int minX, int maxX);        // function 7
void mouseVerticalRange(int minY, int maxY);          // function 8
void mouseMickeyRatio(int perEightX, int perEightY);  // function 15

// The pointer of a window or a page, beside the mouse driver: where it
// stands on the screen, in the screen's pixels. pointerMoved reports each
// move once; wheelSteps gives the steps turned since it was last called,
// up positive. Scripts move it with POINT x y and turn the wheel with WHEEL n.
struct PointerPosition {
  int x = 0;
  int y = 0;
};
bool pointerMoved(PointerPosition& position);
// Where the pointer stood at its last move; false when it never moved.
bool pointerPosition(PointerPosition& position);
int wheelSteps();

// Scan codes of the extended keys.
namespace scan {
constexpr int f1 = 59;
constexpr int f2 = 60;
constexpr int f3 = 61;
constexpr int f4 = 62;
constexpr int f6 = 64;
constexpr int f10 = 68;
constexpr int home = 71;
constexpr int up = 72;
constexpr int left = 75;
constexpr int right = 77;
constexpr int end = 79;
constexpr int down = 80;
constexpr int insert = 82;
constexpr int del = 83;
}  // namespace scan
