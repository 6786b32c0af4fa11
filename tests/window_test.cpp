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

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
// credits (a click tone), each key once the game waits for it; the window
// title is read while it names the screenshot. $1 is the game's command.
// A sanitizer build's leak report keeps its list of suppressions to itself.
constexpr const char* session = R"(
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
"$@" > /dev/null 2> errors.txt &
game=$!
for i in $(seq 100); do
  id=$(xdotool search --pid $game 2> /dev/null | head -1)
  [ -n "$id" ] && break
  sleep 0.1
done
waits() { grep -c '^wait' trace.txt; }
press() {
  xdotool key --window $id $1
  for i in $(seq 100); do [ $(waits) -ge $2 ] && return; sleep 0.1; done
}
for i in $(seq 100); do [ $(waits) -ge 1 ] && break; sleep 0.1; done
xdotool key --window $id F12
for i in $(seq 50); do
  xdotool getwindowname $id > title.txt
  grep -q saved title.txt && break
  sleep 0.1
done
press F10 2
press space 3
press space 4
press Down 5
kill $game
wait $game
)";

// Runs the session on a virtual desktop of the size given; returns the
// directory with the screenshot, title.txt, trace.txt and errors.txt.
fs::path playInWindow(const std::string& desktop, const std::string& options) {
  const fs::path dir =
      fs::temp_directory_path() / ("talvek-window-" + std::to_string(::getpid()) + "-" + desktop +
                                   (options.empty() ? "" : "-scaled"));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "session.sh") << session;
  // The display number is searched from one of this run's own, away from the
  // virtual displays that other tests start at the same moment.
  const std::string command = "cd " + dir.string() + " && timeout 60 xvfb-run -a -n " +
                              std::to_string(900 + ::getpid() % 600) + " -s \"-screen 0 " +
                              desktop + "x24\" sh session.sh " + TALVEK_BINARY + " --game-dir " +
                              TALVEK_BUILD_DIR + "/TALVEK --trace trace.txt " + options +
                              " > /dev/null 2>&1";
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
    EXPECT_EQ(width, c.width) << c.desktop << " " << c.options;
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
