/*
 * Checks the search for game directories on a real tree below the temporary directory. The fixture
 * builds that tree anew for each test, with directories that should match beside others that
 * should not. Its search() helper turns the matches into paths relative to the root and sorts
 * them, so the expected lists depend neither on the root's name nor on the order in which the file
 * system lists its entries.
 */
#include "core/game_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class GameDirectorySearch : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's tree.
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
  EXPECT_EQ(search(3), expected);
  const std::vector<std::string> shallow = {"TALVEKX"};
  // At depth 1 only the root's own entries count; a/TALVEK1 lies one level deeper.
  EXPECT_EQ(search(1), shallow);
}

TEST_F(GameDirectorySearch, KeepsAtMostFifteenMatches) {
  // Twenty matches, so that the limit and not the tree decides the count.
  for (int i = 0; i < 20; ++i)
    fs::create_directories(root / "many" / ("TALVEK" + std::to_string(i)));
  EXPECT_EQ(search(3).size(), static_cast<size_t>(maxGameDirectories));
}

}  // namespace
