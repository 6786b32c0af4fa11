/*
 * Checks scripted input, mouse arithmetic and command-line parsing through the host's public
 * calls. A script is loaded first, then readkey() and waitForInput() pull its tokens in, so the
 * order of waits and reads decides what a test sees. The trace shows how many waits that took.
 * Input state, mouse state and options live in the host and not in the tests, hence the fresh
 * start or parse in front of the checks. Cases that end the process run as death tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/input.h"

namespace {

// Ask for no more codes than the script yields: reading past its end exits the process with code 3
// instead of failing one expectation.
std::vector<int> readKeys(size_t count) {
  std::vector<int> keys;
  while (keys.size() < count) keys.push_back(readkey());
  return keys;
}

// Counts lines that are exactly "wait". The check of the preceding character skips longer lines
// that merely end in it, and 5 is the length of the text searched for.
int countWaits(const std::string& trace) {
  int waits = 0;
  for (size_t pos = 0; (pos = trace.find("wait\n", pos)) != std::string::npos; pos += 5)
    if (pos == 0 || trace[pos - 1] == '\n') ++waits;
  return waits;
}

// Takes the arguments by value because argv needs writable characters. The program name goes in
// before the pointers are collected, since inserting later could move the strings. The pointers
// die when this returns.
void parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "talvek");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(InputScript, EveryTokenKindGivesItsKeyCodes) {
  startHeadlessWithScript(
      "ENTER ESC BKSP TAB  # a comment: KEY 1\n"
      "UP DOWN LEFT RIGHT HOME END INS DEL\n"
      "F1 F10 KEY 0 KEY 255 EXT 99 \"a b\"#comment right after a token\n"
      "enter");
  // Named keys and EXT give 0 and then their code, while KEY gives its number alone: "0, 255" here
  // is KEY 0 followed by KEY 255, not an extended key.
  const std::vector<int> expected{13, 27, 8, 9,  0, 72, 0, 80, 0, 75,  0, 77, 0,   71,  0,   79,
                                  0,  82, 0, 83, 0, 59, 0, 68, 0, 255, 0, 99, 'a', ' ', 'b', 13};
  EXPECT_EQ(readKeys(expected.size()), expected);
}

TEST(InputScript, QuotedUmlautsBecomeCodePage437) {
  startHeadlessWithScript("\"äöüÄÖÜß\"");
  EXPECT_EQ(readKeys(7), (std::vector<int>{132, 148, 129, 142, 153, 154, 225}));
}

TEST(InputScript, MouseAndClickTokensReachTheDriver) {
  startHeadlessWithScript("MOUSE 16 -32 CLICK CLICK");
  mouseSetPosition(100, 100);
  // The motion is applied during this wait, so the starting position has to be set before it.
  waitForInput();
  const MouseState moved = mouseGetPosition();
  EXPECT_EQ(moved.x, 116);  // the driver starts at 8 mickeys per 8 pixels across
  EXPECT_EQ(moved.y, 84);   // and 16 down
  waitForInput();
  waitForInput();
  EXPECT_EQ(mouseLeftPresses(), 2);
  EXPECT_FALSE(keypressed());
}

TEST(InputScriptDeathTest, MalformedTokenNamesTokenAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (const Case c :
       {Case{"ENTER\nBOGUS", "\"BOGUS\" on line 2"}, Case{"\n\nKEY 256", "\"KEY 256\" on line 3"},
        Case{"EXT x1", "\"EXT x1\" on line 1"}, Case{"MOUSE 5", "\"MOUSE\" on line 1"},
        Case{"ENTER \"open text\nENTER", "\"open text\" on line 1"},
        // A NUL written the long way is not UTF-8 and must not reach the game.
        Case{"\"\xC0\x80\"", "no code page 437 code"}}) {
    EXPECT_EXIT(
        {
          startHeadlessWithScript(c.script);
          for (;;) readkey();
        },
        testing::ExitedWithCode(2), c.message)
        << c.script;
  }
}

TEST(InputScript, TextGivesOneCharacterPerWait) {
  startHeadlessWithScript("\"ab\" UP");
  takeTestTrace();
  EXPECT_FALSE(keypressed());  // outside a wait nothing is fetched
  EXPECT_EQ(readkey(), 'a');
  EXPECT_FALSE(keypressed());  // 'b' waits for the next wait: discarding type-ahead keeps it
  EXPECT_EQ(readkey(), 'b');
  EXPECT_EQ(readkey(), 0);
  EXPECT_TRUE(keypressed());  // an extended key comes whole
  EXPECT_EQ(readkey(), 72);
  // Four codes took three waits: 'a', 'b' and UP, whose 72 was already queued behind the 0.
  EXPECT_EQ(countWaits(takeTestTrace()), 3);
}

TEST(InputScript, EachWaitForInputTakesOneToken) {
  startHeadlessWithScript("ENTER ESC");
  waitForInput();
  waitForInput();
  // Both keys are queued by now, so reading them adds no wait to the count below.
  EXPECT_EQ(readKeys(2), (std::vector<int>{13, 27}));
  EXPECT_EQ(countWaits(takeTestTrace()), 2);
}

TEST(InputScriptDeathTest, ExhaustedScriptEndsWithCode3) {
  EXPECT_EXIT(
      {
        startHeadlessWithScript("ENTER # last");
        readkey();
        readkey();
      },
      testing::ExitedWithCode(3), "input exhausted");
}

class MouseDriver : public testing::Test {
 protected:
  void SetUp() override { startHeadlessWithScript(""); }
};

TEST_F(MouseDriver, RangesClampThePosition) {
  mouseHorizontalRange(0, 0);
  mouseVerticalRange(200, 2);  // given the wrong way round
  mouseSetPosition(1, 300);
  EXPECT_EQ(mouseGetPosition().x, 0);
  EXPECT_EQ(mouseGetPosition().y, 200);
  addMouseMotion(5000, -100000);
  EXPECT_EQ(mouseGetPosition().x, 0);
  EXPECT_EQ(mouseGetPosition().y, 2);
}

TEST_F(MouseDriver, MickeyRatioKeepsTheRemainder) {
  mouseMickeyRatio(1500, 1500);
  mouseSetPosition(100, 100);
  struct Step {
    int mickeys, y;
  };
  // 8 pixels per 1500 mickeys: 100 mickeys are 800/1500 of a pixel.
  for (const Step s :
       {Step{100, 100}, Step{100, 101}, Step{-200, 100}, Step{187, 100}, Step{1, 101}}) {
    // The steps build on each other, in units of 1/1500 pixel: 800 moves nothing, 1600 moves one
    // and leaves 100, -1600 brings that to -1500 and moves back one, 1496 moves nothing, 1504
    // moves one.
    addMouseMotion(0, s.mickeys);
    EXPECT_EQ(mouseGetPosition().y, s.y) << s.mickeys;
  }
}

TEST_F(MouseDriver, PressCountResetsWhenRead) {
  addLeftPress();
  addLeftPress();
  EXPECT_EQ(mouseLeftPresses(), 2);
  EXPECT_EQ(mouseLeftPresses(), 0);
}

TEST(CommandLine, OptionsAndValues) {
  parse({"--headless", "--input", "-", "--trace", "t.txt", "--seed", "-5", "--card", "hercules",
         "--scale", "3", "--aspect", "off", "--mute", "--fullscreen", "--game-dir", "g", "--shots",
         "s"});
  const HostOptions& o = hostOptions();
  EXPECT_TRUE(o.headless && o.mute && o.fullscreen);
  EXPECT_FALSE(o.aspect);
  EXPECT_EQ(o.inputFile, "-");
  EXPECT_EQ(o.traceFile, "t.txt");
  EXPECT_EQ(o.seed, -5);
  EXPECT_EQ(o.card, 7);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.gameDir, "g");
  EXPECT_EQ(o.shotsDir, "s");
  EXPECT_EQ(o.scaling, Scaling::sharp);
  // Parsing starts again from the defaults: headless, set by the first call, is off afterwards.
  parse({"--card", "none"});
  EXPECT_EQ(hostOptions().card, 0);
  EXPECT_FALSE(hostOptions().headless);
  for (const auto& [name, scaling] :
       {std::pair{"nearest", Scaling::nearest}, std::pair{"sharp", Scaling::sharp},
        std::pair{"integer", Scaling::integer}}) {
    parse({"--scaling", name});
    EXPECT_EQ(hostOptions().scaling, scaling) << name;
  }
}

TEST(CommandLineDeathTest, BadCommandLineEndsWithCode2) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--bogus"},
                                             {"extra"},
                                             {"--card", "cga"},
                                             {"--scale", "0"},
                                             {"--scale", "2x"},
                                             {"--seed"},
                                             {"--aspect", "maybe"},
                                             {"--scaling", "smooth"},
                                             {"--scaling"}}) {
    EXPECT_EXIT(parse(arguments), testing::ExitedWithCode(2), "usage: talvek") << arguments[0];
  }
}
