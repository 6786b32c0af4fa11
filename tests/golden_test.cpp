// Fixed-seed games whose traces are kept in tests/golden: any change to what
// the game draws, or to what it draws at random, shows as a difference here.
// A game that saves or loads also leaves the state it saved or loaded, which
// is kept beside its trace as NAME.dump. A change that is meant is taken over
// with scripts/update-golden.sh.
//
// Each game runs in a game directory of its own, holding the build's pictures
// and the saves its second line names ("# saves: SPIEL4.TVK"), copied from
// tests/golden/saves with a fixed file time, so that the save dialogs list
// the same entries, dates and directory on every machine.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const fs::path goldenDir = fs::path(TALVEK_SOURCE_DIR) / "tests" / "golden";

std::vector<std::string> goldenNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(goldenDir, error)) {
    if (entry.path().extension() == ".input") names.push_back(entry.path().stem().string());
  }
  std::ranges::sort(names);
  return names;
}

// The options of the input's first line, "# options: ...".
std::string optionsOf(const std::string& input) {
  const std::string prefix = "# options: ";
  const std::string first = input.substr(0, input.find('\n'));
  return first.starts_with(prefix) ? first.substr(prefix.size()) : "";
}

// The file names of the input's second line, "# saves: ...".
std::vector<std::string> savesOf(const std::string& input) {
  const std::string prefix = "# saves: ";
  std::vector<std::string> names;
  std::istringstream lines(input);
  std::string line;
  std::getline(lines, line);
  if (!std::getline(lines, line) || !line.starts_with(prefix)) return names;
  std::istringstream words(line.substr(prefix.size()));
  for (std::string name; words >> name;) names.push_back(name);
  return names;
}

// The file time the listing of the save dialogs shows for every fixture:
// 1 January 2026, 12:00 UTC.
constexpr std::time_t fixtureTime = 1767268800;

// A fresh game directory for one game: the pictures, and the fixtures the
// game loads.
void prepareGameDirectory(const fs::path& dir, const std::vector<std::string>& saves) {
  fs::remove_all(dir);
  fs::create_directories(dir / "TALVEK");
  for (const char* pictures : {"EGAVGA", "HERCULES"}) {
    fs::create_directory_symlink(fs::path(TALVEK_BUILD_DIR) / "TALVEK" / pictures,
                                 dir / "TALVEK" / pictures);
  }
  for (const std::string& name : saves) {
    const fs::path target = dir / "TALVEK" / name;
    // A directory named like a save comes along as a directory.
    fs::copy(goldenDir / "saves" / name, target, fs::copy_options::recursive);
    const utimbuf times{fixtureTime, fixtureTime};
    ASSERT_EQ(::utime(target.c_str(), &times), 0) << target;
  }
}

// The first line where the traces part, with a little before it.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = linesOf(expected);
  const std::vector<std::string> got = linesOf(actual);
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  std::ostringstream out;
  out << "first difference at line " << i + 1 << " (golden " << want.size() << " lines, now "
      << got.size() << "):\n";
  for (size_t k = i >= 3 ? i - 3 : 0; k < i; ++k) out << "    " << want[k] << "\n";
  out << "  golden: " << (i < want.size() ? want[i] : "(end of trace)") << "\n";
  out << "  now:    " << (i < got.size() ? got[i] : "(end of trace)") << "\n";
  return out.str();
}

// The first record where two state dumps part, and the first byte of it
// that differs: a record is one line of hex, too long to show whole.
std::string firstDumpDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = linesOf(expected);
  const std::vector<std::string> got = linesOf(actual);
  std::ostringstream out;
  out << "golden " << want.size() << " records, now " << got.size() << "; ";
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    if (want[i] == got[i]) continue;
    size_t k = 0;
    while (k < want[i].size() && k < got[i].size() && want[i][k] == got[i][k]) ++k;
    const size_t start = want[i].find(' ') + 1;
    out << "record " << i + 1 << " (" << want[i].substr(0, start) << ") differs first at byte "
        << (k >= start ? (k - start) / 2 : 0) << "\n";
    return out.str();
  }
  out << "the common records agree\n";
  return out.str();
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TraceIsUnchanged) {
  const std::string name = GetParam();
  const fs::path input = goldenDir / (name + ".input");
  const fs::path golden = goldenDir / (name + ".trace");
  const fs::path goldenDump = goldenDir / (name + ".dump");
  const fs::path runDir = fs::path(TALVEK_BUILD_DIR) / "golden" / name;
  const fs::path actual = runDir / (name + ".trace");
  const fs::path actualDump = runDir / (name + ".dump");
  const std::string script = readFile(input);
  prepareGameDirectory(runDir, savesOf(script));
  if (HasFatalFailure()) return;

  // The game directory is named relative to the run's directory, so the
  // save dialogs show the same path wherever the build lives; the run's own
  // home keeps any save of the person running the tests out of the dialogs.
  const std::string command =
      "cd " + runDir.string() + " && env -u XDG_DATA_HOME HOME=" + (runDir / "home").string() +
      " TZ=UTC TALVEK_STATE_DUMP=" + actualDump.string() + " " + TALVEK_BINARY +
      " --headless --game-dir TALVEK --input " + input.string() + " --trace " + actual.string() +
      " " + optionsOf(script) + " > /dev/null";
  const int status = std::system(command.c_str());
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Exit code 3: the keys ran out before the game ended, so a screen asks
  // for more input than the script gives.
  ASSERT_EQ(code, 0) << command << "\nThe keys of " << input << " need changing.";

  const std::string expected = readFile(golden);
  const std::string now = readFile(actual);
  ASSERT_FALSE(expected.empty()) << golden << " is missing; write it with scripts/update-golden.sh";
  EXPECT_TRUE(expected == now) << firstDifference(expected, now) << "The whole trace is in "
                               << actual
                               << ". If the change is meant: bash scripts/update-golden.sh";

  // The state of every save and load (none for a game that does neither).
  const std::string expectedDump = readFile(goldenDump);
  const std::string nowDump = readFile(actualDump);
  EXPECT_TRUE(expectedDump == nowDump)
      << firstDumpDifference(expectedDump, nowDump) << "The state saved or loaded is in "
      << actualDump << ". If the change is meant: bash scripts/update-golden.sh";
}

INSTANTIATE_TEST_SUITE_P(Games, Golden, ::testing::ValuesIn(goldenNames()),
                         [](const auto& param) { return param.param; });

}  // namespace
