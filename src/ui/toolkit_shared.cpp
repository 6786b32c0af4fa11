// The pieces many screens share: the yes/no question, the refusal, the lot
// number entry, right-aligned numbers and the end of the program.
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {
constexpr int32_t highestLot = 20;
constexpr int textWhite = 15;
// Not checked for duplicates: a function registered twice is called twice.
std::vector<void (*)()> releasedAtEnd;
}  // namespace

bool askYesNo(int16_t menuX, int16_t textX, int16_t y, int16_t spacing, const std::string& yes) {
  setcolor(ui.textColour);
  return askYesNoInCurrentColour(menuX, textX, y, spacing, yes);
}

bool askYesNoInCurrentColour(int16_t menuX, int16_t textX, int16_t y, int16_t spacing,
                             const std::string& yes) {
  drawText(textX, y, yes);
  drawText(textX, static_cast<int16_t>(y + spacing), "Nein");
  // Item 0 is the yes text, so "Nein" gives false. The marker first appears in the current colour,
  // but moving it switches to textColour.
  return chooseFromMenu(menuX, y, spacing, 2) == 0;
}

void showRefusal(int16_t x, int16_t y, const std::string& message) {
  drawText(x, y, message);
  waitForEnter();
}

void releaseAtProgramEnd(void (*release)()) { releasedAtEnd.push_back(release); }

void endProgram(const std::vector<std::string>& consoleLines) {
  for (void (*release)() : releasedAtEnd) release();
  // Needs graphics mode, so it comes before closegraph; the text screen is cleared after it.
  if (!consoleLines.empty()) cleardevice();
  closegraph();
  if (!consoleLines.empty()) {
    clrscr();
    for (const std::string& line : consoleLines) consoleWriteLine(line);
    // What the shell writes next appears in white.
    textcolor(textWhite);
  }
  endProcess(0);
}

std::string rightAligned(int64_t n, int width) {
  std::string text = std::to_string(n);
  // Compared as signed, so a zero or negative width adds nothing. With width 4, -12 gets one blank
  // and 12345 stays whole.
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

int16_t enterLotNumber(int16_t x, int16_t y, int16_t caretDy) {
  const int32_t n = enterNumberWheel(x, y, 2, caretDy);
  // Two digits reach 99 at most: 35 becomes 20, while 0 passes through as no selection.
  return static_cast<int16_t>(n > highestLot ? highestLot : n);
}
