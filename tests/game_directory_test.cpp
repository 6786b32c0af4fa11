/*
 * Checks the search for game directories against a real directory tree, built afresh in the
 * temporary directory for each test. The fixture's search runs searchDirectories and turns its
 * results into sorted paths relative to the root, so the first two tests compare plain lists and
 * counts. The last test goes through findGameDirectory instead, which depends on the current
 * directory and TALVEK_DIR and leaves its result in the global gameDirectory.
 */
#include "save/game_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

class GameDirectorySearch : public ::testing::Test {
 protected:
  // The process id in the name keeps test programs that run at the same time out of each other's
  // tree.
  fs::path root = fs::temp_directory_path() / ("talvek-dirs-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(root);
    for (const char* dir : {"a/TALVEK1", "a/b/TALVEK", "a/b/c/TALVEK", "TALVEKX/TALVEK2",
                            ".hidden/TALVEK", "target/TALVEK", "Talvek", "TALVE"}) {
      fs::create_directories(root / dir);
    }
    std::ofstream(root / "TALVEK.TXT") << "a file, not a directory";
    fs::create_directory_symlink(root / "target", root / "link");
  }
  void TearDown() override { fs::remove_all(root); }

  std::vector<std::string> search(int depth) {
    std::vector<std::string> found;
    searchDirectories(root.string(), "TALVEK", found, depth);
    std::vector<std::string> relative;
    for (const auto& f : found) relative.push_back(fs::relative(f, root).string());
    std::sort(relative.begin(), relative.end());
    return relative;
  }
};

TEST_F(GameDirectorySearch, FindsMatchesDownToTheDepthLimitOnly) {
  // Skipped: below a match, hidden directories, symbolic links, other case,
  // short names, plain files and anything deeper than three levels.
  const std::vector<std::string> expected = {"TALVEKX", "a/TALVEK1", "a/b/TALVEK", "target/TALVEK"};
  // Entries of the root are level one, so a/b/TALVEK at level three is still found and
  // a/b/c/TALVEK at level four is not.
  EXPECT_EQ(search(3), expected);
  const std::vector<std::string> shallow = {"TALVEKX"};
  EXPECT_EQ(search(1), shallow);
}

TEST_F(GameDirectorySearch, KeepsAtMostFifteenMatches) {
  for (int i = 0; i < 20; ++i)
    fs::create_directories(root / "many" / ("TALVEK" + std::to_string(i)));
  EXPECT_EQ(search(3).size(), static_cast<size_t>(maxGameDirectories));
}

// Only the first directory found is used: the tree below the current
// directory is searched when no directory is chosen, and not at all when
// TALVEK_DIR chooses one.
TEST_F(GameDirectorySearch, ATreeIsSearchedOnlyWithoutAChosenDirectory) {
  char program[] = "talvek";
  char* argv[] = {program};
  parseCommandLine(1, argv);  // no --game-dir
  const fs::path before = fs::current_path();
  fs::current_path(root);
  const bool hadChoice = std::getenv("TALVEK_DIR") != nullptr;
  // Copied into a string, because the pointer from getenv need not stay valid once the variable is
  // changed.
  const std::string choice = hadChoice ? std::getenv("TALVEK_DIR") : "";
  ::unsetenv("TALVEK_DIR");
  findGameDirectory("");
  const std::vector<std::string> searched = gameDirectory;
  ::setenv("TALVEK_DIR", (root / "chosen").c_str(), 1);
  findGameDirectory("");
  const std::vector<std::string> chosen = gameDirectory;
  // The environment and the current directory are restored before the assertions, since a failing
  // ASSERT leaves the test at once.
  if (hadChoice) {
    ::setenv("TALVEK_DIR", choice.c_str(), 1);
  } else {
    ::unsetenv("TALVEK_DIR");
  }
  fs::current_path(before);
  ASSERT_FALSE(searched.empty());
  EXPECT_EQ(searched.front(), (root / "TALVEKX").string());
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(chosen.front(), (root / "chosen").string());
  for (const std::string& dir : chosen)
    EXPECT_NE(dir.find(root.string() + "/TALVEK"), 0u) << dir << " was searched for";
}

}  // namespace
