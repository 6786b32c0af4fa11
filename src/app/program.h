// The program from start-up to the end of the game.
#pragma once

#include <string>

[[noreturn]] void runProgram(const std::string& executablePath);
// The credits over the background, then a wait for Enter.
void showCredits();
