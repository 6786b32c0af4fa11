// Fixed-seed games whose traces are kept in tests/golden: any change to what
// the game draws, or to what it draws at random, shows as a difference here.
// A change that is meant is taken over with scripts/update-golden.sh.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TraceIsUnchanged) {
  const std::string name = GetParam();
  const fs::path input = goldenDir / (name + ".input");
  const fs::path golden = goldenDir / (name + ".trace");
  const fs::path actualDir = fs::path(TALVEK_BUILD_DIR) / "golden";
  fs::create_directories(actualDir);
  const fs::path actual = actualDir / (name + ".trace");
  fs::remove(actual);

  const std::string command = std::string(TALVEK_BINARY) + " --headless --game-dir " +
                              TALVEK_BUILD_DIR + "/TALVEK --input " + input.string() + " --trace " +
                              actual.string() + " " + optionsOf(readFile(input)) + " > /dev/null";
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
}

INSTANTIATE_TEST_SUITE_P(Games, Golden, ::testing::ValuesIn(goldenNames()),
                         [](const auto& param) { return param.param; });

}  // namespace
