#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/input.h"
#include "state/game_state.h"
#include "ui/screen_state.h"

namespace {
// Every test starts the headless platform with its own keys and mouse events
// and the normal screen style.
class Toolkit : public ::testing::Test {
 protected:
  void play(const std::string& script, int driver = driverVga) {
    run = RunValues{};
    ui = ScreenState{};
    ui.graphicsMode = driver == driverHercules ? 3 : 1;
    startHeadlessWithScript(script);
    initgraph(driver);
    takeTestTrace();
  }

  // The pixels of colour c in the rectangle, corners included.
  static int pixelsOf(int c, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += getpixel(x, y) == c;
    return n;
  }

  static void menu(int16_t x, int16_t y, int16_t spacing, int16_t count) {
    ui.menuCursor = MenuCursor{x, y, spacing, count, 0};
    chooseMenuItem();
  }
};

TEST_F(Toolkit, ScaleXWidensOnlyInHerculesMode) {
  struct Case {
    uint8_t mode;
    int16_t x, scaled;
  };
  for (const Case c : {Case{1, 639, 639}, Case{2, 30, 30}, Case{3, 639, 719}, Case{3, 320, 360},
                       Case{3, 30, 34}, Case{3, 4, 5}, Case{3, -4, -5}}) {
    ui.graphicsMode = c.mode;
    EXPECT_EQ(scaleX(c.x), c.scaled) << "mode " << int(c.mode) << " x " << c.x;
  }
}

TEST_F(Toolkit, HerculesWorkAreaIsWiderButNotTaller) {
  play("", driverHercules);
  setfillstyle(solidFill, 15);
  bar(0, 0, getmaxx(), getmaxy());
  clearWorkArea();
  EXPECT_EQ(getpixel(34, 30), 0);
  EXPECT_EQ(getpixel(685, 319), 0);
  EXPECT_EQ(getpixel(33, 30), 15);
  EXPECT_EQ(getpixel(686, 319), 15);
  EXPECT_EQ(getpixel(100, 29), 15);
  EXPECT_EQ(getpixel(100, 320), 15);
}

// The light panel: drawn under the black palette, then shown with the list
// palette; the bevel along the right and bottom edges in its colours. In
// the Hercules mode only the panel, without palettes or bevel.
TEST_F(Toolkit, ScreenFrame) {
  constexpr int bevel[19] = {6, 6, 11, 11, 10, 10, 9, 9, 11, 11, 9, 9, 12, 12, 9, 9, 11, 11, 10};
  play("");
  drawScreenFrame();
  EXPECT_EQ(takeTestTrace(), "palette 4\npalette 11\n");
  for (int k = 0; k <= 18; ++k) {
    EXPECT_EQ(getpixel(639 - k, 100), bevel[k]) << "right edge " << k;
    EXPECT_EQ(getpixel(300, 349 - k), bevel[k]) << "bottom edge " << k;
  }
  EXPECT_EQ(getpixel(620, 100), 8);
  EXPECT_EQ(getpixel(300, 330), 8);
  EXPECT_EQ(getpixel(0, 0), 8);

  play("", driverHercules);
  drawScreenFrame();
  EXPECT_EQ(takeTestTrace(), "");
  EXPECT_EQ(getpixel(719, 344), 8);
  EXPECT_EQ(getpixel(700, 344), 8);
  EXPECT_EQ(getpixel(700, 345), 0);  // the panel ends at y 344 there
}

struct MenuCase {
  const char* script;
  int16_t count;
  int32_t chosen;
};

TEST_F(Toolkit, MenuWrapsAroundAndTakesLettersForArrows) {
  for (const MenuCase c : {MenuCase{"UP ENTER", 4, 3}, MenuCase{"DOWN DOWN DOWN DOWN ENTER", 4, 0},
                           MenuCase{"DOWN DOWN DOWN ENTER", 4, 3}, MenuCase{"\"H\" ENTER", 4, 3},
                           MenuCase{"\"PP\" ENTER", 4, 2}, MenuCase{"ENTER", 0, 0}}) {
    play(c.script);
    menu(100, 50, 20, c.count);
    EXPECT_EQ(ui.menuCursor.chosen, c.chosen) << c.script;
  }
}

TEST_F(Toolkit, MenuMovesMarkerAndErasesTheOldOne) {
  play("DOWN ENTER");
  menu(100, 50, 20, 3);
  EXPECT_EQ(pixelsOf(15, 92, 50, 99, 57), 0);
  EXPECT_GT(pixelsOf(15, 92, 70, 99, 77), 0);
}

TEST_F(Toolkit, WaitWithoutItemsReturnsOnEnterOrClick) {
  for (const char* script : {"ENTER", "CLICK", "UP DOWN ENTER"}) {
    play(script);
    ui.menuCursor.spacing = 15;
    waitForEnter();
    EXPECT_EQ(ui.menuCursor.spacing, 15) << script;
  }
}

// Where the game waits for Enter only, Space confirms as well, also as the
// answer to an Escape; the Enter after it is still there to be read (the
// process ends with 7). A menu with items takes no Space.
TEST_F(Toolkit, SpaceConfirmsOnlyAWaitForEnter) {
  struct Wait {
    const char* script;
    MenuCursor cursor;
  };
  for (const Wait w : {Wait{"\" \" ENTER", MenuCursor{0, 0, 15, 0, 0}},
                       Wait{"ESC \" \" ENTER", MenuCursor{0, 0, 15, 0, 0}},
                       // The wait after an end picture keeps the last menu's count.
                       Wait{"\" \" ENTER", MenuCursor{0, 0, 0, 6, 0}}}) {
    EXPECT_EXIT(
        {
          play(w.script);
          ui.menuCursor = w.cursor;
          chooseMenuItem();
          std::exit(readkey() == key::enter ? 7 : 8);
        },
        ::testing::ExitedWithCode(7), "")
        << w.script << " count " << w.cursor.count;
  }
  play("\" \" DOWN \" \" ENTER");
  menu(100, 50, 20, 3);
  EXPECT_EQ(ui.menuCursor.chosen, 1);
}

TEST_F(Toolkit, MouseMovesTheMarkerAndAClickConfirms) {
  // 1500 mickeys per 8 pixels: 188 mickeys are one pixel.
  play("MOUSE 0 188 MOUSE 0 188 CLICK");
  menu(100, 50, 20, 4);
  EXPECT_EQ(ui.menuCursor.chosen, 2);
}

// The pointer of a window marks the item whose row it stands on (a row
// reaches halfway to the next item, right of the marker); a click chooses
// it, and the wheel moves the marker. Items stand at y 50, 70, 90, 110.
TEST_F(Toolkit, PointerMarksTheItemUnderItAndTheWheelMovesTheMarker) {
  for (const MenuCase c :
       {MenuCase{"POINT 150 94 CLICK", 4, 2}, MenuCase{"POINT 150 114 ENTER", 4, 3},
        MenuCase{"POINT 150 94 UP ENTER", 4, 1}, MenuCase{"POINT 150 63 CLICK", 4, 0},
        MenuCase{"POINT 150 64 CLICK", 4, 1},
        MenuCase{"POINT 150 44 POINT 150 94 POINT 150 44 CLICK", 4, 0},
        MenuCase{"POINT 150 94 POINT 150 43 CLICK", 4, 2}, MenuCase{"POINT 150 123 CLICK", 4, 3},
        MenuCase{"POINT 150 124 CLICK", 4, 0}, MenuCase{"POINT 92 94 CLICK", 4, 2},
        MenuCase{"POINT 91 94 CLICK", 4, 0}, MenuCase{"POINT 610 94 CLICK", 4, 0},
        MenuCase{"WHEEL -1 ENTER", 4, 1}, MenuCase{"WHEEL 1 ENTER", 4, 3},
        MenuCase{"WHEEL -2 ENTER", 4, 2}, MenuCase{"POINT 150 94 ENTER", 0, 0}}) {
    play(c.script);
    menu(100, 50, 20, c.count);
    EXPECT_EQ(ui.menuCursor.chosen, c.chosen) << c.script;
  }
  // A pointer move is no key: the Enter that opened the menu does not end it.
  play("POINT 150 94 DOWN ENTER");
  ui.lastKey = key::enter;
  menu(100, 50, 20, 4);
  EXPECT_EQ(ui.menuCursor.chosen, 3);
  // The marker stands at the pointed item only.
  play("POINT 150 94 ENTER");
  menu(100, 50, 20, 3);
  EXPECT_EQ(pixelsOf(15, 92, 50, 99, 57), 0);
  EXPECT_GT(pixelsOf(15, 92, 90, 99, 97), 0);
}

// On the digit wheel a click on a digit puts the caret under it, a click
// elsewhere confirms, and the wheel turns the digit under the caret. The
// digits stand at x 200, 208 and 216, y 100.
TEST_F(Toolkit, WheelTakesTheCaretToADigitClickedAndTurnsWithTheWheel) {
  struct Case {
    const char* script;
    int32_t number;
  };
  for (const Case c : {Case{"POINT 203 103 CLICK WHEEL 2 ENTER", 200},
                       Case{"POINT 215 114 CLICK WHEEL -1 ENTER", 90},
                       Case{"POINT 199 103 CLICK WHEEL 2 ENTER", 0}, Case{"POINT 224 103 CLICK", 0},
                       Case{"POINT 200 98 CLICK WHEEL 1 ENTER", 100}, Case{"POINT 200 97 CLICK", 0},
                       Case{"POINT 200 115 CLICK", 0}, Case{"WHEEL 3 ENTER", 3},
                       Case{"POINT 203 103 WHEEL 1 ENTER", 1}}) {
    play(c.script);
    EXPECT_EQ(enterNumberWheel(200, 100, 3, 6), c.number) << c.script;
  }
  // A click on a digit is no key: the Enter before the wheel does not end it.
  play("POINT 203 103 CLICK UP ENTER");
  ui.lastKey = key::enter;
  EXPECT_EQ(enterNumberWheel(200, 100, 3, 6), 100);
  // The caret stands under the hundreds digit clicked on (x 200).
  play("POINT 203 103 CLICK ENTER");
  enterNumberWheel(200, 100, 3, 6);
  EXPECT_GT(pixelsOf(15, 200, 109, 207, 116), 0);
  EXPECT_EQ(pixelsOf(15, 216, 109, 223, 116), 0);
}

// A click counted in the same pass as a waiting key gives Enter; the key is
// read all the same.
TEST_F(Toolkit, ClickWinsOverAKeyWaitingInTheSamePass) {
  for (int (*wait)() : {waitMenuInput, waitWheelInput}) {
    play("");
    pushKey('P');
    addLeftPress();
    EXPECT_EQ(wait(), key::enter);
    EXPECT_FALSE(keypressed());
  }
}

// A key typed and a click made before the menu was shown (where nothing read
// them) neither move nor confirm it; the menu with a preview keeps both.
TEST_F(Toolkit, MenuDropsKeysAndClicksMadeBeforeIt) {
  play("DOWN ENTER");
  pushKey('P');
  addLeftPress();
  menu(100, 50, 20, 3);
  EXPECT_EQ(ui.menuCursor.chosen, 1);

  play("DOWN ENTER");
  addLeftPress();
  ui.menuCursor = MenuCursor{100, 50, 20, 3, 0};
  chooseMenuItemWithPreview([](int) {});
  EXPECT_EQ(ui.menuCursor.chosen, 0);
}

TEST_F(Toolkit, EscapeThenAnotherKeyBeepsAndTheMenuGoesOn) {
  play("ESC \"A\" DOWN ENTER");
  const int bellsBefore = bellCount();
  menu(100, 50, 20, 3);
  EXPECT_EQ(ui.menuCursor.chosen, 1);
  EXPECT_EQ(bellCount(), bellsBefore + 1);
}

// Where one key is awaited, an extended key is read whole: its scan code
// acts no more.
TEST_F(Toolkit, AnExtendedKeyIsOneKey) {
  play("ESC UP ENTER");  // the arrow answers the Escape; the marker stays
  menu(100, 50, 20, 4);
  EXPECT_EQ(ui.menuCursor.chosen, 0);

  play("\"A\" ENTER");
  pushKey(0);   // an arrow typed ahead of the line editor is thrown away whole,
  pushKey(72);  // not taken as an "H"
  std::string text;
  int16_t exitKey = 0;
  enterText(text, 3, 100, 100, exitKey, 0, 'Z');
  EXPECT_EQ(text, "A  ");
}

TEST_F(Toolkit, EscapeThenEnterConfirmsTheCurrentItem) {
  play("DOWN ESC ENTER");
  menu(100, 50, 20, 3);
  EXPECT_EQ(ui.menuCursor.chosen, 1);
}

TEST_F(Toolkit, EscapeTwiceEndsTheProgram) {
  EXPECT_EXIT(
      {
        play("ESC ESC");
        menu(100, 50, 20, 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Toolkit, TwoDigitWheel) {
  struct Case {
    const char* script;
    int32_t number;
  };
  for (const Case c : {Case{"UP UP UP UP UP UP UP ENTER", 7}, Case{"DOWN ENTER", 9},
                       Case{"DOWN UP ENTER", 0}, Case{"RIGHT UP ENTER", 1},
                       Case{"LEFT LEFT UP ENTER", 10}, Case{"LEFT UP RIGHT UP UP ENTER", 12}}) {
    play(c.script);
    EXPECT_EQ(enterNumberWheel(200, 100, 2, 6), c.number) << c.script;
  }
}

// Typed digits shift in at the units, as on a calculator; Backspace takes
// the units away; either brings the caret back under the units, and the
// arrows work on the typed number.
TEST_F(Toolkit, WheelTakesTypedDigits) {
  struct Case {
    const char* script;
    int16_t digits;
    int32_t number;
    const char* row;  // the digits shown last
  };
  for (const Case c :
       {Case{"\"12\" ENTER", 3, 12, "012"},
        Case{"\"1234\" ENTER", 3, 234, "234"},  // the leftmost drops off
        Case{"\"123456789\" ENTER", 8, 23456789, "23456789"},
        Case{"\"12\" BKSP ENTER", 3, 1, "001"}, Case{"\"42\" BKSP BKSP BKSP ENTER", 3, 0, "000"},
        Case{"\"7\" LEFT UP ENTER", 3, 17, nullptr},
        Case{"LEFT LEFT UP \"5\" UP ENTER", 3, 6, "005"},  // caret back at units
        Case{"\"9\" ENTER", 1, 9, "9"},
        Case{"EXT 50 EXT 8 ENTER", 3, 0, nullptr}}) {  // scan codes never type
    play(c.script);
    EXPECT_EQ(enterNumberWheel(200, 100, c.digits, 6), c.number) << c.script;
    const std::string trace = takeTestTrace();
    if (c.row) {
      const std::string drawn = "text 200 100 15 left \"" + std::string(c.row) + "\"";
      const size_t last = trace.rfind("text 200 100 ");
      ASSERT_NE(last, std::string::npos) << c.script;
      EXPECT_EQ(trace.substr(last, trace.find('\n', last) - last), drawn) << c.script;
    }
  }
  // After typing, the caret stands under the units digit (x 216).
  play("LEFT LEFT \"3\" ENTER");
  enterNumberWheel(200, 100, 3, 6);
  EXPECT_EQ(pixelsOf(15, 200, 109, 215, 116), 0);
  EXPECT_GT(pixelsOf(15, 216, 109, 223, 116), 0);
}

TEST_F(Toolkit, WheelCaretMovesUnderTheTensDigit) {
  play("LEFT ENTER");
  enterNumberWheel(200, 100, 2, 6);
  // The digits stand at x 200 and 208; the caret row starts at y 109.
  EXPECT_GT(pixelsOf(15, 200, 109, 207, 116), 0);
  EXPECT_EQ(pixelsOf(15, 208, 109, 215, 116), 0);
}

TEST_F(Toolkit, WheelFollowsTheMouse) {
  // Left to the tens, up twice, then a diagonal move: across wins.
  play("MOUSE -188 0 MOUSE 0 -188 MOUSE 0 -188 MOUSE 190 190 CLICK");
  EXPECT_EQ(enterNumberWheel(200, 100, 3, 6), 20);
}

struct TextCase {
  const char* script;
  int16_t maxLen;
  char mode;
  const char* text;
};

TEST_F(Toolkit, TextEntry) {
  for (const TextCase c :
       {TextCase{"\"äb\" ENTER", 4, 'Z', "\216B  "}, TextCase{"\"A1b2\" ENTER", 4, 'G', "12  "},
        TextCase{"\"ABCDEFGHI\" ENTER", 8, 'Z', "ABCDEFGI"},
        TextCase{"\"-1,5X\" ENTER", 5, 'N', "-1,5 "},
        TextCase{"\"ABC\" BKSP ENTER", 4, 'Z', "AB  "},
        TextCase{"\"ABC\" HOME DEL ENTER", 4, 'Z', "BC  "},
        TextCase{"\"ABC\" HOME INS \"D\" ENTER", 4, 'Z', " DBC"}}) {
    play(c.script);
    std::string text;
    int16_t exitKey = 0;
    enterText(text, c.maxLen, 100, 100, exitKey, 0, c.mode);
    EXPECT_EQ(text, c.text) << c.script;
    EXPECT_EQ(exitKey, 0) << c.script;
  }
}

TEST_F(Toolkit, FormFieldsMoveWithEnterAndArrows) {
  play("ENTER UP ESC");
  std::string text = "AB";
  int16_t exitKey = 0;
  ui.textFieldNo = 2;
  enterText(text, 2, 100, 100, exitKey, 1, 'Z');  // not this field's turn: no key read
  enterText(text, 2, 100, 100, exitKey, 2, 'Z');
  EXPECT_EQ(ui.textFieldNo, 3);
  nextTextField(2);
  EXPECT_EQ(ui.textFieldNo, 1);
  enterText(text, 2, 100, 100, exitKey, 1, 'Z');
  EXPECT_EQ(ui.textFieldNo, 0);
  nextTextField(2);
  EXPECT_EQ(ui.textFieldNo, 2);
  enterText(text, 2, 100, 100, exitKey, 2, 'Z');
  EXPECT_EQ(exitKey, 27);
  EXPECT_EQ(text, "AB");
}
}  // namespace

namespace {
class SharedPieces : public Toolkit {};

TEST_F(SharedPieces, RightAlignedPadsButNeverCuts) {
  struct Case {
    int64_t n;
    int width;
    const char* text;
  };
  for (const Case c : {Case{7, 3, "  7"}, Case{-12, 5, "  -12"}, Case{12345, 3, "12345"},
                       Case{0, 0, "0"}, Case{-5, 2, "-5"}}) {
    EXPECT_EQ(rightAligned(c.n, c.width), c.text) << c.n << " in " << c.width;
  }
}

TEST_F(SharedPieces, LotNumberAbove20Means20AndZeroSelectsNothing) {
  struct Case {
    const char* script;
    int16_t lot;
  };
  for (const Case c : {Case{"ENTER", 0}, Case{"UP UP UP ENTER", 3},
                       Case{"LEFT UP RIGHT UP UP UP UP UP ENTER", 15}, Case{"LEFT UP UP ENTER", 20},
                       Case{"LEFT UP UP RIGHT UP ENTER", 20}, Case{"LEFT DOWN ENTER", 20}}) {
    play(c.script);
    EXPECT_EQ(enterLotNumber(100, 100, 8), c.lot) << c.script;
  }
}

TEST_F(SharedPieces, YesNoDrawsBothItemsAndAnswersByTheChosenItem) {
  for (const auto& [script, yes] : {std::pair{"ENTER", true}, std::pair{"DOWN ENTER", false},
                                    std::pair{"DOWN DOWN ENTER", true}}) {
    play(script);
    EXPECT_EQ(askYesNo(310, 320, 245, 15), yes) << script;
    const std::string trace = takeTestTrace();
    EXPECT_NE(trace.find("text 320 245 15 left \"Ja\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("text 320 260 15 left \"Nein\""), std::string::npos) << trace;
  }
}

TEST_F(SharedPieces, RefusalShowsItsMessageAndWaitsForEnter) {
  play("ENTER");
  setcolor(1);
  showRefusal(50, 300, "Zu wenig Geld!");
  const std::string trace = takeTestTrace();
  EXPECT_NE(trace.find("text 50 300 1 left \"Zu wenig Geld!\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("wait"), std::string::npos) << trace;
}
}  // namespace
