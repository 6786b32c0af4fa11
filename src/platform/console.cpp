// Placeholder until the text console lands.
#include "platform/console.h"

void clrscr() {}
void gotoxy(int, int) {}
void textcolor(int) {}
void consoleWrite(const std::string&) {}
void consoleWriteLine(const std::string&) {}
void checkBreakOff() {}
