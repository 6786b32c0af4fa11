// The DOS text console: 80 x 25 cells, a cursor and a text colour.
#include "platform/console.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/sound.h"

namespace {
std::array<ConsoleCell, consoleColumns * consoleRows> cells{};
int cursorColumn = 1;  // 1-based, as gotoxy takes them
int cursorRow = 1;
uint8_t textColour = 7;

void scrollUp() {
  std::copy(cells.begin() + consoleColumns, cells.end(), cells.begin());
  std::fill(cells.end() - consoleColumns, cells.end(), ConsoleCell{' ', textColour});
}

void newLine() {
  if (cursorRow == consoleRows) {
    scrollUp();
  } else {
    ++cursorRow;
  }
}

void putCharacter(uint8_t character) {
  cells[std::size_t((cursorRow - 1) * consoleColumns + cursorColumn - 1)] = {character, textColour};
  if (++cursorColumn > consoleColumns) {
    cursorColumn = 1;
    newLine();
  }
}

void writeCharacter(uint8_t character) {
  switch (character) {
    case 7:
      bell();
      break;
    case 8:
      if (cursorColumn > 1) --cursorColumn;
      break;
    case 10:
      newLine();
      break;
    case 13:
      cursorColumn = 1;
      break;
    default:
      putCharacter(character);
  }
}

// The trace shows what is printed; a bell only sounds.
void traceWrite(const std::string& text) {
  std::string printed = text;
  std::erase(printed, '\a');
  if (printed.empty()) return;
  traceLine("console " + std::to_string(cursorColumn) + " " + std::to_string(cursorRow) + " " +
            std::to_string(textColour) + " " + traceQuote(printed));
}

}  // namespace

const ConsoleCell* consoleCells() { return cells.data(); }

void clrscr() {
  cells.fill(ConsoleCell{' ', textColour});
  cursorColumn = 1;
  cursorRow = 1;
}

// Positions outside the screen are ignored, as the DOS console does.
void gotoxy(int column, int row) {
  if (column < 1 || column > consoleColumns || row < 1 || row > consoleRows) return;
  cursorColumn = column;
  cursorRow = row;
}

// The blink bit (128) has no effect here; only the 16 colours count.
void textcolor(int colour) { textColour = uint8_t(colour & 15); }

void consoleWrite(const std::string& text) {
  traceWrite(text);
  for (const char c : text) writeCharacter(uint8_t(c));
}

void consoleWriteLine(const std::string& text) {
  consoleWrite(text);
  writeCharacter(13);
  writeCharacter(10);
}

void checkBreakOff() {}
