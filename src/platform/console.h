// The text console: 80 x 25 cells in 16 colours, shown in the same window
// while graphics mode is off. Text is code page 437.
#pragma once

#include <string>

void clrscr();
// Column and row from 1, as on the DOS console.
void gotoxy(int column, int row);
void textcolor(int colour);
void consoleWrite(const std::string& text);
void consoleWriteLine(const std::string& text);
// Switching off the Ctrl-Break check; Ctrl-Break never ends the program here.
void checkBreakOff();
