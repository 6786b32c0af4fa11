// Bad input and failing files, run through the built programs: each ends with
// one clear message and its exit code, never with an abort.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_pictures.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  // Stays -1 unless the shell exited normally, a value no expected exit code equals.
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

// A file that cannot be opened gives an empty string, not an error, so a missing output shows up
// as a message that is not found.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Appends one PNG chunk: the length of the data, the four type letters, the data and a checksum.
// The length counts the data alone, while the checksum covers type and data, which is why the two
// are first joined in typed.
void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  const auto appendLong = [&png](uLong value) {
    // PNG numbers are big-endian, so the highest byte goes first: 13 becomes 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<uint8_t>(value >> shift));
  };
  appendLong(data.size());
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  appendLong(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
}

// A PNG that claims 65535 x 65535 RGBA pixels (17 GB) in a few bytes.
std::vector<uint8_t> hugePngHeader() {
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Width and height are the two groups 0, 0, 0xff, 0xff; at four bytes a pixel, 65535 * 65535 * 4
  // is about 17.2 thousand million bytes. The checksums are right, so the size is what a reader
  // has to object to.
  appendChunk(png, "IHDR", {0, 0, 0xff, 0xff, 0, 0, 0xff, 0xff, 8, 6, 0, 0, 0});
  appendChunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  appendChunk(png, "IEND", {});
  return png;
}

// The files the cases use, made once: scripts, links, damaged game
// directories.
class HardInput : public ::testing::Test {
 protected:
  // Static, because the suite's set-up and tear-down run without a fixture object. Tests of one
  // suite share the directory and can see each other's leftovers.
  static fs::path dir;

  // HardInputRuns inherits this, so the directory is built again for each suite that runs, under
  // the same name within one process. Removing it first gives each suite a clean start.
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("talvek-hard-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "script.txt") << "F10 ENTER ENTER ESC ESC\n";
    // The length 17 is given because a string made from the bare literal would end at the NUL
    // byte. It counts the NUL and the final newline, so it must change with the text.
    std::ofstream(dir / "nul.txt") << std::string("F10 ENTER \"ab\0c\"\n", 17);
    fs::create_symlink("script.txt", dir / "script-link.txt");
    // Each link names the other, so resolving either one never reaches a file and fails with the
    // "Too many levels" error.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    // The program without the window module beside it or installed.
    fs::create_directories(dir / "alone");
    fs::copy_file(TALVEK_BINARY, dir / "alone" / "talvek");
    // A shots directory whose first file is a full device.
    fs::create_directories(dir / "full-shots");
    // Opening /dev/full works and each write to it fails for lack of space, so the program meets
    // the error only while it writes the picture.
    fs::create_symlink("/dev/full", dir / "full-shots" / "00001.png");
    // Game directories whose first picture fails to read or is far too large.
    const fs::path built = fs::path(TALVEK_BUILD_DIR) / "TALVEK";
    // Both are full copies of the built game directory, so that the title picture damaged below is
    // the only thing wrong with them.
    for (const char* name : {"game-unreadable", "game-huge"})
      fs::copy(built, dir / name, fs::copy_options::recursive);
    const fs::path title = fs::path("EGAVGA") / "L3.LBM";
    fs::remove(dir / "game-unreadable" / title);
    // The file opens, but reading it from its start gives an input/output error, for root as well,
    // which a file without read permission would not. The picture is removed first because a link
    // cannot replace an existing file.
    fs::create_symlink("/proc/self/mem", dir / "game-unreadable" / title);
    // 3ull << 30 is 3221225472, the byte count the expected message names. The suffix is needed
    // because the value does not fit a 32-bit int.
    fs::resize_file(dir / "game-huge" / title, 3ull << 30);  // sparse: no disk used
    // Pictures whose headers claim sizes of gigabytes in a few bytes.
    writeBytes(dir / "wide.BBM", test_pictures::ilbm(65520, 65535, 4, test_pictures::repeat(2, 0)));
    writeBytes(dir / "wide.png", hugePngHeader());
  }

  static void TearDownTestSuite() { fs::remove_all(dir); }

  // Runs a shell command line with {dir}, {game} and {talvek} filled in.
  static Outcome run(std::string command) {
    // Replaces the key until none is left, searching from the start each time, so a value must not
    // contain its own key or the loop would not end.
    const auto fill = [&command](const std::string& key, const std::string& value) {
      for (size_t at; (at = command.find(key)) != std::string::npos;)
        command.replace(at, key.size(), value);
    };
    fill("{talvek}", TALVEK_BINARY);
    fill("{fontsheet}", std::string(TALVEK_BUILD_DIR) + "/talvek-font-sheet");
    fill("{art}", std::string(TALVEK_BUILD_DIR) + "/talvek-art");
    fill("{game}", std::string(TALVEK_BUILD_DIR) + "/TALVEK");
    fill("{dir}", dir.string());
    fill("{long}", std::string(300, 'a'));  // longer than a file name may be
    const fs::path output = dir / "output.txt";
    // The cd lets the cases use relative names such as script.txt. The parentheses make the
    // redirection cover the whole command line, while a redirection inside it, such as >/dev/full,
    // still takes precedence for its own program. Input comes from /dev/null, so nothing can wait
    // for the terminal.
    const std::string shell =
        "cd " + dir.string() + " && ( " + command + " ) > " + output.string() + " 2>&1 < /dev/null";
    const int status = std::system(shell.c_str());
    // The output is read only after the command has ended; the next run overwrites the same file.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(output)};
  }
};
fs::path HardInput::dir;

// One command line and how it must end. The command may hold the placeholders run fills in, and
// message is a part of the expected output, not the whole of it.
struct BadRun {
  const char* what;
  const char* command;
  int exitCode;
  const char* message;
};

// GoogleTest finds this by its name and argument type and shows the case's description instead of
// the bytes of the struct.
void PrintTo(const BadRun& c, std::ostream* out) { *out << c.what; }

class HardInputRuns : public HardInput, public ::testing::WithParamInterface<BadRun> {};

TEST_P(HardInputRuns, EndWithOneMessageAndTheirExitCode) {
  const BadRun& c = GetParam();
  const Outcome outcome = run(c.command);
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
  EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  // The C++ runtime prints this text when an exception is not caught, so finding it means the
  // program aborted.
  EXPECT_EQ(outcome.output.find("terminate called"), std::string::npos) << outcome.output;
}

// A string literal without a semicolon, so the compiler joins it to the literal that follows. The
// trailing blank separates the two, and {game} is filled in later by run.
#define HEADLESS "{talvek} --headless --game-dir {game} "

// Exit code 2 stands for a mistake in the options or in the script's text, 1 for a file, device or
// display that fails. The two window cases run under timeout, so a window that does open cannot
// hold up the tests; its exit code would then differ from 1.
const BadRun gameRuns[] = {
    {"shots below a link loop", HEADLESS "--input script.txt --shots loop-a/shots", 1,
     "cannot create the screenshot directory loop-a/shots: Too many levels of symbolic links"},
    {"shots with a too long name", HEADLESS "--input script.txt --shots x/{long}", 1,
     "File name too long"},
    {"shots into a directory that takes no files", HEADLESS "--input script.txt --shots /proc/self",
     1, "cannot write the screenshot /proc/self/00001.png"},
    {"shots onto a full device", HEADLESS "--input script.txt --shots full-shots", 1,
     "cannot write the screenshot full-shots/00001.png: No space left on device"},
    {"trace onto a full device", HEADLESS "--input script.txt --trace /dev/full", 1,
     "cannot write the trace file /dev/full: No space left on device"},
    {"trace to a full standard output", HEADLESS "--input script.txt --trace - >/dev/full", 1,
     "cannot write the trace on standard output"},
    {"trace over the script", HEADLESS "--input script.txt --trace script.txt", 2,
     "--input and --trace name the same file"},
    {"trace over the script by a link", HEADLESS "--input script.txt --trace script-link.txt", 2,
     "--input and --trace name the same file"},
    {"a directory as the script", HEADLESS "--input folder", 1,
     "cannot read the input file folder: Is a directory"},
    {"an unreadable device as the script", HEADLESS "--input /proc/self/mem", 1,
     "cannot read the input file /proc/self/mem: Input/output error"},
    {"an endless token", HEADLESS "--input /dev/zero", 2, "...\" on line 1: the token is too long"},
    {"a NUL byte in a text", HEADLESS "--input nul.txt", 2,
     "\"\"ab\" on line 1: the text holds a NUL byte"},
    {"headless without a script", HEADLESS, 2, "--headless needs --input FILE"},
    {"a window without a display",
     "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {talvek} --mute --game-dir "
     "{game} --input script.txt",
     1, "try --headless --input FILE"},
    {"a window without the window module",
     "timeout 60 alone/talvek --mute --game-dir {game} --input script.txt", 1,
     "talvek: the window module cannot be loaded: neither "},
    {"a picture that fails to read",
     "{talvek} --headless --game-dir game-unreadable --input script.txt", 1,
     "EGAVGA/L3.LBM: cannot be read"},
    {"a picture of 3 GB", "{talvek} --headless --game-dir game-huge --input script.txt", 1,
     "EGAVGA/L3.LBM: too large: 3221225472 bytes"},
    {"help onto a full device", "{talvek} --help >/dev/full", 1, "cannot write to standard output"},
    {"version onto a full device", "{talvek} --version >/dev/full", 1,
     "cannot write to standard output"},
    {"a record in a missing directory", HEADLESS "--input script.txt --record missing/game.rec", 1,
     "cannot write the record file missing/game.rec: No such file or directory"},
    {"a record onto a full device", HEADLESS "--input script.txt --record /dev/full", 1,
     "cannot write the record file /dev/full: No space left on device"},
};
INSTANTIATE_TEST_SUITE_P(Game, HardInputRuns, ::testing::ValuesIn(gameRuns));

// The same test body runs these cases for the picture tools, with the same meaning of the exit
// codes: only the bad palette, a mistake on the command line, gives 2.
const BadRun artRuns[] = {
    {"show a directory", "{art} show folder out.png", 1, "folder: cannot be read"},
    {"show a picture that fails to read", "{art} show game-unreadable/EGAVGA/L3.LBM out.png", 1,
     "L3.LBM: cannot be read (Input/output error)"},
    {"show a picture of 3 GB", "{art} show game-huge/EGAVGA/L3.LBM out.png", 1, "too large"},
    {"show a header larger than the screen", "{art} show wide.BBM --palette 1 out.png", 1,
     "the header's size 65520 x 65535 is larger than the screen"},
    {"show onto a full device", "{art} show {game}/EGAVGA/L1.LBM --palette 2 /dev/full", 1,
     "cannot write /dev/full: No space left on device"},
    {"convert a PNG of 65535 x 65535", "{art} convert --palette 1 wide.png B45.BBM", 1,
     "wide.png: its size 65535 x 65535 is larger than any picture"},
    {"font sheet onto a full device", "{fontsheet} /dev/full", 1,
     "cannot write /dev/full: No space left on device"},
    {"a palette that is no number", "{art} show {game}/EGAVGA/L1.LBM --palette x out.png", 2,
     "bad palette \"x\""},
    {"sheet without its list", "{art} sheet out.png --list missing.txt", 1,
     "cannot read the picture list missing.txt"},
    {"sheet without its game directory", "{art} sheet out.png --game missing", 1,
     "no game directory missing"},
};
INSTANTIATE_TEST_SUITE_P(Art, HardInputRuns, ::testing::ValuesIn(artRuns));

// A disk that fills up is a file size limit here: writes past it fail as on
// a full disk, for root too.
TEST_F(HardInput, WritesOnAFullDiskEndWithOneAndLeaveNoHalfPicture) {
  // The directory must not hold a picture from before, or the check that none is left would fail
  // for the wrong reason.
  fs::remove_all(dir / "limited-shots");
  // Going over the limit normally kills the process with SIGXFSZ. The empty trap ignores that
  // signal, and an ignored signal stays ignored across exec, so the write fails with "File too
  // large" instead. The trace goes to /dev/null, which the limit does not touch, so the picture is
  // what fails.
  const Outcome shots = run("trap \"\" XFSZ; ulimit -f 2; exec " HEADLESS
                            "--input script.txt --trace - --shots limited-shots >/dev/null");
  EXPECT_EQ(shots.exitCode, 1) << shots.output;
  EXPECT_NE(
      shots.output.find("cannot write the screenshot limited-shots/00001.png: File too large"),
      std::string::npos)
      << shots.output;
  EXPECT_FALSE(fs::exists(dir / "limited-shots" / "00001.png"));

  // A long script, so that its trace outgrows the limit of a single block.
  std::ofstream(dir / "long.txt") << readAll(fs::path(TALVEK_SOURCE_DIR) / "tests" / "scripts" /
                                             "two_months.txt");
  const Outcome trace =
      run("trap \"\" XFSZ; ulimit -f 1; exec " HEADLESS "--input long.txt --trace limited.txt");
  EXPECT_EQ(trace.exitCode, 1) << trace.output;
  EXPECT_NE(trace.output.find("cannot write the trace file limited.txt: File too large"),
            std::string::npos)
      << trace.output;
}

// Root searches any directory, so the case needs an ordinary user.
TEST_F(HardInput, ShotsBelowAnUnsearchableDirectoryEndWithOne) {
  if (::geteuid() == 0) GTEST_SKIP() << "root searches directories without the permission";
  fs::create_directories(dir / "closed");
  ::chmod((dir / "closed").c_str(), 0);
  // The directory is closed only while the program runs. Its permissions come back before the
  // checks, so the suite's tear-down can open and remove it whatever the outcome.
  const Outcome outcome = run(HEADLESS "--input script.txt --shots closed/shots");
  ::chmod((dir / "closed").c_str(), 0700);
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("cannot create the screenshot directory closed/shots"),
            std::string::npos)
      << outcome.output;
}

TEST_F(HardInput, HelpNamesEveryOptionTheWindowKeysAndTheGameDirectoryVariable) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome outcome = run(std::string("{talvek} ") + option);
    EXPECT_EQ(outcome.exitCode, 0) << option;
    // Each part is looked for separately, so the wording and order of the help text may change
    // freely as long as these names stay in it.
    for (const char* part : {"--card vga|ega|hercules|none", "--headless", "needs --input", "F11",
                             "Alt+Enter", "F12", "TALVEK_DIR", "--game-dir", "--shots", "--aspect",
                             "--record FILE", "-h, --help", "--resume", "AUTOSAVE.TVK"})
      EXPECT_NE(outcome.output.find(part), std::string::npos) << option << " lacks " << part;
  }
}

}  // namespace
