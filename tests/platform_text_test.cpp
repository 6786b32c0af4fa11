#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/host.h"

TEST(Cp437, GermanLettersRoundTrip) {
  const std::string german = "äöüÄÖÜß";
  EXPECT_EQ(utf8ToCp437(german), "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(cp437ToUtf8(utf8ToCp437(german)), german);
  EXPECT_EQ("Württemberg"_cp, "W\x81rttemberg");
}

TEST(Cp437, GlyphsControlCodesAndUnknownCharacters) {
  // Codes 0x01 and 0x7F are shown as glyphs in this direction, although control characters pass
  // unchanged in the other.
  EXPECT_EQ(cp437ToUtf8("\x1A\xC4\xDB\xFA\x01\x7F"), "→─█·☺⌂");
  EXPECT_EQ(utf8ToCp437("→─█·"), "\x1A\xC4\xDB\xFA");
  EXPECT_EQ(utf8ToCp437("\a\r\n"), "\a\r\n");  // control characters stay themselves
  // One question mark per character, not per byte: the euro sign has three bytes in UTF-8.
  EXPECT_EQ(utf8ToCp437("5 €, 日"), "5 ?, ?");
  // Split so that the b is not read as another digit of the hex escape.
  EXPECT_EQ(utf8ToCp437("a\xFF"
                        "b"),
            "a?b");  // not UTF-8
  EXPECT_EQ(cp437FromCodePoint(U'é'), 130);
  EXPECT_EQ(cp437FromCodePoint(U'€'), -1);
}

TEST(Trace, QuotesEscapeAndShowGraphicCharacters) {
  struct Case {
    std::string cp437, quoted;
  };
  for (const Case& c :
       {Case{"Ja", "\"Ja\""}, Case{"say \"hi\"", "\"say \\\"hi\\\"\""},
        Case{"C:\\TALVEK", "\"C:\\\\TALVEK\""}, Case{"\x1A \xC4\xC4 \xDB \xFA", "\"→ ── █ ·\""},
        Case{"M\x81ller", "\"Müller\""}})
    EXPECT_EQ(traceQuote(c.cp437), c.quoted);
}

TEST(Console, WritesAtTheCursorWrapsScrollsAndTraces) {
  closegraph();
  clrscr();
  collectTraceForTests(true);
  gotoxy(5, 3);
  textcolor(11);
  consoleWrite("Talvek");
  consoleWriteLine(" 3.0");
  consoleWrite("x\a");
  consoleWrite("\a");  // only a beep: nothing printed, nothing traced
  // "Talvek" has 6 letters, so the next text starts in column 5 + 6 = 11; the line end then moves
  // to column 1 of row 4. The beep is left out of the trace.
  EXPECT_EQ(takeTestTrace(),
            "console 5 3 11 \"Talvek\"\nconsole 11 3 11 \" 3.0\"\nconsole 1 4 11 \"x\"\n");
  collectTraceForTests(false);
  const ConsoleCell* cells = consoleCells();
  // The cursor counts from 1 but the cells from 0, so column 5, row 3 is index 2 * 80 + 4.
  EXPECT_EQ(cells[2 * consoleColumns + 4].character, 'T');
  EXPECT_EQ(cells[2 * consoleColumns + 4].colour, 11);
  EXPECT_EQ(cells[3 * consoleColumns].character, 'x');

  gotoxy(80, 25);
  consoleWrite("ab");  // 'a' fills the last cell; the screen scrolls for 'b'
  // The scroll has moved each row up by one: the last row, index 24, is now 23, and "Talvek" went
  // from index 2 to 1.
  EXPECT_EQ(cells[23 * consoleColumns + 79].character, 'a');
  EXPECT_EQ(cells[24 * consoleColumns].character, 'b');
  EXPECT_EQ(cells[1 * consoleColumns + 4].character, 'T');
}

TEST(Console, TextScreenIsShownWhileGraphicsIsOff) {
  // Graphics is switched on and off again first, so the test also shows that the picture goes back
  // to the console.
  initgraph(driverVga);
  closegraph();
  clrscr();
  textcolor(4);
  consoleWrite("\xDB");  // full block at column 1, row 1
  const RgbImage shown = shownScreen();
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 400);
  const auto pixel = [&](int x, int y) {
    const auto at = std::size_t((y * shown.width + x) * 3);
    return std::string{char(shown.rgb[at]), char(shown.rgb[at + 1]), char(shown.rgb[at + 2])};
  };
  // The length is given because the zero bytes would otherwise end the string. A cell is 8 x 16
  // pixels, so (7, 15) is the block's last pixel, and (8, 0) and (0, 16) are just outside.
  EXPECT_EQ(pixel(0, 0), std::string("\xAA\0\0", 3));
  EXPECT_EQ(pixel(7, 15), std::string("\xAA\0\0", 3));
  EXPECT_EQ(pixel(8, 0), std::string(3, '\0'));
  EXPECT_EQ(pixel(0, 16), std::string(3, '\0'));
}

namespace {

// The 8 x 8 cell of one glyph as drawn on the screen, row by row.
using Glyph = std::array<std::array<bool, 8>, 8>;

Glyph drawnGlyph(char character) {
  initgraph(driverVga);
  setcolor(15);
  outtextxy(8, 8, std::string(1, character));
  Glyph glyph{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      glyph[std::size_t(y)][std::size_t(x)] = getpixel(8 + x, 8 + y) == 15;
  return glyph;
}

// The glyph's set pixels in pieces that touch, also across corners: each
// piece as its pixels (y * 8 + x), from the top down.
std::vector<std::vector<int>> piecesOf(const Glyph& glyph) {
  std::vector<std::vector<int>> pieces;
  std::array<bool, 64> seen{};
  for (int start = 0; start < 64; ++start) {
    if (!glyph[std::size_t(start / 8)][std::size_t(start % 8)] || seen[std::size_t(start)])
      continue;
    std::vector<int> piece{start};
    seen[std::size_t(start)] = true;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int y = piece[i] / 8 + dy;
          const int x = piece[i] % 8 + dx;
          if (y < 0 || y > 7 || x < 0 || x > 7 || !glyph[std::size_t(y)][std::size_t(x)] ||
              seen[std::size_t(y * 8 + x)])
            continue;
          seen[std::size_t(y * 8 + x)] = true;
          piece.push_back(y * 8 + x);
        }
      }
    }
    pieces.push_back(piece);
  }
  return pieces;
}

// Whether the set pixels close in a hole: blank pixels that cannot reach the
// edge of the cell through blank pixels side by side.
bool enclosesAHole(const Glyph& glyph) {
  std::array<bool, 64> outside{};
  std::vector<int> open;
  for (int i = 0; i < 64; ++i) {
    const int y = i / 8;
    const int x = i % 8;
    if ((y == 0 || y == 7 || x == 0 || x == 7) && !glyph[std::size_t(y)][std::size_t(x)]) {
      outside[std::size_t(i)] = true;
      open.push_back(i);
    }
  }
  while (!open.empty()) {
    const int i = open.back();
    open.pop_back();
    for (const int j : {i - 8, i + 8, i % 8 > 0 ? i - 1 : -1, i % 8 < 7 ? i + 1 : -1}) {
      if (j < 0 || j >= 64 || outside[std::size_t(j)] ||
          glyph[std::size_t(j / 8)][std::size_t(j % 8)])
        continue;
      outside[std::size_t(j)] = true;
      open.push_back(j);
    }
  }
  for (int i = 0; i < 64; ++i)
    if (!outside[std::size_t(i)] && !glyph[std::size_t(i / 8)][std::size_t(i % 8)]) return true;
  return false;
}

}  // namespace

// An umlaut reads as its letter with two dots: the dots stand free of the
// letter (a dot touching it, even at a corner, makes "Ü" look like a closed
// "Ö" and "Ö" like an open "Ü"), and the letter below keeps what tells its base
// letter apart: "O" and "A" close in a hole, "U" does not.
TEST(Font, UmlautsAreTheirLettersWithTwoFreeDots) {
  struct Case {
    const char* name;
    char umlaut, base;
  };
  for (const Case& c : {Case{"Ä", '\x8E', 'A'}, Case{"Ö", '\x99', 'O'}, Case{"Ü", '\x9A', 'U'},
                        Case{"ä", '\x84', 'a'}, Case{"ö", '\x94', 'o'}, Case{"ü", '\x81', 'u'}}) {
    const Glyph umlaut = drawnGlyph(c.umlaut);
    const auto pieces = piecesOf(umlaut);
    if (pieces.size() != 3) {
      ADD_FAILURE() << c.name << ": " << pieces.size()
                    << " pieces, not two dots and the letter, none touching";
      continue;
    }
    Glyph letter{};
    for (const int i : pieces[2]) letter[std::size_t(i / 8)][std::size_t(i % 8)] = true;
    for (const std::size_t dot : {0u, 1u}) {
      EXPECT_EQ(pieces[dot].size(), 1u) << c.name;
      EXPECT_LT(pieces[dot][0] / 8, pieces[2].front() / 8) << c.name << ": a dot below the top";
    }
    EXPECT_EQ(enclosesAHole(letter), enclosesAHole(drawnGlyph(c.base))) << c.name;
  }
  // The pair that was misread: the letters under the dots differ at a glance.
  EXPECT_TRUE(enclosesAHole(drawnGlyph('\x99')));
  EXPECT_FALSE(enclosesAHole(drawnGlyph('\x9A')));
}
