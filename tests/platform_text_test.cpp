/*
 * Covers the way of text from UTF-8 source strings to the screen: conversion to code page 437 and
 * back, quoting for the trace, and the text console with its cursor, scrolling and picture.
 * Console cells, cursor and colour are shared state, so the console tests first switch graphics
 * off and clear the screen.
 */
#include <gtest/gtest.h>

#include <string>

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
