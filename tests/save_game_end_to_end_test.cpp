// A game saved in one run of the program and loaded in the next, played
// headless with scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/game_driver.h"

namespace fs = std::filesystem;

namespace {

// A game directory of its own: the build's pictures, and room for saves; a
// home of its own, so that no save of the person running the tests is seen.
class SavedGameRun : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("talvek-saved-game-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "TALVEK");
    fs::create_directories(dir / "home");
    for (const char* pictures : {"EGAVGA", "HERCULES"}) {
      fs::create_directory_symlink(fs::path(TALVEK_BUILD_DIR) / "TALVEK" / pictures,
                                   dir / "TALVEK" / pictures);
    }
  }
  void TearDown() override {
    fs::permissions(dir / "TALVEK", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }

  struct Result {
    int exitCode = -1;
    std::string trace;
  };
  // script: a file of tests/scripts, or a path; environment: the player's
  // variables as env takes them, by default HOME of the test's own.
  Result play(const std::string& script, const std::string& options,
              const std::string& environment = "", bool asPlayer = false) {
    const fs::path trace = dir / "trace.txt";
    fs::remove(trace);
    const std::string input = script.find('/') != std::string::npos
                                  ? script
                                  : std::string(TALVEK_SOURCE_DIR) + "/tests/scripts/" + script;
    const std::string variables =
        environment.empty() ? "HOME=" + (dir / "home").string() : environment;
    std::string command = "env -u XDG_DATA_HOME -u TALVEK_DIR " + variables +
                          " TALVEK_STATE_DUMP=" + (dir / "dump.txt").string() + " " +
                          TALVEK_BINARY + " --headless --game-dir " + (dir / "TALVEK").string() +
                          " --input " + input + " --trace " + trace.string() + " " + options;
    if (asPlayer && ::geteuid() == 0) {
      // The superuser writes wherever it likes: an ordinary player sees
      // what a read-only directory is.
      std::system(("chown -R -h 65534:65534 " + dir.string()).c_str());
      command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
    }
    const int status = std::system((command + " > /dev/null 2>&1").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(trace)};
  }
  bool shows(const Result& result, const std::string& text) const {
    return result.trace.find("\"" + text + "\"") != std::string::npos;
  }
  std::vector<std::string> filesIn(const fs::path& path) const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
      names.push_back(it->path().filename());
    std::sort(names.begin(), names.end());
    return names;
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

// The trace after the first `waits` waits, without the file times of the
// save listings.
std::string traceAfterWait(const std::string& trace, size_t waits) {
  std::string kept;
  size_t seen = 0;
  for (const std::string& line : linesOf(trace)) {
    if (seen >= waits && line.find("\" Datum: ") == std::string::npos) kept += line + "\n";
    if (line == "wait") ++seen;
  }
  return kept;
}

// An environment variable set for the games a test starts, as it was again
// afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The waits up to and including the first one after the first line holding
// `text`.
size_t waitsUpTo(const std::string& trace, const std::string& text) {
  size_t waits = 0;
  bool found = false;
  for (const std::string& line : linesOf(trace)) {
    found = found || line.find(text) != std::string::npos;
    if (line == "wait") {
      ++waits;
      if (found) return waits;
    }
  }
  return 0;
}

// Under --seed, the draws of a turn follow from the seed and the turn's place
// in the game, not from the turns this process has played: a game saved at
// the end of February 1977 and loaded in a new process holds March's state
// competition (drawn at the end of the saved turn) and draws the weather and
// prices of the months after as the same game played straight through does.
TEST_F(SavedGameRun, SeededGameLoadedInANewRunPlaysOnAsPlayedThrough) {
  const fs::path dump = dir / "dump.txt";
  const std::string options = "--seed 23 --game-dir " + (dir / "TALVEK").string();
  // The state dumps of both runs, and their automatic saves in the test's
  // own home.
  const ScopedVariable dumpTo("TALVEK_STATE_DUMP", dump.string());
  const ScopedVariable dataHome("XDG_DATA_HOME", (dir / "home").string());

  // Played through: two players end their turns; the last one saves at the
  // end of February 1977 into slot 4 and at the end of August into slot 5,
  // then the program ends.
  int saves = 0;
  bool saveDue = false;
  const DrivenGame played = driveGame(
      options, newGameTokens({{"herr", "otto"}, {"frau", "ida"}}, {0, 2}),
      [&, staff = StaffHiring{}](const Screen& screen, std::deque<std::string>& queue) mutable {
        if (staff.answer(screen, queue)) return;
        if (screen.shows("Februar 1977 Ihr Wetter war: ") ||
            screen.shows("August 1977 Ihr Wetter war: ")) {
          saveDue = true;
        }
        if (screen.shows("Hauptmenü:")) {
          queue = {"UP", "ENTER"};
        } else if (screen.shows("Speichern") && saveDue) {
          saveDue = false;
          const std::string slot = ++saves == 1 ? "\"4\"" : "\"5\"";
          queue = {"DOWN", "DOWN", "DOWN", "ENTER", slot, "ENTER", "\"j\"", "ENTER", "ENTER"};
          if (saves == 1) {
            queue.push_back("ENTER");  // "Weiter"
          } else {
            queue.insert(queue.end(), {"ESC", "ESC"});
          }
        } else if (screen.showsStart("Möchten Sie ") || screen.shows("Steigern Sie nun mit ?")) {
          queue = {"DOWN", "ENTER"};
        }
      });
  ASSERT_EQ(played.exitCode, 0) << played.errors;
  ASSERT_EQ(saves, 2);
  EXPECT_NE(played.trace.find("FÜR DEN LANDESWETTBEWERB des"), std::string::npos);
  // The keys after the first save: its confirmation, then "Weiter".
  const size_t resumedAt = waitsUpTo(played.trace, "\"Speichern war erfolgreich!\"") + 1;

  // Loaded from slot 4, with slot 5 gone as it was then, and the same keys.
  fs::remove(dir / "TALVEK" / "SPIEL5.TVK");
  std::vector<std::string> loading = {"F10",   "ENTER", "ENTER", "ENTER", "DOWN", "ENTER",
                                      "\"4\"", "ENTER", "\"j\"", "ENTER", "ENTER"};
  const size_t loadedAt = loading.size();
  loading.insert(loading.end(), played.sent.begin() + std::ptrdiff_t(resumedAt), played.sent.end());
  const DrivenGame loaded =
      driveGame(options, loading, [](const Screen&, std::deque<std::string>& queue) {
        queue = {"ESC", "ESC"};  // the keys ran out: stop
      });
  ASSERT_EQ(loaded.exitCode, 0) << loaded.errors;
  EXPECT_EQ(loaded.sent.size(), loading.size());

  // The states: saved in February and loaded, then saved in August by both
  // runs (a loaded game that went another way never reaches that save).
  const std::vector<std::string> dumps = linesOf(readFile(dump));
  ASSERT_GE(dumps.size(), 3u);
  ASSERT_TRUE(dumps[2].starts_with("loaded "));
  EXPECT_EQ(dumps[0].substr(6), dumps[2].substr(7));
  ASSERT_EQ(dumps.size(), 4u) << "the loaded game did not reach the save in August";
  EXPECT_TRUE(dumps[1] == dumps[3]) << "the game saved in August differs";
  // And all that was shown on the way.
  EXPECT_EQ(traceAfterWait(loaded.trace, loadedAt), traceAfterWait(played.trace, resumedAt));
}

// A file size limit below the size of a save: the write fails, the game says
// so and goes on, and no temporary file is left. (SIGXFSZ once ended the
// program in the middle of the save.)
TEST_F(SavedGameRun, SaveBeyondAFileSizeLimitFailsAndTheGameGoesOn) {
  // The trace goes through a pipe, which the limit does not cover.
  const std::string command = "cd " + dir.string() + " && (ulimit -f 8 && exec " + TALVEK_BINARY +
                              " --headless --game-dir TALVEK --seed 8 --input " +
                              TALVEK_SOURCE_DIR +
                              "/tests/scripts/save_game.txt --trace -) 2> errors.txt | cat > "
                              "trace.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string trace = readFile(dir / "trace.txt");
  EXPECT_NE(trace.find("\"Schreib-/Lesefehler!\""), std::string::npos)
      << readFile(dir / "errors.txt");
  EXPECT_NE(trace.find("\"Speichern wurde abgebrochen!\""), std::string::npos);
  EXPECT_TRUE(trace.ends_with("end 0\n")) << "the program ends as the script ends it";
  EXPECT_EQ(filesIn(dir / "TALVEK"), (std::vector<std::string>{"EGAVGA", "HERCULES"}));
}

// The game directory made read-only after a save: the save is still listed
// and loaded; a save of the same number in the player's own directory, where
// the saves now go, comes first.
TEST_F(SavedGameRun, SavesOfAReadOnlyGameDirectoryStillLoad) {
  ASSERT_EQ(play("save_game.txt", "--seed 8").exitCode, 0);
  ASSERT_TRUE(fs::exists(dir / "TALVEK" / "SPIEL3.TVK"));
  fs::rename(dir / "TALVEK" / "SPIEL3.TVK", dir / "TALVEK" / "SPIEL4.TVK");
  ASSERT_EQ(play("save_game.txt", "--seed 8").exitCode, 0);
  const fs::path own = dir / "home" / ".local" / "share" / "talvek";
  fs::create_directories(own);
  fs::copy_file(dir / "TALVEK" / "SPIEL3.TVK", own / "SPIEL3.TVK");
  fs::remove(dir / "TALVEK" / "SPIEL3.TVK");
  // The game directory's slot 3 holds a save of another game: its second
  // player slot has another capital.
  std::string other = readFile(own / "SPIEL3.TVK");
  other[17594] = 0x55;
  std::ofstream(dir / "TALVEK" / "SPIEL3.TVK", std::ios::binary) << other;
  fs::permissions(dir / "TALVEK",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  fs::remove(dir / "dump.txt");

  const fs::path script = dir / "load4.txt";
  std::ofstream(script) << "F10 ENTER ENTER ENTER\nDOWN ENTER\n\"4\" ENTER \"j\" ENTER\nENTER\n"
                           "ESC ESC\n";
  const Result four = play(script.string(), "--seed 8", "", true);
  EXPECT_TRUE(shows(four, "Laden war erfolgreich!")) << four.trace.substr(0, 3000);
  EXPECT_NE(four.trace.find("text 180 148 1 left \" Datum: "), std::string::npos)
      << "slot 4 of the game directory is listed";
  EXPECT_NE(four.trace.find(" Uhr *\""), std::string::npos) << "and marked as from there";

  const Result three = play("load_game.txt", "--seed 8", "", true);
  EXPECT_TRUE(shows(three, "Laden war erfolgreich!"));
  const std::vector<std::string> dump = linesOf(readFile(dir / "dump.txt"));
  ASSERT_EQ(dump.size(), 2u);
  const std::string ownBytes = readFile(own / "SPIEL3.TVK");
  static const char digits[] = "0123456789abcdef";
  std::string ownHex;
  for (const char byte : ownBytes) {
    ownHex += digits[static_cast<uint8_t>(byte) >> 4];
    ownHex += digits[static_cast<uint8_t>(byte) & 15];
  }
  EXPECT_TRUE(dump[1] == "loaded " + ownHex) << "the player's own save of slot 3 is loaded";
}

// Nowhere to save: the game directory is read-only and neither HOME nor
// XDG_DATA_HOME is set. The save dialog says so; nothing is written.
TEST_F(SavedGameRun, WithoutAnyPlaceToSaveTheGameSaysSo) {
  if (::geteuid() != 0 && ::access("/", W_OK) == 0) GTEST_SKIP() << "the root can be written";
  fs::permissions(dir / "TALVEK",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const fs::path script = dir / "save_nowhere.txt";
  std::string keys = readFile(fs::path(TALVEK_SOURCE_DIR) / "tests/scripts/save_game.txt");
  keys = keys.substr(0, keys.find("\"3\" ENTER")) + "ENTER\nESC ESC\n";
  std::ofstream(script) << keys;
  const Result result = play(script.string(), "--seed 8", "-u HOME", true);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(shows(result, "Kein Verzeichnis für Spielstände gefunden!")) << result.trace;
  EXPECT_TRUE(shows(result, "Speichern wurde abgebrochen!"));
  EXPECT_EQ(result.trace.find("Einträge aus dem Verzeichnis: \""), std::string::npos);
  EXPECT_FALSE(fs::exists("/SPIEL3.TVK"));
  EXPECT_EQ(filesIn(dir / "TALVEK"), (std::vector<std::string>{"EGAVGA", "HERCULES"}));
}

}  // namespace
