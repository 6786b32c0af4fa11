/*
 * Draws the credit texts in two parts, the name columns and a centred block, through one helper
 * that scales x to the screen but takes y as given. The columns set no text justification of their
 * own and use whatever is in force.
 */
#include "app/credits.h"

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/toolkit.h"

const char* const makerNotice = "(c) 2026 Das Talvek-Team";

namespace {

constexpr int creditHeading = 13;
constexpr int creditName = 12;

void creditText(int16_t x, int16_t y, int colour, const std::string& text) {
  setcolor(colour);
  outtextxy(scaleX(x), y, text);
}

}  // namespace

void drawCreditNames() {
  creditText(40, 260, creditHeading, "    I D E E");
  creditText(460, 260, creditHeading, "  G R A F I K");
  creditText(40, 280, creditName, "Das Talvek-Team"_cp);
  creditText(460, 280, creditName, "Talvek-Grafik"_cp);
  creditText(460, 295, creditName, "und Freunde"_cp);
}

// Justification goes back to left and top at the end, as drawCreditNames needs it.
void drawCreditBlock(int versionY) {
  settextjustify(centreText, topText);
  creditText(320, 220, creditHeading, "P R O G R A M M");
  creditText(320, 240, creditName, "Das Talvek-Team"_cp);
  creditText(320, 180, creditHeading, makerNotice);
  creditText(320, static_cast<int16_t>(versionY), creditName, "VERSION 3.0");
  settextjustify(leftText, topText);
}
