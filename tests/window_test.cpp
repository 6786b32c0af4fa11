// The game in a real window under a virtual display, driven by X key events
// as a player would: the window's size on a small desktop, F12, and the
// terminal without a sound device.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/files.h"
#include "support/window_session.h"

namespace fs = std::filesystem;

namespace {

// Width and height from a PNG file's header chunk.
std::pair<uint32_t, uint32_t> pngSize(const std::string& png) {
  if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
  const auto word = [&](size_t at) {
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
           uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
  };
  return {word(16), word(20)};
}

// Plays in the window as a player would, with X key events: F12 on the
// settings screen, then F10, two keys for the title pictures and Down in the
// credits (a click tone). Each step waits for what shows it is done: the
// window exists, the game waits for a key (a "wait" line in the trace), the
// title names the screenshot (every title is logged as it changes, so its 3 s
// cannot be missed). No step waits a fixed time, and all share one generous
// deadline, so a slow machine only makes the session slower. What went wrong,
// if anything, is in session.log. $1 is the game's command.
// The session after sessionPrelude.
constexpr const char* session = R"sh(
"$@" > /dev/null 2> errors.txt &
game=$!
window() { id=$(xdotool search --onlyvisible --pid $game 2> /dev/null | head -n 1); [ -n "$id" ]; }
waits() { [ "$(grep -c '^wait$' trace.txt 2> /dev/null)" -ge $1 ]; }
saved() { grep -q '^WM_NAME = ".*saved' titles.txt; }
press() { xdotool key --window $id $1; await waits $2; }
await window
await waits 1
xprop -spy -notype -id $id WM_NAME > titles.txt 2>> session.log &
spy=$!
await grep -q WM_NAME titles.txt
xdotool key --window $id F12
await saved
sed -n 's/^WM_NAME = "\(.*saved.*\)"$/\1/p' titles.txt | head -n 1 > title.txt
kill $spy
press F10 2
press space 3
press space 4
press Down 5
kill $game
wait $game
)sh";

// Runs the session on a virtual desktop of the size given; returns the
// directory with the screenshot, title.txt, trace.txt, errors.txt and
// session.log.
fs::path playInWindow(const std::string& desktop, const std::string& options) {
  const fs::path dir =
      fs::temp_directory_path() / ("talvek-window-" + std::to_string(::getpid()) + "-" + desktop +
                                   (options.empty() ? "" : "-scaled"));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "session.sh") << sessionPrelude << session;
  // The timeout only ends a session that hangs: the session's own deadline
  // comes first.
  const std::string command = "cd " + dir.string() + " && timeout -k 10 300 " +
                              onVirtualDisplay(desktop) + " sh session.sh " + TALVEK_BINARY +
                              " --game-dir " + TALVEK_BUILD_DIR + "/TALVEK --trace trace.txt " +
                              options + " > /dev/null 2>> session.log";
  std::system(command.c_str());
  return dir;
}

TEST(Window, FitsTheDesktopAndF12SavesWhatItShows) {
  struct Case {
    const char* desktop;
    const char* options;
    uint32_t width;
    uint32_t height;
  };
  // No window manager runs here, so the window has no borders: on 1366 x 768
  // the default window is the full height in 4:3; --scale 1 is 640 x 480.
  for (const Case c : {Case{"1366x768", "", 1024, 768}, Case{"1366x768", "--scale 1", 640, 480}}) {
    const fs::path dir = playInWindow(c.desktop, c.options);
    const auto [width, height] = pngSize(readFile(dir / "talvek-0001.png"));
    const std::string log = readFile(dir / "session.log");
    EXPECT_EQ(width, c.width) << c.desktop << " " << c.options << "\n" << log;
    EXPECT_EQ(height, c.height) << c.desktop << " " << c.options;
    EXPECT_EQ(readFile(dir / "title.txt"), "Talvek - saved talvek-0001.png\n");
    // The credits were reached, so the marker's click tone was played.
    std::istringstream trace(readFile(dir / "trace.txt"));
    int waits = 0;
    for (std::string line; std::getline(trace, line);) waits += line == "wait";
    EXPECT_GE(waits, 5);
    // Whatever the sound device, the terminal sees at most our own line.
    const std::string errors = readFile(dir / "errors.txt");
    EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(errors.empty() || errors.rfind("talvek: ", 0) == 0) << errors;
    fs::remove_all(dir);
  }
}

}  // namespace
