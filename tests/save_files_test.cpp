#include "save/save_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "save/game_directory.h"
#include "save/load_game.h"
#include "save/save_buffer.h"
#include "save/save_record.h"
#include "state/game_state.h"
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
  // Fills every slot, not just the two players. The capital follows the slot number, so slot 2 has
  // 2000, the value that later tests take as the sign of a loaded game.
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

// Reads in binary mode for comparing saves byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An environment variable set for one test and restored after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SaveFilesTest : public ::testing::Test {
 protected:
  fs::path dir;
  // The player's own data directory of the test, away from the real one:
  // no save of the person running the tests is listed or loaded.
  fs::path userData;
  std::optional<ScopedEnvironment> xdgDataHome;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("talvek-saves-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    userData = dir.string() + "-data";
    fs::remove_all(dir);
    fs::remove_all(userData);
    fs::create_directories(dir);
    xdgDataHome.emplace("XDG_DATA_HOME", userData.c_str());
    gameDirectory = {dir.string()};
    allocateSaveBuffer();
    gs = gameInProgress();
    run.lastSaveNumber = "1 ";
  }
  void TearDown() override {
    xdgDataHome.reset();
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
    fs::remove_all(userData);
  }
  std::string path(int n) const { return (dir / ("SPIEL" + std::to_string(n) + ".TVK")).string(); }
  std::set<std::string> filesInDir() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }
};

mode_t modeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The umask of the process for one block.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

TEST(SaveNumber, TheFieldGivesOneDigitOrNone) {
  struct Case {
    const char* field;
    bool tooLarge;
    int digit;  // -1 none
    const char* after;
  };
  // A number above 9 gives no digit and turns the field into 9, while blanks give no digit and
  // stay as they are. A valid digit moves to the left, so " 7" and "07" both become "7 ".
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
  // Spoils two saved values, so that 2000 and 19 can only come back from the file.
  gs.capital[2] = -1;
  gs.cellar[2][20].priceHome = 0;
  ASSERT_EQ(readSaveFile(path(3)), SaveFileResult::ok);
  EXPECT_EQ(gs.capital[2], 2000);
  EXPECT_EQ(gs.cellar[2][20].priceHome, 19);
  EXPECT_EQ(gs.playerName[2], "KARL ");
}

TEST_F(SaveFilesTest, FilesThatCannotBeLoadedLeaveTheGameAlone) {
  // One byte short of the full 17610, so the read must fail at the very end of the file.
  std::ofstream(path(1), std::ios::binary) << std::string(17609, '\0');
  fs::create_directory(path(4));
  // This file has the right length, so only a check of its contents can reject it.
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
    // Each case starts from the known game, and a capital of 2000 with 2 players afterwards shows
    // that the failed load changed neither.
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
// write fail part of the way, as a full disk does. The program ignores
// SIGXFSZ from its start, as this test does (see SavedGameRun for the
// program itself under a limit).
TEST_F(SaveFilesTest, FullDiskKeepsTheOldSave) {
  ASSERT_EQ(writeSaveFile(path(2)), SaveFileResult::ok);
  const std::string old = readBytes(path(2));
  gs.capital[1] = 777777;
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which would end the test program by default. Ignored, it
  // lets the write return an error instead.
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 4096 bytes is well below the 17610 of a save. Only the soft limit is lowered, so the process
  // may raise it again without special rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept so that the limit and the signal handling are restored before any check
  // runs; a check that writes its report to a file would otherwise meet the same limit.
  const SaveFileResult result = writeSaveFile(path(2));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(result, SaveFileResult::readWriteError);
  EXPECT_EQ(readBytes(path(2)), old);
  // A single entry means that the partly written file has been removed as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SaveFilesTest, ReadOnlyDirectoryKeepsTheOldSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only directories";
  ASSERT_EQ(writeSaveFile(path(2)), SaveFileResult::ok);
  const std::string old = readBytes(path(2));
  fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  gs.capital[1] = 777777;
  // SPIEL2.TVK itself stays writable, so the failure comes from the directory, where no new file
  // can be created.
  EXPECT_EQ(writeSaveFile(path(2)), SaveFileResult::cannotOpen);
  EXPECT_EQ(readBytes(path(2)), old);
}

// A FIFO of a save's name once made the load wait for a writer for good; a
// device was read as if it were a save.
TEST_F(SaveFilesTest, OnlyARegularFileIsLoaded) {
  ASSERT_EQ(::mkfifo(path(2).c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", path(3));
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path(4).size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path(4).c_str());
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(writeSaveFile(path(5)), SaveFileResult::ok);
  fs::create_symlink(path(5), path(6));  // a link to a save is a save

  const struct {
    int slot;
    SaveFileResult result;
  } cases[] = {{2, SaveFileResult::cannotOpen},
               {3, SaveFileResult::cannotOpen},
               {4, SaveFileResult::cannotOpen},
               {6, SaveFileResult::ok}};
  for (const auto& c : cases) {
    gs = gameInProgress();
    gs.capital[1] = -7;
    auto reading = std::async(std::launch::async, [&] { return readSaveFile(path(c.slot)); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // A writer that comes and goes lets the waiting open go on and the
      // read find the end, so that the test can end.
      const int writer = ::open(path(c.slot).c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      reading.wait();
      ADD_FAILURE() << "slot " << c.slot << ": the load waits";
      continue;
    }
    EXPECT_EQ(reading.get(), c.result) << c.slot;
    EXPECT_EQ(gs.capital[1], c.result == SaveFileResult::ok ? 1000 : -7) << c.slot;
  }
  ::close(server);
}

// A save killed in the middle leaves its temporary file; the next save
// removes those that no running save holds, and nothing else.
TEST_F(SaveFilesTest, TemporaryFilesOfUnfinishedSavesGoBeforeTheNextSave) {
  const std::string stale[] = {"SPIEL3.TVK.a1B2c3", "SPIEL9.TVK.ZZZZZZ", "SPIEL.TVK.000000",
                               "AUTOSAVE.TVK.x9Y8z7"};
  const std::string kept[] = {
      "SPIEL3.TVK.bak",  "SPIEL3.TVK.abcdefg", "SPIEL3.TVK.ab-def", "SPIEL33.TVK.abcdef",
      "notes.txt",       "SPIEL4.TVK",         "AUTOSAVE.TVK",      "AUTOSAVE3.TVK.abcdef",
      "AUTOSAVE.TVK.bak"};
  for (const auto& name : stale) std::ofstream(dir / name) << "partial";
  for (const auto& name : kept) std::ofstream(dir / name) << "other";
  // A save being written at this moment by another run of the game.
  const std::string busy = "SPIEL5.TVK.Busy12";
  const int busyFd = ::open((dir / busy).c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(busyFd, 0);
  ASSERT_EQ(::flock(busyFd, LOCK_EX | LOCK_NB), 0);

  ASSERT_EQ(writeSaveFile(path(2)), SaveFileResult::ok);
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({busy, "SPIEL2.TVK"});
  EXPECT_EQ(filesInDir(), expected);
  ::close(busyFd);
}

// Each directory is cleared at the first save of the run that reaches it:
// a save into another directory before, or one that found the directory
// missing, does not count for it.
TEST_F(SaveFilesTest, EveryDirectoryIsClearedAtItsFirstSave) {
  const fs::path other = dir / "other";
  const fs::path later = dir / "later";
  const fs::path stale = "SPIEL1.TVK.a1B2c3";
  fs::create_directories(other);
  std::ofstream(other / stale) << "partial";
  ASSERT_EQ(writeSaveFile(path(1)), SaveFileResult::ok);
  EXPECT_TRUE(fs::exists(other / stale)) << "only the save's own directory is cleared";
  ASSERT_EQ(writeSaveFile((other / "SPIEL1.TVK").string()), SaveFileResult::ok);
  EXPECT_FALSE(fs::exists(other / stale));

  ASSERT_EQ(writeSaveFile((later / "SPIEL1.TVK").string()), SaveFileResult::cannotOpen);
  fs::create_directories(later);
  std::ofstream(later / stale) << "partial";
  ASSERT_EQ(writeSaveFile((later / "SPIEL1.TVK").string()), SaveFileResult::ok);
  EXPECT_FALSE(fs::exists(later / stale)) << "a directory missing at first is cleared later";
}

// A save left to the system's writing back is the same file as a flushed
// one: the same bytes under the same name, the same mode, nothing left
// beside it; and it replaces an older file as a flushed save does.
TEST_F(SaveFilesTest, AnUnflushedSaveIsTheSameFileAsAFlushedOne) {
  std::vector<uint8_t> record(saveBufferSize);
  packSaveRecord(gs, record);
  const ScopedUmask mask(022);
  for (const SaveFlush flush : {SaveFlush::toDisk, SaveFlush::byTheSystem}) {
    for (const int oldMode : {-1, 0600}) {
      const std::string file = path(1);
      fs::remove(file);
      if (oldMode >= 0) {
        std::ofstream(file) << "an old save";
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(oldMode)), 0);
      }
      const std::string context =
          std::string(flush == SaveFlush::toDisk ? "flushed" : "unflushed") +
          (oldMode < 0 ? ", new" : ", replacing");
      ASSERT_EQ(writeSaveFile(file, record, flush), SaveFileResult::ok) << context;
      EXPECT_TRUE(readBytes(file) == std::string(record.begin(), record.end())) << context;
      EXPECT_EQ(modeOf(file), oldMode < 0 ? 0644u : static_cast<mode_t>(oldMode)) << context;
      EXPECT_EQ(filesInDir(), std::set<std::string>{"SPIEL1.TVK"}) << context;
    }
  }
}

// A new save is created as any new file is (0666 less the umask); a save
// replaced keeps its mode; a save made read-only is not replaced.
TEST_F(SaveFilesTest, SavesTakeTheUmaskOrKeepTheirMode) {
  const struct {
    mode_t umask;
    int oldMode;  // -1: no file yet
    SaveFileResult result;
    mode_t mode;
  } cases[] = {
      {022, -1, SaveFileResult::ok, 0644},           {077, -1, SaveFileResult::ok, 0600},
      {002, -1, SaveFileResult::ok, 0664},           {022, 0600, SaveFileResult::ok, 0600},
      {077, 0664, SaveFileResult::ok, 0664},         {022, 0444, SaveFileResult::cannotOpen, 0444},
      {022, 0400, SaveFileResult::cannotOpen, 0400},
  };
  for (const auto& c : cases) {
    const std::string file = path(1);
    fs::remove(file);
    const std::string old = "an old save";
    if (c.oldMode >= 0) {
      std::ofstream(file) << old;
      ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.oldMode)), 0);
    }
    SaveFileResult result;
    {
      const ScopedUmask mask(c.umask);
      result = writeSaveFile(file);
    }
    EXPECT_EQ(result, c.result) << std::oct << c.umask << " " << c.oldMode;
    EXPECT_EQ(modeOf(file), c.mode) << std::oct << c.umask << " " << c.oldMode;
    if (c.result != SaveFileResult::ok) {
      EXPECT_TRUE(readBytes(file) == old) << "the read-only save is kept";
    }
    EXPECT_EQ(filesInDir(), std::set<std::string>{"SPIEL1.TVK"});
  }
}

TEST_F(SaveFilesTest, AnUnusableGameDirectoryLeadsToThePlayersDataDirectory) {
  EXPECT_EQ(saveDirectory(), dir.string());
  // Does not exist yet, so saveDirectory has to create both this directory and the talvek
  // directory in it.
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

// Without a writable game directory and without HOME and XDG_DATA_HOME
// there is nowhere to keep a save: the dialogs say so instead of listing the
// root of the file system.
TEST_F(SaveDialogTest, WithoutAnyPlaceForSavesTheDialogsSaySo) {
  const ScopedEnvironment noHome("HOME", nullptr);
  const ScopedEnvironment noData("XDG_DATA_HOME", nullptr);
  gameDirectory.clear();
  const struct {
    void (*dialog)();
    const char* ended;
  } cases[] = {{showSaveDialog, "Speichern wurde abgebrochen!"},
               {showLoadDialog, "Laden wurde abgebrochen!"}};
  for (const auto& c : cases) {
    gs.gameReady = 1;
    const std::string trace = play("ENTER", c.dialog);
    EXPECT_TRUE(has(shownTexts(trace), "Kein Verzeichnis für Spielstände gefunden!"));
    EXPECT_TRUE(has(shownTexts(trace), "Weder HOME noch XDG_DATA_HOME ist gesetzt."));
    EXPECT_TRUE(has(shownTexts(trace), c.ended));
    EXPECT_EQ(trace.find("Einträge aus dem Verzeichnis"), std::string::npos);
    EXPECT_EQ(trace.find("Spielstand Nr.:"), std::string::npos) << "no number is asked";
  }
  EXPECT_EQ(gs.gameReady, 0);
  EXPECT_EQ(gs.newGame, 1);
}

// The load dialog lists the saves of the game directory and of the player's
// own directory, the directory the game saves into first.
TEST_F(SaveDialogTest, LoadingListsTheSavesOfBothPlaces) {
  const fs::path own = userData / "talvek";
  fs::create_directories(own);
  const auto saveWithCapital = [&](const fs::path& file, int capital) {
    gs.capital[2] = capital;
    ASSERT_EQ(writeSaveFile(file.string()), SaveFileResult::ok);
  };
  saveWithCapital(dir / "SPIEL3.TVK", 3000);
  saveWithCapital(own / "SPIEL3.TVK", 3001);
  saveWithCapital(own / "SPIEL5.TVK", 5001);
  saveWithCapital(dir / "SPIEL7.TVK", 7000);
  const struct {
    const char* keys;
    int capital;
  } cases[] = {{"\"3\" ENTER \"j\" ENTER ENTER", 3000},
               {"\"5\" ENTER \"j\" ENTER ENTER", 5001},
               {"\"7\" ENTER \"j\" ENTER ENTER", 7000}};
  for (const auto& c : cases) {
    gs.capital[2] = -1;
    const std::string trace = play(c.keys, showLoadDialog);
    EXPECT_TRUE(has(shownTexts(trace), "Laden war erfolgreich!")) << c.keys;
    EXPECT_EQ(gs.capital[2], c.capital) << c.keys;
    // Only slot 5 comes from the other place, and is marked.
    EXPECT_NE(trace.find("text 180 160 1 left \" Datum: "), std::string::npos);
    EXPECT_NE(trace.find(" Uhr *\""), std::string::npos);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '*'), 2) << "one mark, one legend";
    EXPECT_NE(trace.find("text 50 232 1 left \"* aus dem Verzeichnis: "), std::string::npos);
    EXPECT_TRUE(has(shownTexts(trace), "Spielstand 4     nicht vorhanden."));
  }
  // The save dialog lists only the place it writes to.
  const std::string saving = play("ESC", showSaveDialog);
  EXPECT_TRUE(has(shownTexts(saving), "Spielstand 5     nicht vorhanden."));
  EXPECT_EQ(saving.find('*'), std::string::npos);
}

}  // namespace
