// Placeholder until keyboard and mouse land.
#include "platform/input.h"

bool keypressed() { return false; }
int readkey() { return 13; }
void waitForInput() {}
MouseState mouseGetPosition() { return {}; }
void mouseSetPosition(int, int) {}
int mouseLeftPresses() { return 0; }
void mouseHorizontalRange(int, int) {}
void mouseVerticalRange(int, int) {}
void mouseMickeyRatio(int, int) {}
