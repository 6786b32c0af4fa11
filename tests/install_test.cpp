// The installed game: cmake --install into a fresh prefix, then the program
// started from another directory, and from its desktop entry as a desktop
// starts it, finds its pictures without any option and keeps its saves in the
// player's own directory.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/window_session.h"

namespace fs = std::filesystem;

namespace {

int runShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The keys of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(readFile(path));
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// The share of a PNG's pixels that are not black; -1 if it cannot be read.
double litShare(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return -1;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return -1;
  size_t lit = 0;
  for (size_t at = 0; at + 2 < pixels.size(); at += 3)
    lit += (pixels[at] | pixels[at + 1] | pixels[at + 2]) != 0;
  return double(lit) / double(pixels.size() / 3);
}

// A fresh prefix with the game installed, and an empty home to start it from.
class Install : public ::testing::Test {
 protected:
  const fs::path root =
      fs::temp_directory_path() / ("talvek-install-" + std::to_string(::getpid()));
  const fs::path prefix = root / "prefix";
  const fs::path home = root / "home";

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(home);
    ASSERT_EQ(runShell("cmake --install " + std::string(TALVEK_BUILD_DIR) + " --prefix " +
                       prefix.string() + " > /dev/null"),
              0);
  }
  void TearDown() override { fs::remove_all(root); }
};

TEST_F(Install, InstalledGameFindsItsPicturesAndShipsItsDesktopFiles) {
  for (const char* file :
       {"bin/talvek", "share/talvek/EGAVGA/B13.BBM", "share/talvek/HERCULES/L1.LBM",
        "share/man/man6/talvek.6", "share/man/de/man6/talvek.6",
        "share/applications/talvek.desktop", "share/icons/hicolor/scalable/apps/talvek.svg"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }
  // The entry keeps the desktop entry rules, names the installed program
  // itself, which a desktop then finds whatever its PATH, and an icon of the
  // installed theme directories.
  const fs::path entryFile = prefix / "share/applications/talvek.desktop";
  EXPECT_EQ(runShell("desktop-file-validate " + entryFile.string() + " > " +
                     (root / "validate.txt").string() + " 2>&1"),
            0)
      << readFile(root / "validate.txt");
  auto entry = desktopEntry(entryFile);
  const std::string program = (prefix / "bin/talvek").string();
  EXPECT_EQ(entry["Exec"], program);
  EXPECT_EQ(entry["TryExec"], program);
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps" / (entry["Icon"] + ".svg")))
      << entry["Icon"];

  // Started from an empty directory with nothing but the script: the title
  // pictures and the background are read from the installed files.
  std::ofstream(home / "input.txt") << "F10 ENTER ENTER ESC ESC\n";
  const int code = runShell("cd " + home.string() + " && env -u TALVEK_DIR " + program +
                            " --headless --input input.txt --trace trace.txt 2> errors.txt");
  const std::string trace = readFile(home / "trace.txt");
  EXPECT_EQ(code, 0) << readFile(home / "errors.txt");
  EXPECT_NE(trace.find("fullpicture 0"), std::string::npos) << trace.substr(0, 400);
}

TEST_F(Install, InstalledGameSavesInThePlayersDirectory) {
  // The prefix can be written, as ~/.local can: the saves still go to the
  // player's data directory, not among the installed pictures.
  const fs::path data = root / "data";
  const int code =
      runShell("cd " + home.string() + " && env -u TALVEK_DIR HOME=" + home.string() +
               " XDG_DATA_HOME=" + data.string() + " " + (prefix / "bin/talvek").string() +
               " --headless --seed 8 --input " + TALVEK_SOURCE_DIR +
               "/tests/scripts/save_game.txt" + " --trace trace.txt 2> errors.txt");
  EXPECT_EQ(code, 0) << readFile(home / "errors.txt");
  EXPECT_NE(readFile(home / "trace.txt").find("\"Speichern war erfolgreich!\""), std::string::npos);
  EXPECT_TRUE(fs::exists(data / "talvek" / "SPIEL3.TVK"));
  EXPECT_FALSE(fs::exists(prefix / "share/talvek" / "SPIEL3.TVK"));
}

// A game played in the build directory keeps its saves in build/TALVEK;
// they stay the player's: only the picture files are installed.
TEST_F(Install, OnlyThePictureFilesAreInstalled) {
  const fs::path built = fs::path(TALVEK_BUILD_DIR) / "TALVEK";
  const fs::path probe = built / ("install-probe-" + std::to_string(::getpid()) + ".TVK");
  std::ofstream(probe) << "a player's save";
  const fs::path second = root / "second";
  const int code = runShell("cmake --install " + std::string(TALVEK_BUILD_DIR) + " --prefix " +
                            second.string() + " > /dev/null");
  fs::remove(probe);
  ASSERT_EQ(code, 0);
  std::vector<std::string> installed, pictures;
  const auto collect = [](const fs::path& top, std::vector<std::string>& names) {
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), top).string());
    }
    std::sort(names.begin(), names.end());
  };
  collect(second / "share/talvek", installed);
  for (const char* folder : {"EGAVGA", "HERCULES"}) {
    for (const auto& entry : fs::directory_iterator(built / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".BBM" || extension == ".LBM")
        pictures.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  std::sort(pictures.begin(), pictures.end());
  EXPECT_FALSE(pictures.empty());
  EXPECT_EQ(installed, pictures);
}

// Starts the desktop entry as a desktop does (gio launch, from the home
// directory, with a PATH that does not hold the prefix), then plays with X
// key events: F12 on the settings screen, F10, and F12 again until two shots
// in a row show the same screen, other than the settings. Each step waits for
// what shows it is done (the window, the title naming each shot, logged as it
// changes); all share the deadline of sessionPrelude. $1 is the desktop entry.
constexpr const char* launchSession = R"sh(
if ! env PATH=/usr/bin:/bin gio launch "$1" 2> errors.txt; then
  cat errors.txt >> session.log
  exit 1
fi
window() { id=$(xdotool search --onlyvisible --name '^Talvek' 2> /dev/null | head -n 1); [ -n "$id" ]; }
shot() { grep -q "^WM_NAME = \"Talvek - saved $1\"" titles.txt; }
await window
game=$(xdotool getwindowpid $id)
xprop -spy -notype -id $id WM_NAME > titles.txt 2>> session.log &
spy=$!
await grep -q WM_NAME titles.txt
xdotool key --window $id F12
await shot talvek-0001.png
xdotool key --window $id F10
n=1
while :; do
  n=$((n + 1))
  name=$(printf 'talvek-%04d.png' $n)
  xdotool key --window $id F12
  await shot $name
  previous=$(printf 'talvek-%04d.png' $((n - 1)))
  [ $n -gt 2 ] && ! cmp -s talvek-0001.png $name && cmp -s $previous $name && break
done
echo $name > last.txt
kill $spy $game
await eval '! kill -0 $game 2> /dev/null'
)sh";

TEST_F(Install, DesktopEntryStartsTheGameWithItsPictures) {
  std::ofstream(home / "session.sh") << sessionPrelude << launchSession;
  const fs::path entry = prefix / "share/applications/talvek.desktop";
  runShell("cd " + home.string() + " && env -u TALVEK_DIR HOME=" + home.string() +
           " timeout -k 10 300 " + onVirtualDisplay() + " sh session.sh " + entry.string() +
           " > /dev/null 2>> session.log");
  const std::string log = readFile(home / "session.log");
  const std::string last = readFile(home / "last.txt");
  ASSERT_FALSE(last.empty()) << log;
  // The settings screen is text on black; after F10 a title picture fills
  // the window, read from the installed files.
  EXPECT_LT(litShare(home / "talvek-0001.png"), 0.2);
  EXPECT_GT(litShare(home / last.substr(0, last.size() - 1)), 0.8) << last;
  const std::string errors = readFile(home / "errors.txt");
  EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_TRUE(errors.empty() || errors.rfind("talvek: ", 0) == 0) << errors;
}

}  // namespace
