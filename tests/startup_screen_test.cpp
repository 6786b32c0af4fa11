/*
 * Plays scripted keys into the settings screen and the title pictures without a display, and
 * judges them by their trace and the settings they leave. The settings tests share one helper that
 * runs a key script, hands back the chosen driver through its second parameter and keeps only the
 * console lines written after the first drawing. Where a test compares these lines whole, a
 * missing, extra or reordered mark fails it.
 */
#include "app/startup_screen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/graphics.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "support/test_pictures.h"
#include "ui/screen_state.h"

namespace {

// The console lines the settings screen wrote after its first drawing,
// without the cursor parking.
std::string settingsMarks(const std::string& script, int& chosen) {
  startHeadlessWithScript(script);
  // Drops what the start has traced, so that the next take holds the settings screen's own lines.
  takeTestTrace();
  chosen = showSettingsScreen();
  std::string marks;
  std::istringstream lines(takeTestTrace());
  bool drawn = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("console 5 23"))
      drawn = true;  // the last line of the screen
    else if (drawn && line.starts_with("console") && !line.starts_with("console 1 1 0"))
      marks += line + "\n";
  }
  return marks;
}

TEST(SettingsScreen, ModeCycleReturnsToTheDetectedModeInWhite) {
  int chosen = 0;
  const std::string marks = settingsMarks("F2 F2 F2 F10", chosen);
  EXPECT_EQ(marks,
            "console 30 14 4 \"HERCULES.\"\n"
            "console 30 14 4 \"EGA.     \"\n"
            "console 30 14 15 \"VGA.     \"\n");
  EXPECT_EQ(chosen, driverVga);
}

TEST(SettingsScreen, AnotherModeNeedsTheWarningScreen) {
  int chosen = 0;
  const std::string marks = settingsMarks("F2 F10 F10", chosen);
  EXPECT_NE(marks.find("console 5 5 4 \"W A R N U N G !\""), std::string::npos);
  EXPECT_EQ(chosen, driverHercules);
}

TEST(SettingsScreen, MarksShowTheValueThatDiffersFromTheStartInRed) {
  int chosen = 0;
  EXPECT_EQ(settingsMarks("F1 F1 F4 F10", chosen),
            "console 25 12 4 \"aus.\"\n"
            "console 25 12 15 \"ein.\"\n"
            "console 30 18 4 \"ein.\"\n");
  EXPECT_EQ(ui.picturesOn, 1);
  EXPECT_EQ(run.driveBFlag, 1);
}

TEST(SettingsScreen, PlainKeysWithAFunctionKeyCodeActAlike) {
  int chosen = 0;
  // A semicolon has character code 59, which is also the scan code of F1, so it switches the
  // pictures off once; F5, F6 and x write no mark.
  EXPECT_EQ(settingsMarks("\";\" F5 F6 \"x\" F10", chosen), "console 25 12 4 \"aus.\"\n");
  EXPECT_EQ(ui.picturesOn, 0);
  EXPECT_EQ(ui.beeperOn, 1);
}

// An F-key on the first title picture is one key: the second picture still
// waits for its own.
TEST(TitlePictures, EachWaitTakesOneWholeKey) {
  test_pictures::useBlankPictures();
  startHeadlessWithScript("F10 F1 ENTER");
  takeTestTrace();
  runStartupScreen();
  const std::string trace = takeTestTrace();
  EXPECT_NE(trace.find("palette 1\nwait\npalette 4\nfullpicture 4\npalette 2\nwait\npalette 4\n"),
            std::string::npos)
      << trace;
}

TEST(SettingsScreenDeathTest, EscapeEndsTheProgram) {
  // EXPECT_EXIT runs the block in a child process, so the exit does not end the test run itself.
  EXPECT_EXIT(
      {
        startHeadlessWithScript("ESC");
        showSettingsScreen();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
