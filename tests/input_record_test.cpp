// Recording the input of a game: the script text of each token, host input
// held back to one token per wait, and the seed a recording carries.
#include "platform/input_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/input_script.h"

namespace {

// What the game receives from tokens, one entry per input wait.
std::vector<std::string> deliveries(const std::vector<ScriptToken>& tokens) {
  std::vector<std::string> out;
  for (const ScriptToken& t : tokens) {
    switch (t.kind) {
      case ScriptToken::Kind::keys:
        out.push_back("keys " + t.codes);
        break;
      case ScriptToken::Kind::text:
        if (t.codes.empty()) out.push_back("nothing");
        for (const char c : t.codes) out.push_back("keys " + std::string(1, c));
        break;
      case ScriptToken::Kind::mouseMotion:
        out.push_back("mouse " + std::to_string(t.dx) + " " + std::to_string(t.dy));
        break;
      case ScriptToken::Kind::leftClick:
        out.push_back("click");
        break;
      case ScriptToken::Kind::pointer:
        out.push_back("point " + std::to_string(t.dx) + " " + std::to_string(t.dy));
        break;
      case ScriptToken::Kind::wheel:
        out.push_back("wheel " + std::to_string(t.dy));
        break;
    }
  }
  return out;
}

std::vector<ScriptToken> parsed(const std::string& script) {
  openScriptText(script);
  std::vector<ScriptToken> tokens;
  while (std::optional<ScriptToken> token = readScriptToken()) tokens.push_back(*token);
  return tokens;
}

std::string fileText(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

void parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "talvek");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::filesystem::path scratchFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("talvek-record-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path) << text;
  return path;
}

}  // namespace

// Each token written and read back gives the game the same input in the
// same waits; codes a text cannot hold are written as keys of their own.
TEST(InputRecord, WrittenTokensReadBackAsTheSameInput) {
  using K = ScriptToken::Kind;
  struct Case {
    ScriptToken token;
    const char* text;
  };
  const Case cases[] = {
      {{K::keys, "\r", 0, 0}, "ENTER"},
      {{K::keys, std::string("\0\x48", 2), 0, 0}, "UP"},
      {{K::keys, std::string("\0\x99", 2), 0, 0}, "EXT 153"},
      {{K::keys, std::string(1, '\0'), 0, 0}, "KEY 0"},
      {{K::keys, "a", 0, 0}, "\"a\""},
      {{K::keys, "#", 0, 0}, "\"#\""},
      {{K::keys, "\"", 0, 0}, "KEY 34"},
      {{K::keys, "\x84", 0, 0}, "\"ä\""},
      {{K::keys, "\x01", 0, 0}, "KEY 1"},
      {{K::text, "ab\"c\td\x94", 0, 0}, "\"ab\" KEY 34 \"c\" TAB \"dö\""},
      {{K::text, "", 0, 0}, "\"\""},
      {{K::mouseMotion, {}, -3, 70}, "MOUSE -3 70"},
      {{K::leftClick, {}, 0, 0}, "CLICK"},
      {{K::pointer, {}, 0, 4095}, "POINT 0 4095"},
      {{K::wheel, {}, 0, -3}, "WHEEL -3"},
  };
  for (const Case& c : cases) {
    const std::string text = scriptTextOf(c.token);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(deliveries(parsed(text)), deliveries({c.token})) << text;
  }
}

// Host input while recording waits for an input wait, one token each, as a
// script's would; an extended key stays whole and mouse motions in a row
// add up. The file holds the options line and the tokens in their order.
TEST(InputRecord, HostInputComesOneTokenPerWaitAndIsWritten) {
  startHeadlessWithScript("ESC");
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  startRecording(file, "the test record", "# options: --seed 7");
  pushKey('a');  // typed ahead of the first wait
  pushKey(0);
  pushKey(72);
  addMouseMotion(16, 0);
  addMouseMotion(-8, 32);
  addLeftPress();
  takeTestTrace();
  EXPECT_FALSE(keypressed()) << "nothing arrives outside a wait";
  EXPECT_EQ(readkey(), 27) << "the script's own input comes first";
  EXPECT_EQ(readkey(), 'a');
  EXPECT_FALSE(keypressed());
  EXPECT_EQ(readkey(), 0);
  EXPECT_TRUE(keypressed());
  EXPECT_EQ(readkey(), 72);
  const MouseState before = mouseGetPosition();
  waitForInput();
  const MouseState after = mouseGetPosition();
  EXPECT_EQ(after.x - before.x, 8);   // 8 mickeys: the driver's 8 per 8 pixels
  EXPECT_EQ(after.y - before.y, 16);  // 32: 16 per 8 pixels
  EXPECT_EQ(mouseLeftPresses(), 0);
  waitForInput();
  EXPECT_EQ(mouseLeftPresses(), 1);
  const std::string trace = takeTestTrace();
  size_t waits = 0;
  for (size_t pos = 0; (pos = trace.find("wait\n", pos)) != std::string::npos; ++pos) ++waits;
  EXPECT_EQ(waits, 5u);
  EXPECT_EQ(fileText(file), "# options: --seed 7\nESC\n\"a\"\nUP\nMOUSE 8 32\nCLICK\n");
  stopRecording();
}

// The pointer while recording: of moves in a row only the last position is
// kept, wheel steps in a row add up; each token takes its wait and replays
// as it was given.
TEST(InputRecord, PointerAndWheelAreRecordedAsTheyArrived) {
  startHeadlessWithScript("");
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  startRecording(file, "the test record", "# options: --seed 7");
  addPointerPosition(10, 20);
  addPointerPosition(300, 140);
  addWheelSteps(1);
  addWheelSteps(2);
  addLeftPress();
  addWheelSteps(-1);
  PointerPosition at;
  waitForInput();
  ASSERT_TRUE(pointerMoved(at));
  EXPECT_EQ(at.x, 300);
  EXPECT_EQ(at.y, 140);
  EXPECT_FALSE(pointerMoved(at)) << "a move is reported once";
  EXPECT_EQ(wheelSteps(), 0);
  waitForInput();
  EXPECT_EQ(wheelSteps(), 3);
  EXPECT_EQ(wheelSteps(), 0);
  waitForInput();
  EXPECT_EQ(mouseLeftPresses(), 1);
  waitForInput();
  EXPECT_EQ(wheelSteps(), -1);
  EXPECT_TRUE(pointerPosition(at));
  EXPECT_EQ(fileText(file), "# options: --seed 7\nPOINT 300 140\nWHEEL 3\nCLICK\nWHEEL -1\n");
  stopRecording();
}

// The seed of a recording: the command line's, else the input's options
// line, else one drawn for the recording; its file is never the input's.
TEST(InputRecord, SeedComesFromTheCommandLineTheScriptOrIsDrawn) {
  const std::string script =
      scratchFile("seeded.txt", "# options: --seed 1975 --card ega\nENTER\n");
  parse({"--input", script});
  EXPECT_EQ(hostOptions().seed, 1975);
  EXPECT_EQ(hostOptions().card, 3);
  parse({"--input", script, "--seed", "4"});
  EXPECT_EQ(hostOptions().seed, 4);
  const std::string plain = scratchFile("plain.txt", "ENTER\n");
  parse({"--input", plain});
  EXPECT_FALSE(hostOptions().seed.has_value()) << "a script without the line draws from the clock";
  parse({"--input", plain, "--record", scratchFile("out.rec", "").string()});
  EXPECT_TRUE(hostOptions().seed.has_value()) << "a recording fixes its seed";
}

TEST(InputRecordDeathTest, RecordNeverOverwritesTheInput) {
  const std::string script = scratchFile("played.txt", "ENTER\n");
  EXPECT_EXIT(parse({"--input", script, "--record", script}), testing::ExitedWithCode(2),
              "--record names the same file");
}
