// Every test runs with a home of its own: the games it starts, in the test
// process or as programs of their own, keep their automatic save and any
// save of the player's data directory there, never in the real home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path home;
pid_t owner = 0;

// Also when a test ends the process itself (a death test's own process);
// a forked child leaves the home of its parent alone.
void removeHome() {
  std::error_code error;
  if (owner == ::getpid()) fs::remove_all(home, error);
}

class ScratchHome : public ::testing::Environment {
 public:
  void SetUp() override {
    owner = ::getpid();
    home = fs::temp_directory_path() / ("talvek-test-home-" + std::to_string(owner));
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    std::atexit(removeHome);
  }
  void TearDown() override { removeHome(); }
};

const auto* const scratchHome = ::testing::AddGlobalTestEnvironment(new ScratchHome);

}  // namespace
