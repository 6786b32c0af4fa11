// The start-up: settings screen, graphics start, picture cache, titles.
#pragma once

// The text-mode settings screen; returns the chosen graphics driver or ends
// the program.
int showSettingsScreen();
// The whole start-up; returns with graphics running and the background on
// screen.
void runStartupScreen();
