// A game saved in one run of the program and loaded in the next, played
// headless with scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// A game directory of its own: the build's pictures, and room for saves.
class SavedGameRun : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("talvek-saved-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "TALVEK");
    for (const char* pictures : {"EGAVGA", "HERCULES"}) {
      fs::create_directory_symlink(fs::path(TALVEK_BUILD_DIR) / "TALVEK" / pictures,
                                   dir / "TALVEK" / pictures);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Result {
    int exitCode = -1;
    std::string trace;
  };
  Result play(const std::string& scriptName, const std::string& options) {
    const fs::path trace = dir / "trace.txt";
    fs::remove(trace);
    const std::string command = "TALVEK_STATE_DUMP=" + (dir / "dump.txt").string() + " " +
                                TALVEK_BINARY + " --headless --game-dir " +
                                (dir / "TALVEK").string() + " --input " + TALVEK_SOURCE_DIR +
                                "/tests/scripts/" + scriptName + " --trace " + trace.string() +
                                " " + options + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(trace)};
  }
};

// The trace without the file times of the listing, which differ from run to
// run.
std::string withoutFileTimes(const std::string& trace) {
  std::string kept;
  for (const std::string& line : linesOf(trace)) {
    if (line.find("\" Datum: ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST_F(SavedGameRun, GameSavedAndLoadedInTheNextRunGoesOnAsSaved) {
  const Result saving = play("save_game.txt", "--seed 8");
  ASSERT_EQ(saving.exitCode, 0);
  EXPECT_NE(saving.trace.find("\"Speichern war erfolgreich!\""), std::string::npos);
  ASSERT_EQ(fs::file_size(dir / "TALVEK" / "SPIEL3.TVK"), 17610u);

  const Result loading = play("load_game.txt", "--seed 8");
  ASSERT_EQ(loading.exitCode, 0);
  EXPECT_NE(loading.trace.find("\"Laden war erfolgreich!\""), std::string::npos);
  EXPECT_NE(loading.trace.find("text 180 136 1 left \" Datum: "), std::string::npos)
      << "slot 3 is listed with its file time";

  // Every saved value as it was: the dump of the save and of the load.
  const std::vector<std::string> dump = linesOf(readFile(dir / "dump.txt"));
  ASSERT_EQ(dump.size(), 2u);
  ASSERT_TRUE(dump[0].starts_with("saved "));
  ASSERT_TRUE(dump[1].starts_with("loaded "));
  EXPECT_EQ(dump[0].substr(6), dump[1].substr(7));

  // The loaded game goes on with the next month, not the saved one again.
  EXPECT_EQ(loading.trace.find("Januar 1975 Ihr Wetter war"), std::string::npos);
  EXPECT_NE(loading.trace.find("\"Februar 1975 Ihr Wetter war: \""), std::string::npos);
  EXPECT_NE(loading.trace.find("\"März 1975 Ihr Wetter war: \""), std::string::npos);
  EXPECT_NE(loading.trace.find("\"Herr  OTTO  im Februar 1975 hatten Sie folgende Kosten\""),
            std::string::npos);

  // Played on with the same seed and keys, it takes the same course again.
  const Result again = play("load_game.txt", "--seed 8");
  EXPECT_EQ(withoutFileTimes(again.trace), withoutFileTimes(loading.trace));
}

}  // namespace
