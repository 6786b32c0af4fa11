// The installed game: cmake --install into a fresh prefix, then the program
// started from another directory finds its pictures without any option.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int runShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, InstalledGameFindsItsPicturesAndShipsItsDesktopFiles) {
  const fs::path root =
      fs::temp_directory_path() / ("talvek-install-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path prefix = root / "prefix";
  ASSERT_EQ(runShell("cmake --install " + std::string(TALVEK_BUILD_DIR) + " --prefix " +
                     prefix.string() + " > /dev/null"),
            0);
  for (const char* file :
       {"bin/talvek", "share/talvek/EGAVGA/B13.BBM", "share/talvek/HERCULES/L1.LBM",
        "share/man/man6/talvek.6", "share/man/de/man6/talvek.6",
        "share/applications/talvek.desktop", "share/icons/hicolor/scalable/apps/talvek.svg"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }

  // Started from an empty directory with nothing but the script: the title
  // pictures and the background are read from the installed files.
  const fs::path elsewhere = root / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "input.txt") << "F10 ENTER ENTER ESC ESC\n";
  const int code = runShell("cd " + elsewhere.string() + " && env -u TALVEK_DIR " +
                            (prefix / "bin/talvek").string() +
                            " --headless --input input.txt --trace trace.txt 2> errors.txt");
  std::ifstream trace(elsewhere / "trace.txt");
  std::stringstream text;
  text << trace.rdbuf();
  EXPECT_EQ(code, 0);
  EXPECT_NE(text.str().find("fullpicture 0"), std::string::npos) << text.str().substr(0, 400);
  fs::remove_all(root);
}

}  // namespace
