#include "core/save_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/game_directory.h"
#include "core/game_state.h"
#include "core/load_game.h"
#include "core/save_buffer.h"
#include "platform/host.h"
#include "support/screen_texts.h"
#include "ui/pictures.h"

namespace fs = std::filesystem;

namespace {

// A game in progress: two players in April 1980, with a few values set.
GameState gameInProgress() {
  GameState g;
  g.playerCount = 2;
  g.currentPlayer = 2;
  g.year = 1980;
  g.month = 4;
  for (int p = 1; p <= playerSlots; ++p) {
    g.region[p] = static_cast<uint8_t>(p);
    g.titleLevel[p] = 1;
    g.weather[p] = 7;
    g.capital[p] = 1000 * p;
  }
  g.playerName[1] = "ANNA ";
  g.playerName[2] = "KARL ";
  g.cellar[2][20].priceHome = 19;
  return g;
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SaveFilesTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("talvek-saves-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    gameDirectory = {dir.string()};
    allocateSaveBuffer();
    gs = gameInProgress();
    run.lastSaveNumber = "1 ";
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  std::string path(int n) const { return (dir / ("SPIEL" + std::to_string(n) + ".TVK")).string(); }
};

TEST(SaveNumber, TheFieldGivesOneDigitOrNone) {
  struct Case {
    const char* field;
    bool tooLarge;
    int digit;  // -1 none
    const char* after;
  };
  const Case cases[] = {
      {"12", true, -1, "9 "}, {"99", true, -1, "9 "}, {"7 ", false, 7, "7 "},
      {" 7", false, 7, "7 "}, {"07", false, 7, "7 "}, {"0 ", false, 0, "0 "},
      {"00", false, 0, "0 "}, {" 0", false, 0, "0 "}, {"  ", false, -1, "  "},
  };
  for (const Case& c : cases) {
    const SaveNumber n = checkSaveNumber(c.field);
    EXPECT_EQ(n.tooLarge, c.tooLarge) << c.field;
    EXPECT_EQ(n.digit.value_or(-1), c.digit) << c.field;
    EXPECT_EQ(n.field, c.after) << c.field;
  }
  EXPECT_EQ(saveFileName(7), "SPIEL7.TVK");
  EXPECT_EQ(saveFileName(std::nullopt), "SPIEL.TVK");
}

TEST_F(SaveFilesTest, SavedGameComesBackFromItsFile) {
  ASSERT_EQ(writeSaveFile(path(3)), SaveFileResult::ok);
  EXPECT_EQ(fs::file_size(path(3)), 17610u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
  gs.capital[2] = -1;
  gs.cellar[2][20].priceHome = 0;
  ASSERT_EQ(readSaveFile(path(3)), SaveFileResult::ok);
  EXPECT_EQ(gs.capital[2], 2000);
  EXPECT_EQ(gs.cellar[2][20].priceHome, 19);
  EXPECT_EQ(gs.playerName[2], "KARL ");
}

TEST_F(SaveFilesTest, FilesThatCannotBeLoadedLeaveTheGameAlone) {
  std::ofstream(path(1), std::ios::binary) << std::string(17609, '\0');
  fs::create_directory(path(4));
  std::string damaged(17610, '\0');
  damaged[0] = 9;  // nine players
  std::ofstream(path(5), std::ios::binary) << damaged;
  const struct {
    int slot;
    SaveFileResult result;
  } cases[] = {{0, SaveFileResult::cannotOpen},
               {1, SaveFileResult::readWriteError},
               {4, SaveFileResult::cannotOpen},
               {5, SaveFileResult::readWriteError}};
  for (const auto& c : cases) {
    gs = gameInProgress();
    EXPECT_EQ(readSaveFile(path(c.slot)), c.result) << c.slot;
    EXPECT_EQ(gs.capital[2], 2000) << c.slot;
    EXPECT_EQ(gs.playerCount, 2) << c.slot;
  }
  EXPECT_STREQ(failureText(SaveFileResult::cannotOpen), "Fataler Fehler!");
  EXPECT_STREQ(failureText(SaveFileResult::readWriteError), "Schreib-/Lesefehler!");
  EXPECT_EQ(writeSaveFile(path(4)), SaveFileResult::cannotOpen) << "a directory of that name";
}

// A disk that fills up during the write: the file size limit makes the
// write fail part of the way, as a full disk does.
TEST_F(SaveFilesTest, FullDiskKeepsTheOldSave) {
  ASSERT_EQ(writeSaveFile(path(2)), SaveFileResult::ok);
  const std::string old = readBytes(path(2));
  gs.capital[1] = 777777;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const SaveFileResult result = writeSaveFile(path(2));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, SaveFileResult::readWriteError);
  EXPECT_EQ(readBytes(path(2)), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SaveFilesTest, ReadOnlyDirectoryKeepsTheOldSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only directories";
  ASSERT_EQ(writeSaveFile(path(2)), SaveFileResult::ok);
  const std::string old = readBytes(path(2));
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  gs.capital[1] = 777777;
  EXPECT_EQ(writeSaveFile(path(2)), SaveFileResult::cannotOpen);
  EXPECT_EQ(readBytes(path(2)), old);
}

TEST_F(SaveFilesTest, AnUnusableGameDirectoryLeadsToThePlayersDataDirectory) {
  EXPECT_EQ(saveDirectory(), dir.string());
  const fs::path data = dir / "data";
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  gameDirectory = {(dir / "missing").string()};
  EXPECT_EQ(saveDirectory(), (data / "talvek").string());
  EXPECT_TRUE(fs::is_directory(data / "talvek"));
  ::unsetenv("XDG_DATA_HOME");
}

// The dialogs, played on scripted keys.
class SaveDialogTest : public SaveFilesTest {
 protected:
  void SetUp() override {
    SaveFilesTest::SetUp();
    setPictureRoot(TALVEK_BUILD_DIR "/TALVEK");
  }
};

TEST_F(SaveDialogTest, SavingListsTheSlotsAndConfirms) {
  fs::create_directory(path(6));
  const std::string trace = play("\"4\" ENTER \"j\" ENTER ENTER", showSaveDialog);
  EXPECT_TRUE(has(shownTexts(trace), "S p i e l s t a n d  -  S p e i c h e r n"));
  EXPECT_TRUE(has(shownTexts(trace), "Spielstand 0     nicht vorhanden."));
  EXPECT_TRUE(has(shownTexts(trace), "Spielstand 9    nicht vorhanden.")) << "one blank less";
  EXPECT_NE(trace.find("text 180 172 1 left \"< DIR >\""), std::string::npos);
  EXPECT_TRUE(has(shownTexts(trace), "Spielstand Nr.:          max. 9"));
  EXPECT_TRUE(has(shownTexts(trace), "Speichern war erfolgreich!"));
  EXPECT_TRUE(fs::is_regular_file(path(4)));
  EXPECT_EQ(run.lastSaveNumber, "4 ");

  // The next dialog lists the file with its time and offers its number.
  const std::string second = play("ESC", showSaveDialog);
  EXPECT_NE(second.find("text 180 148 1 left \" Datum: "), std::string::npos);
  EXPECT_NE(second.find("text 189 280 1 left \"4\""), std::string::npos);
}

TEST_F(SaveDialogTest, LoadingFindsTheGameOrSaysWhyNot) {
  ASSERT_EQ(writeSaveFile(path(9)), SaveFileResult::ok);
  std::ofstream(path(1), std::ios::binary) << "short";
  const struct {
    const char* keys;
    const char* message;  // nullptr: loaded
    int capital;
  } cases[] = {
      {"\"9\" ENTER \"j\" ENTER ENTER", nullptr, 2000},
      // 12 is too large: the field becomes 9 and is asked again.
      {"\"12\" ENTER ENTER \"j\" ENTER ENTER", nullptr, 2000},
      {"\"3\" ENTER \"j\" ENTER ENTER", "Fataler Fehler!", -1},
      {"ENTER \"j\" ENTER ENTER", "Schreib-/Lesefehler!", -1},
  };
  for (const auto& c : cases) {
    gs.capital[2] = -1;
    run.lastSaveNumber = "1 ";
    const std::string trace = play(c.keys, showLoadDialog);
    EXPECT_TRUE(has(shownTexts(trace), "Spielstand 0     nicht vorhanden.")) << c.keys;
    EXPECT_EQ(gs.capital[2], c.capital) << c.keys;
    if (c.message == nullptr) {
      EXPECT_TRUE(has(shownTexts(trace), "Laden war erfolgreich!")) << c.keys;
      EXPECT_EQ(gs.gameReady, 1);
      EXPECT_EQ(gs.newGame, 0);
      EXPECT_EQ(run.lastSaveNumber, "9 ");
    } else {
      EXPECT_TRUE(has(shownTexts(trace), c.message)) << c.keys;
      EXPECT_TRUE(
          has(shownTexts(trace), "Bei weiteren Versuchen bitte auf korrekte Angaben achten."));
      EXPECT_TRUE(has(shownTexts(trace), "Laden wurde abgebrochen!"));
      EXPECT_EQ(gs.gameReady, 0);
      EXPECT_EQ(gs.newGame, 1);
      EXPECT_EQ(run.lastSaveNumber, "1 ");
    }
  }
}

TEST_F(SaveDialogTest, EscapeOrAnotherAnswerCancelsABlankAnswerWaits) {
  ASSERT_EQ(writeSaveFile(path(1)), SaveFileResult::ok);
  for (const char* keys : {"ESC", "ENTER \"n\" ENTER", "ENTER ENTER ENTER \"n\" ENTER"}) {
    gs.capital[2] = -1;
    const std::string trace = play(keys, showLoadDialog);
    EXPECT_EQ(gs.capital[2], -1) << keys;
    EXPECT_EQ(gs.gameReady, 0) << keys;
    EXPECT_FALSE(has(shownTexts(trace), "Laden wurde abgebrochen!")) << keys << ": no message";
  }
  // The blank answer really keeps the form open: the number is asked again.
  const std::string trace = play("ENTER ENTER ENTER \"j\" ENTER ENTER", showLoadDialog);
  EXPECT_TRUE(has(shownTexts(trace), "Laden war erfolgreich!"));
  EXPECT_EQ(gs.capital[2], 2000);
}

}  // namespace
