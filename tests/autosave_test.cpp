// The automatic save at the end of every month and --resume, played by the
// program itself: ended by a double Escape, by a quit signal while it waits
// on a pipe, by the window's close button, a signal or a lost display in a
// real window; refused when the save is missing or damaged; never read by a
// script that does not ask for it; and a recording of a resumed game that
// plays again exactly.
#include "save/autosave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "save/save_files.h"
#include "support/files.h"
#include "support/window_session.h"

namespace fs = std::filesystem;

namespace {

const fs::path scripts = fs::path(TALVEK_SOURCE_DIR) / "tests" / "scripts";

std::string hexOf(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// The record of the last dump line of an event ("saved", "resumed").
std::string dumped(const fs::path& dump, const std::string& event) {
  std::string record;
  for (const std::string& line : linesOf(readFile(dump)))
    if (line.starts_with(event + " ")) record = line.substr(event.size() + 1);
  return record;
}

// The lines of the terminal that tell what the automatic save holds.
std::vector<std::string> notices(const std::string& errors) {
  std::vector<std::string> found;
  for (const std::string& line : linesOf(errors))
    if (line.find("automatic save") != std::string::npos) found.push_back(line);
  return found;
}

// The trace from the first month computation on.
std::string fromMonthLoop(const std::string& trace) {
  const size_t at = trace.find("\"Es wird berechnet ...\"");
  return at == std::string::npos ? std::string() : trace.substr(at);
}

// A game directory of its own (the build's pictures, room for the numbered
// saves) and a home of its own, where the automatic save lands, so that
// nothing of the player's is read or written.
class Autosave : public ::testing::Test {
 protected:
  fs::path dir;
  fs::path gameDir;
  fs::path autosave;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("talvek-autosave-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    gameDir = dir / "TALVEK";
    autosave = dir / "home" / "data" / "talvek" / "AUTOSAVE.TVK";
    fs::create_directories(gameDir);
    fs::create_directories(dir / "home");
    for (const char* pictures : {"EGAVGA", "HERCULES"}) {
      fs::create_directory_symlink(fs::path(TALVEK_BUILD_DIR) / "TALVEK" / pictures,
                                   gameDir / pictures);
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string environment() const {
    return "env -u TALVEK_DIR HOME=" + (dir / "home").string() +
           " XDG_DATA_HOME=" + (dir / "home" / "data").string() +
           " TALVEK_STATE_DUMP=" + (dir / "dump.txt").string() + " ";
  }

  struct Run {
    int exitCode = -1;
    std::string trace;
    std::string errors;
  };
  // A headless game with the script and options; trace and terminal kept.
  Run play(const fs::path& script, const std::string& options) {
    fs::remove(dir / "trace.txt");
    const std::string command = "cd " + dir.string() + " && " + environment() + TALVEK_BINARY +
                                " --headless --game-dir " + gameDir.string() + " --input " +
                                script.string() + " --trace trace.txt " + options +
                                " > /dev/null 2> errors.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "trace.txt"),
            readFile(dir / "errors.txt")};
  }

  // The same game with its script typed at a terminal (--input -): the
  // bytes reach the game's standard input through a pseudo-terminal in raw
  // mode, as they stand in the script.
  Run playTyped(const fs::path& script, const std::string& options) {
    fs::remove(dir / "trace.txt");
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
      ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
      return {};
    }
    const int typed = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    termios mode{};
    if (typed < 0 || ::tcgetattr(typed, &mode) != 0) {
      ADD_FAILURE() << "the pseudo-terminal does not open: " << std::strerror(errno);
      if (typed >= 0) ::close(typed);
      ::close(terminal);
      return {};
    }
    ::cfmakeraw(&mode);
    ::tcsetattr(typed, TCSANOW, &mode);
    const std::string command =
        "cd " + dir.string() + " && " + environment() + TALVEK_BINARY + " --headless --game-dir " +
        gameDir.string() + " --input - --trace trace.txt " + options + " > /dev/null 2> errors.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(typed, 0);
      ::close(typed);
      ::close(terminal);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(typed);
    // A short script fits the terminal's buffer whole.
    const std::string keys = readFile(script);
    const bool sent = ::write(terminal, keys.data(), keys.size()) == ssize_t(keys.size());
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(terminal);
    if (!sent) ADD_FAILURE() << "the script was not typed whole";
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "trace.txt"),
            readFile(dir / "errors.txt")};
  }

  // The game resumed with resume_game.txt: it must go on from the month
  // after January 1975 with the very state the automatic save holds.
  Run expectResumedFromJanuary(const std::string& context) {
    const std::string held = hexOf(readFile(autosave));
    const Run resumed = play(scripts / "resume_game.txt", "--seed 8 --resume");
    EXPECT_EQ(resumed.exitCode, 0) << context << "\n" << resumed.errors;
    EXPECT_EQ(dumped(dir / "dump.txt", "resumed"), held) << context;
    EXPECT_EQ(resumed.trace.find("Januar 1975 Ihr Wetter war"), std::string::npos) << context;
    EXPECT_NE(resumed.trace.find("\"Februar 1975 Ihr Wetter war: \""), std::string::npos)
        << context;
    EXPECT_NE(resumed.trace.find("\"März 1975 Ihr Wetter war: \""), std::string::npos) << context;
    // February has ended in the resumed game, so the save holds that now.
    const std::vector<std::string> said = notices(resumed.errors);
    EXPECT_EQ(said.size(), 1u) << context << "\n" << resumed.errors;
    if (!said.empty()) {
      EXPECT_NE(said[0].find("after February 1975"), std::string::npos) << said[0];
    }
    return resumed;
  }
};

// A double Escape at the continue menu of the month's last player: the
// automatic save holds what a save into a numbered slot at that moment
// holds, the numbered saves are left as they are, the terminal names the
// month and the command, and the resumed game goes on exactly as the game
// loaded from the numbered save does.
TEST_F(Autosave, DoubleEscapeLeavesTheMonthToResume) {
  const Run saving = play(scripts / "save_game.txt", "--seed 8");
  ASSERT_EQ(saving.exitCode, 0) << saving.errors;
  ASSERT_EQ(fs::file_size(autosave), 17610u);
  EXPECT_EQ(hexOf(readFile(autosave)), dumped(dir / "dump.txt", "saved"));
  EXPECT_EQ(readFile(autosave), readFile(gameDir / "SPIEL3.TVK"));
  for (int n = 0; n <= 9; ++n)
    EXPECT_EQ(fs::exists(gameDir / ("SPIEL" + std::to_string(n) + ".TVK")), n == 3) << n;
  EXPECT_FALSE(fs::exists(gameDir / "AUTOSAVE.TVK"));

  const std::vector<std::string> said = notices(saving.errors);
  ASSERT_EQ(said.size(), 1u) << saving.errors;
  EXPECT_NE(said[0].find(autosave.string() + " holds this game after January 1975"),
            std::string::npos)
      << said[0];
  EXPECT_NE(said[0].find(" --resume --game-dir " + gameDir.string() +
                         "\" goes on with February "
                         "1975"),
            std::string::npos)
      << said[0];

  const Run resumed = expectResumedFromJanuary("double Escape");
  const Run loaded = play(scripts / "load_game.txt", "--seed 8");
  ASSERT_EQ(loaded.exitCode, 0);
  EXPECT_FALSE(fromMonthLoop(loaded.trace).empty());
  EXPECT_EQ(fromMonthLoop(resumed.trace), fromMonthLoop(loaded.trace));
}

// SIGTERM, SIGHUP and SIGINT while the game waits for its script on a pipe
// end it the orderly way: the wait wakes, exit code 0, the same one line. A
// hang-up ignored from the start (nohup) stays ignored.
TEST_F(Autosave, QuitSignalsEndTheGameInOrder) {
  const std::string script =
      "F10 ENTER ENTER ENTER ENTER ENTER \"herr\" ENTER \"otto\" ENTER "
      "ENTER ENTER ENTER ENTER UP ENTER ENTER\n";
  struct Case {
    int signal;
    bool hangUpIgnored;
  };
  for (const auto [signal, hangUpIgnored] :
       {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGINT, false}, Case{SIGTERM, true}}) {
    fs::remove(autosave);
    fs::remove(dir / "trace.txt");
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const std::string errorsPath = (dir / "errors.txt").string();
    const std::string tracePath = (dir / "trace.txt").string();
    const std::string game = gameDir.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(input[0], 0);
      ::close(input[1]);
      const int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(errors, 2);
      ::setenv("HOME", (dir / "home").c_str(), 1);
      ::setenv("XDG_DATA_HOME", (dir / "home" / "data").c_str(), 1);
      if (hangUpIgnored) ::signal(SIGHUP, SIG_IGN);
      ::execl(TALVEK_BINARY, TALVEK_BINARY, "--headless", "--seed", "8", "--game-dir", game.c_str(),
              "--input", "-", "--trace", tracePath.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    ASSERT_EQ(::write(input[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    // The continue menu is up and the game waits on the pipe for more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      const std::string trace = readFile(dir / "trace.txt");
      if (trace.find("\"Weiter\"") != std::string::npos && trace.ends_with("wait\n")) break;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << trace;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int status = 0;
    if (hangUpIgnored) {
      ::kill(pid, SIGHUP);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "an ignored hang-up ended the game";
    }
    ::kill(pid, signal);
    ::waitpid(pid, &status, 0);
    ::close(input[1]);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " was not handled";
    EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
    EXPECT_TRUE(readFile(dir / "trace.txt").ends_with("wait\nend 0\n")) << signal;
    const std::vector<std::string> said = notices(readFile(dir / "errors.txt"));
    ASSERT_EQ(said.size(), 1u) << signal;
    EXPECT_NE(said[0].find("after January 1975"), std::string::npos) << said[0];
    expectResumedFromJanuary("signal " + std::to_string(signal));
  }
}

// A game that ended before the first month was over has no automatic save
// of its own, and the terminal says so instead of naming an older one.
TEST_F(Autosave, AGameEndedInItsFirstMonthSaysItHasNoSave) {
  std::ofstream(dir / "early.txt") << "F10 ENTER ENTER ENTER ENTER ENTER \"herr\" ENTER "
                                      "\"otto\" ENTER ENTER ENTER ENTER ESC ESC\n";
  fs::create_directories(autosave.parent_path());
  std::ofstream(autosave, std::ios::binary) << std::string(17610, '\0');
  const Run early = play(dir / "early.txt", "--seed 8");
  EXPECT_EQ(early.exitCode, 0);
  const std::vector<std::string> said = notices(early.errors);
  ASSERT_EQ(said.size(), 1u) << early.errors;
  EXPECT_NE(said[0].find("no automatic save of it"), std::string::npos) << said[0];
  // Before a game is set up, nothing is said at all.
  std::ofstream(dir / "start.txt") << "F10 ESC ESC\n";
  EXPECT_TRUE(notices(play(dir / "start.txt", "").errors).empty());
}

// A missing or damaged automatic save is refused before any screen, with one
// line and exit code 1.
TEST_F(Autosave, MissingOrDamagedSaveIsRefused) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file, const std::string& whole);
  };
  const Run saving = play(scripts / "save_game.txt", "--seed 8");
  ASSERT_EQ(saving.exitCode, 0);
  const std::string whole = readFile(autosave);
  for (const Case c : {
           Case{"missing", [](const fs::path&f, const std::string&) { fs::remove(f); }},
           Case{"empty", [](const fs::path&f, const std::string&) { std::ofstream(f) << ""; }},
           Case{"short by a byte",
                [](const fs::path&f, const std::string&w) {
                  std::ofstream(f, std::ios::binary) << w.substr(0, w.size() - 1);
                }},
           Case{"a byte too long",
                [](const fs::path&f, const std::string&w) {
                  std::ofstream(f, std::ios::binary) << w << 'x';
                }},
           Case{"month 13",
                [](const fs::path&f, const std::string&w) {
                  std::string bad = w;
                  bad[6] = 13;
                  std::ofstream(f, std::ios::binary) << bad;
                }},
           Case{"a directory",
                [](const fs::path&f, const std::string&) {
                  fs::remove(f);
                  fs::create_directory(f);
                }},
       }) {
    c.make(autosave, whole);
    const Run refused = play(scripts / "resume_game.txt", "--seed 8 --resume");
    EXPECT_EQ(refused.exitCode, 1) << c.name;
    EXPECT_EQ(linesOf(refused.errors).size(), 1u) << c.name << "\n" << refused.errors;
    EXPECT_TRUE(refused.errors.starts_with("talvek: ")) << refused.errors;
    EXPECT_NE(refused.errors.find(autosave.string()), std::string::npos) << refused.errors;
    EXPECT_TRUE(refused.trace.empty()) << c.name << ": the game started";
    fs::remove_all(autosave);
  }
}

// Without --resume a script never reads the automatic save: a damaged one or
// one of another game changes nothing it does.
TEST_F(Autosave, AScriptWithoutResumeIgnoresTheSave) {
  ASSERT_EQ(play(scripts / "save_game.txt", "--seed 8").exitCode, 0);
  const std::string otherGame = readFile(autosave);
  fs::remove(autosave);
  const fs::path script = scripts / "two_months.txt";
  const Run without = play(script, "--seed 5");
  ASSERT_FALSE(without.trace.empty());
  for (const std::string& kept : {std::string(100, 'x'), otherGame}) {
    std::ofstream(autosave, std::ios::binary) << kept;
    EXPECT_EQ(play(script, "--seed 5").trace, without.trace);
  }
}

// A recording of a resumed game holds the record it resumed from and plays
// again exactly, whatever the automatic save holds by then; a damaged
// record in a recording is refused as a bad script.
TEST_F(Autosave, RecordingOfAResumedGamePlaysAgain) {
  ASSERT_EQ(play(scripts / "save_game.txt", "--seed 8").exitCode, 0);
  const fs::path recording = dir / "resumed.txt";
  const Run recorded =
      play(scripts / "resume_game.txt", "--seed 8 --resume --record " + recording.string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
  const std::string resumedFrom = dumped(dir / "dump.txt", "resumed");
  const std::string text = readFile(recording);
  EXPECT_TRUE(text.starts_with("# options: --seed 8 --resume\n# resume ")) << text.substr(0, 80);

  std::ofstream(autosave, std::ios::binary) << "damaged";
  fs::remove(dir / "dump.txt");
  const Run replayed = play(recording, "");
  EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
  EXPECT_EQ(replayed.trace, recorded.trace);
  EXPECT_EQ(dumped(dir / "dump.txt", "resumed"), resumedFrom);

  for (const auto& [from, to] : {std::pair<std::string, std::string>{"# resume 0", "# resume g"},
                                 {"# resume 01", "# resume 0"}}) {
    std::string broken = text;
    broken.replace(broken.find(from), from.size(), to);
    std::ofstream(dir / "broken.txt", std::ios::binary) << broken;
    const Run refused = play(dir / "broken.txt", "");
    EXPECT_EQ(refused.exitCode, 2) << to;
    EXPECT_EQ(linesOf(refused.errors).size(), 1u) << refused.errors;
    EXPECT_TRUE(refused.trace.empty());
  }
}

// A game that a person plays waits for the disk every month; one played by
// a script leaves the automatic save to the system's writing back.
TEST(AutosaveFlush, APersonsGameWaitsForTheDiskAScriptsDoesNot) {
  const struct {
    const char* game;
    bool headless;
    const char* input;
    bool inputIsTerminal;
    SaveFlush flush;
  } cases[] = {
      {"window", false, "", false, SaveFlush::toDisk},
      {"window playing a recording", false, "game.txt", false, SaveFlush::toDisk},
      {"window, input typed", false, "-", true, SaveFlush::toDisk},
      {"headless script", true, "game.txt", false, SaveFlush::byTheSystem},
      {"headless script, a terminal at hand", true, "game.txt", true, SaveFlush::byTheSystem},
      {"headless, a program's pipe", true, "-", false, SaveFlush::byTheSystem},
      {"headless, typed at a terminal", true, "-", true, SaveFlush::toDisk},
  };
  for (const auto& c : cases) {
    HostOptions options;
    options.headless = c.headless;
    options.inputFile = c.input;
    EXPECT_EQ(autosaveFlush(options, c.inputIsTerminal), c.flush) << c.game;
  }
}

// Typed at a terminal, where the automatic save is flushed, or played from
// the script's file, where it is not: the same trace, the same automatic
// save and the same numbered save, byte for byte.
TEST_F(Autosave, TypedOrScriptedTheGameAndItsSavesAreTheSame) {
  const Run scripted = play(scripts / "save_game.txt", "--seed 8");
  ASSERT_EQ(scripted.exitCode, 0) << scripted.errors;
  const std::string autosaved = readFile(autosave);
  const std::string saved = readFile(gameDir / "SPIEL3.TVK");
  ASSERT_EQ(autosaved.size(), 17610u);
  fs::remove(autosave);
  fs::remove(gameDir / "SPIEL3.TVK");

  const Run typed = playTyped(scripts / "save_game.txt", "--seed 8");
  ASSERT_EQ(typed.exitCode, 0) << typed.errors;
  EXPECT_EQ(typed.trace, scripted.trace);
  EXPECT_EQ(typed.errors, scripted.errors);
  EXPECT_TRUE(readFile(autosave) == autosaved);
  EXPECT_TRUE(readFile(gameDir / "SPIEL3.TVK") == saved);
}

// In a real window: the game plays its script to the continue menu of
// January (saving into slot 3 on the way) and then waits for the player; it
// is ended there by the close button, SIGTERM, or a lost display (its
// connection killed), and the resumed game goes on from the month named.
constexpr const char* windowSession = R"sh(
"$@" > /dev/null 2> errors.txt &
game=$!
window() { id=$(xdotool search --onlyvisible --pid $game 2> /dev/null | head -n 1); [ -n "$id" ]; }
atMenu() { grep -q '"Speichern war erfolgreich!"' trace.txt && [ "$(tail -n 1 trace.txt)" = wait ]; }
await window
await atMenu
case $HOW in
  close) "$CLOSE_WINDOW" $id ;;
  term) kill -TERM $game ;;
  lost) xdotool windowkill $id ;;
esac
wait $game
echo $? > status.txt
)sh";

TEST_F(Autosave, WindowEndedByCloseButtonSignalOrLostDisplayResumes) {
  std::ofstream(dir / "window.txt") << "F10 ENTER ENTER ENTER ENTER ENTER \"herr\" ENTER "
                                       "\"otto\" ENTER ENTER ENTER ENTER ENTER UP ENTER ENTER "
                                       "DOWN DOWN DOWN ENTER \"3\" ENTER \"j\" ENTER ENTER\n";
  std::ofstream(dir / "session.sh") << sessionPrelude << windowSession;
  struct Case {
    const char* how;
    int exitCode;
  };
  // A lost display ends the program from inside the X library, which exits
  // with 1; the line is said all the same.
  for (const Case c : {Case{"close", 0}, Case{"term", 0}, Case{"lost", 1}}) {
    fs::remove(autosave);
    fs::remove(dir / "dump.txt");
    fs::remove(dir / "status.txt");
    const std::string command = "cd " + dir.string() + " && " + environment() + "HOW=" + c.how +
                                " CLOSE_WINDOW=" + TALVEK_CLOSE_WINDOW + " timeout -k 10 300 " +
                                onVirtualDisplay("1280x1024") + " sh session.sh " + TALVEK_BINARY +
                                " --mute --seed 8 --game-dir " + gameDir.string() +
                                " --input window.txt --trace trace.txt > /dev/null 2> session.log";
    std::system(command.c_str());
    const std::string log = readFile(dir / "session.log");
    ASSERT_EQ(readFile(dir / "status.txt"), std::to_string(c.exitCode) + "\n")
        << c.how << "\n"
        << log << readFile(dir / "errors.txt");
    EXPECT_EQ(hexOf(readFile(autosave)), dumped(dir / "dump.txt", "saved")) << c.how;
    const std::vector<std::string> said = notices(readFile(dir / "errors.txt"));
    ASSERT_EQ(said.size(), 1u) << c.how << "\n" << readFile(dir / "errors.txt");
    EXPECT_NE(said[0].find("after January 1975"), std::string::npos) << said[0];
    expectResumedFromJanuary(c.how);
  }
}

}  // namespace
