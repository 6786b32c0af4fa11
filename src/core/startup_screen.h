// The start-up: settings screen, graphics start, picture cache, titles.
#pragma once

void runStartupScreen();
