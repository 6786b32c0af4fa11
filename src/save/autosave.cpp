#include "save/autosave.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "save/load_game.h"
#include "save/save_files.h"
#include "save/save_record.h"
#include "state/game_state.h"

namespace fs = std::filesystem;

namespace {

bool gameRunning = false;
// The record the game goes on from (--resume), prepared before the window.
std::vector<uint8_t> resumeRecord;
// What the automatic save holds of this game: the record last written or
// resumed from, its month and year (0 while none), and where it is.
std::vector<uint8_t> heldRecord;
int heldMonth = 0;
int heldYear = 0;
std::string heldPath;
bool writeFailureSaid = false;
// How the program was started, for the command in the end notice.
std::string startCommand = "talvek";

constexpr const char* englishMonths[12] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};

std::string monthAndYear(int month, int year) {
  return std::string(englishMonths[month - 1]) + " " + std::to_string(year);
}

// A word as the shell reads it back.
std::string shellWord(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789/._-+=:,") == std::string::npos)
    return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The automatic save's path, or "" when there is no directory for it. It is
// the player's, in one place whatever the game directory, so that --resume
// finds it from anywhere, and a test with a home of its own never touches it.
std::string autosavePath() {
  const std::string dir = playerDataDirectory();
  return dir.empty() ? std::string() : (fs::path(dir) / autosaveFileName).string();
}

[[noreturn]] void refuse(const std::string& why, int code) {
  std::fprintf(stderr, "talvek: %s\n", why.c_str());
  std::exit(code);
}

// A record is whole when it has the record's size and every value that
// selects a table entry or a text is in its range; `into` then holds it.
bool wholeRecord(const std::vector<uint8_t>& record, GameState& into) {
  return record.size() == static_cast<std::size_t>(saveRecordSize) &&
         unpackSaveRecord(record, into);
}

void holdRecord(std::vector<uint8_t> record, int month, int year, const std::string& path) {
  heldRecord = std::move(record);
  heldMonth = month;
  heldYear = year;
  heldPath = path;
}

}  // namespace

SaveFlush autosaveFlush(const HostOptions& options, bool inputIsTerminal) {
  const bool typed = options.inputFile == "-" && inputIsTerminal;
  return options.headless && !typed ? SaveFlush::byTheSystem : SaveFlush::toDisk;
}

void writeAutosave() {
  const std::string path = autosavePath();
  std::vector<uint8_t> record(static_cast<std::size_t>(saveRecordSize));
  packSaveRecord(gs, record);
  if (!path.empty() && record == heldRecord && path == heldPath) return;
  const SaveFileResult result =
      path.empty()
          ? SaveFileResult::cannotOpen
          : writeSaveFile(path, record, autosaveFlush(hostOptions(), ::isatty(STDIN_FILENO) == 1));
  if (result == SaveFileResult::ok) {
    holdRecord(std::move(record), gs.month, gs.year, path);
    return;
  }
  if (writeFailureSaid) return;
  writeFailureSaid = true;
  std::fprintf(stderr, "talvek: cannot write the automatic save %s\n",
               path.empty() ? "(no directory for saved games: HOME is not set)" : path.c_str());
}

void prepareResume(const std::string& executablePath) {
  if (!executablePath.empty()) startCommand = executablePath;
  if (!hostOptions().resume) return;
  if (const auto& own = scriptResumeRecord()) {
    GameState probe;
    if (!wholeRecord(*own, probe))
      refuse("the resume record of " + hostOptions().inputFile + " is damaged", 2);
    resumeRecord = *own;
    setRecordedResume(resumeRecord);
    return;
  }
  const std::string path = autosavePath();
  std::error_code error;
  if (path.empty() || !fs::exists(path, error))
    refuse("no automatic save to resume" +
               (path.empty() ? std::string(" (HOME is not set)") : " in " + path),
           1);
  if (fs::is_directory(path, error))
    refuse("the automatic save " + path + " is a directory, not a saved game", 1);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) refuse("cannot read the automatic save " + path + ": " + std::strerror(errno), 1);
  // One byte more than a record shows a file that is too long.
  std::vector<uint8_t> record(static_cast<std::size_t>(saveRecordSize) + 1);
  record.resize(std::fread(record.data(), 1, record.size(), file));
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) refuse("cannot read the automatic save " + path, 1);
  GameState resumed;
  if (!wholeRecord(record, resumed))
    refuse("the automatic save " + path + " is damaged and cannot be resumed", 1);
  resumeRecord = std::move(record);
  holdRecord(resumeRecord, resumed.month, resumed.year, path);
  setRecordedResume(resumeRecord);
}

void resumeGame() {
  // The record was checked when it was prepared.
  unpackSaveRecord(resumeRecord, gs);
  gs.newGame = 0;
  gs.gameReady = 1;
}

void setGameRunning(bool running) { gameRunning = running; }

std::string autosaveEndNotice() {
  if (!gameRunning) return {};
  if (heldYear == 0)
    return "talvek: no month of this game has ended yet, so there is no automatic save of it";
  int nextMonth = heldMonth + 1;
  int nextYear = heldYear;
  if (nextMonth > 12) {
    nextMonth = 1;
    ++nextYear;
  }
  std::string command = shellWord(startCommand) + " --resume";
  if (!hostOptions().gameDir.empty()) command += " --game-dir " + shellWord(hostOptions().gameDir);
  return "talvek: the automatic save " + heldPath + " holds this game after " +
         monthAndYear(heldMonth, heldYear) + "; \"" + command + "\" goes on with " +
         monthAndYear(nextMonth, nextYear);
}
