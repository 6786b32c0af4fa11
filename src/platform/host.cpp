// The host program: command line, start of the backend, trace and input
// script files, screenshots at every input wait, and the end of the process.
#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input_record.h"
#include "platform/input_script.h"
#include "platform/platform_internal.h"
#include "platform/png_writer.h"

namespace {
HostOptions options;
void (*quitHandler)() = nullptr;
void (*endHook)(int) = nullptr;
std::unique_ptr<Backend> backend;
std::FILE* traceFile = nullptr;
int shotCount = 0;
std::string (*endNotice)() = nullptr;
// Set once the process ends through endProcess; an exit from elsewhere (a
// library giving up on a lost display) still gets the end notice at exit.
bool endingInOrder = false;
std::optional<std::vector<uint8_t>> resumeRecord;
std::vector<uint8_t> recordedResume;
// SIGTERM, SIGHUP and SIGINT: the handler only notes the signal and writes a
// byte into the pipe, which wakes the input waits that block.
volatile std::sig_atomic_t quitSignal = 0;
int quitPipe[2] = {-1, -1};
constexpr const char* resumeLinePrefix = "# resume ";
constexpr std::size_t resumeBytesPerLine = 64;

constexpr const char* usageLine =
    "usage: talvek [--headless] [--input FILE|-] [--record FILE] [--trace FILE|-] [--shots DIR] "
    "[--seed N] [--game-dir DIR] [--card vga|ega|hercules|none] [--mute] [--scale N] "
    "[--fullscreen] [--aspect on|off] [--scaling nearest|sharp|integer] [--resume] "
    "[--help|-h] [--version]\n";

constexpr const char* helpText =
    "  --headless        no window and no sound, delays not waited; needs --input\n"
    "  --input FILE|-    input script (keys, text, mouse); - reads standard input;\n"
    "                    a first line \"# options: --seed N\" gives the seed\n"
    "  --record FILE     writes every input of the game, with its seed, as an input\n"
    "                    script that --input FILE plays again exactly\n"
    "  --trace FILE|-    event trace, one line per event; - writes standard output\n"
    "  --shots DIR       a PNG of the screen at every input wait (00001.png, ...)\n"
    "  --seed N          seed of the random generator\n"
    "  --game-dir DIR    the game directory (else $TALVEK_DIR, else searched)\n"
    "  --card CARD       graphics card reported: vga (default), ega, hercules, or none\n"
    "                    (the game finds no card and ends)\n"
    "  --mute            no sound\n"
    "  --scale N         window size as a multiple of the screen (default: as large as fits)\n"
    "  --fullscreen      start in full screen\n"
    "  --aspect on|off   show the screen in 4:3 (default on) or with square pixels\n"
    "  --scaling MODE    how the window scales the screen: sharp (default: whole\n"
    "                    multiples, then the rest smoothly), nearest, or integer\n"
    "                    (whole multiples only, with a border)\n"
    "  --resume          go on with the automatic save, written at the end of every\n"
    "                    month, at the month after it; a recording of the game holds\n"
    "                    the save it started from\n"
    "  -h, --help        this text\n"
    "  --version         the version\n"
    "\n"
    "In the window: F11 or Alt+Enter switches full screen on and off, F12 saves a\n"
    "screenshot (talvek-0001.png, ...) in the current directory.\n"
    "TALVEK_DIR names the game directory when --game-dir is not given. The automatic\n"
    "save is AUTOSAVE.TVK in $XDG_DATA_HOME/talvek (else ~/.local/share/talvek).\n";

// --help and --version: the text on standard output, exit 1 if it cannot be
// written (a full device, a closed pipe).
[[noreturn]] void printAndExit(const std::string& text) {
  // fputs may merely fill the buffer, so a full device can show up as late as the flush; both
  // results count as the write.
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) {
    std::fprintf(stderr, "talvek: cannot write to standard output: %s\n", std::strerror(errno));
    std::exit(1);
  }
  std::exit(0);
}

// Exit code 2 marks a wrong command line, apart from the 1 of a failed start. It leaves by
// std::exit, not endProcess, so neither an "end" line nor the end hook follows.
[[noreturn]] void badCommandLine(const std::string& why) {
  std::fprintf(stderr, "talvek: %s\n%s", why.c_str(), usageLine);
  std::exit(2);
}

// Accepts a value when the whole text is one number within min..max, both included. With --scale
// (1 to 16), "3x" fails because parsing stops at the x, "17" fails the range, and an empty text or
// "+3" fails in from_chars itself. A number too large for the type comes back as an error too, not
// as a wrapped value.
template <typename Number>
Number parseNumber(const std::string& option, const std::string& value, Number min, Number max) {
  Number number{};
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number < min || number > max)
    badCommandLine("bad value \"" + value + "\" for " + option);
  return number;
}

struct Card {
  std::string_view name;
  int driver;
};
// The numbers are those of the driver constants in graphics.h, since detectgraph returns the
// chosen one unchanged; keep the two in step.
constexpr Card cards[] = {{"vga", 9}, {"ega", 3}, {"hercules", 7}, {"none", 0}};

int parseCard(const std::string& value) {
  for (const Card card : cards)
    if (card.name == value) return card.driver;
  badCommandLine("bad value \"" + value + "\" for --card");
}

bool parseOnOff(const std::string& option, const std::string& value) {
  if (value != "on" && value != "off") badCommandLine("bad value \"" + value + "\" for " + option);
  return value == "on";
}

Scaling parseScaling(const std::string& value) {
  if (value == "nearest") return Scaling::nearest;
  if (value == "sharp") return Scaling::sharp;
  if (value == "integer") return Scaling::integer;
  badCommandLine("bad value \"" + value + "\" for --scaling");
}

// One command line option. apply receives the following argument when takesValue is set, otherwise
// an empty string, and stores its result in options or ends the process.
struct OptionRule {
  std::string_view name;
  bool takesValue;
  std::function<void(const std::string&)> apply;
};

const std::array<OptionRule, 17>& optionRules() {
  static const std::array<OptionRule, 17> rules{{
      {"--headless", false, [](const std::string&) { options.headless = true; }},
      {"--input", true, [](const std::string& v) { options.inputFile = v; }},
      {"--record", true, [](const std::string& v) { options.recordFile = v; }},
      {"--trace", true, [](const std::string& v) { options.traceFile = v; }},
      {"--shots", true, [](const std::string& v) { options.shotsDir = v; }},
      {"--seed", true,
       [](const std::string& v) {
         options.seed = parseNumber<long long>("--seed", v, std::numeric_limits<long long>::min(),
                                               std::numeric_limits<long long>::max());
       }},
      {"--game-dir", true, [](const std::string& v) { options.gameDir = v; }},
      {"--card", true, [](const std::string& v) { options.card = parseCard(v); }},
      {"--mute", false, [](const std::string&) { options.mute = true; }},
      {"--scale", true,
       [](const std::string& v) { options.scale = parseNumber("--scale", v, 1, 16); }},
      {"--fullscreen", false, [](const std::string&) { options.fullscreen = true; }},
      {"--aspect", true, [](const std::string& v) { options.aspect = parseOnOff("--aspect", v); }},
      {"--scaling", true, [](const std::string& v) { options.scaling = parseScaling(v); }},
      {"--resume", false, [](const std::string&) { options.resume = true; }},
      {"--help", false,
       [](const std::string&) { printAndExit(std::string(usageLine) + helpText); }},
      {"-h", false, [](const std::string&) { printAndExit(std::string(usageLine) + helpText); }},
      {"--version", false, [](const std::string&) { printAndExit("Talvek 3.0\n"); }},
  }};
  return rules;
}

// Names match as a whole, so "--seed=5" is an unknown option; the value has to be a separate
// argument.
const OptionRule* findOption(std::string_view name) {
  for (const OptionRule& rule : optionRules())
    if (rule.name == name) return &rule;
  return nullptr;
}

// Ends through endProcess, so that a trace already open still gets its "end 1" line and an
// existing backend is shut down.
[[noreturn]] void failedStart(const std::string& why) {
  std::fprintf(stderr, "talvek: %s\n", why.c_str());
  endProcess(1);
}

std::string reason(int error) { return std::strerror(error); }

void openTrace() {
  if (options.traceFile.empty()) return;
  const bool toStdout = options.traceFile == "-";
  traceFile = toStdout ? stdout : std::fopen(options.traceFile.c_str(), "w");
  if (!traceFile)
    failedStart("cannot write the trace file " + options.traceFile + ": " + reason(errno));
  setTraceSink(traceFile, toStdout ? "on standard output" : "file " + options.traceFile);
}

void openInputScript() {
  if (options.inputFile.empty()) return;
  const bool fromStdin = options.inputFile == "-";
  std::FILE* file = fromStdin ? stdin : std::fopen(options.inputFile.c_str(), "rb");
  if (!file) failedStart("cannot read the input file " + options.inputFile + ": " + reason(errno));
  openScriptFile(file, fromStdin ? "standard input" : "the input file " + options.inputFile);
}

void prepareShotsDir() {
  if (options.shotsDir.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(options.shotsDir, error);
  std::error_code statusError;
  // The outcome is judged by whether a directory is there now, not by the creation error. When the
  // path exists but is no directory, statusError can be empty, so the message prefers the creation
  // error and leaves the reason out if neither is set.
  if (!std::filesystem::is_directory(options.shotsDir, statusError)) {
    const std::error_code why = error ? error : statusError;
    failedStart("cannot create the screenshot directory " + options.shotsDir +
                (why ? ": " + why.message() : std::string()));
  }
}

// A screenshot that cannot be written ends the program: a run asked for its
// pictures and would go on without them.
void writeWaitShot() {
  // Room for any positive count: %05d pads to five digits but grows beyond them, and ten digits,
  // ".png" and the final zero take 15 bytes.
  char name[16];
  std::snprintf(name, sizeof name, "%05d.png", ++shotCount);
  const std::string path = (std::filesystem::path(options.shotsDir) / name).string();
  std::string error;
  if (!writePng(path, shownScreen(), error))
    failedStart("cannot write the screenshot " + path + ": " + error);
}

// The path a file option names, "-" standing for the standard stream.
std::string streamPath(const std::string& option, const char* standardStream) {
  return option == "-" ? standardStream : option;
}

// The trace must never overwrite the script it is playing: the same regular
// file under two names (a link, a relative path) is refused as well.
bool traceWouldOverwriteInput() {
  // openTrace runs before openInputScript and opens with "w", which would empty the script before
  // a line of it is read. Using the device names for "-" also catches a redirected stream, such as
  // standard input taken from the file that --trace names. Pipes and terminals are no regular
  // files and pass, as does a trace file that does not exist yet.
  if (options.inputFile.empty() || options.traceFile.empty()) return false;
  const std::string input = streamPath(options.inputFile, "/dev/stdin");
  const std::string trace = streamPath(options.traceFile, "/dev/stdout");
  std::error_code error;
  if (!std::filesystem::is_regular_file(input, error)) return false;
  return std::filesystem::equivalent(input, trace, error) && !error;
}

// Two names of one file: the same existing file, or the same path.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // equivalent needs both files to exist. Before a first run the output is often missing, so the
  // paths are compared instead, with links and dots resolved as far as the path exists: "logs/./a"
  // and "logs/a" match when logs is a directory.
  if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
    return std::filesystem::equivalent(a, b, error) && !error;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// The bytes of a recording's "# resume HEX" lines; nothing when a line is
// not hex pairs.
std::optional<std::vector<uint8_t>> decodeResumeLines(const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  const auto nibble = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  for (const std::string& line : lines) {
    const std::string_view hex = std::string_view(line).substr(std::strlen(resumeLinePrefix));
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int high = nibble(hex[i]);
      const int low = nibble(hex[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
  }
  return bytes;
}

// The options a script file names in its first line, "# options: --seed N
// --card ega --resume", as a recording writes it; the command line's own
// win. A recording of a resumed game holds the record it resumed from in
// the "# resume" lines right after.
void takeScriptOptions(const std::set<std::string>& given) {
  if (options.inputFile.empty() || options.inputFile == "-") return;
  std::error_code error;
  if (!std::filesystem::is_regular_file(options.inputFile, error)) return;
  std::ifstream file(options.inputFile, std::ios::binary);
  if (!file) return;  // reported when the script is opened
  std::string first;
  const std::string_view prefix = "# options:";
  if (!std::getline(file, first) || !first.starts_with(prefix)) return;
  std::istringstream words(first.substr(prefix.size()));
  for (std::string name; words >> name;) {
    std::string value;
    if (name == "--resume") options.resume = true;
    if ((name == "--seed" || name == "--card") && words >> value && !given.count(name))
      findOption(name)->apply(value);
  }
  std::vector<std::string> resumeLines;
  for (std::string line; std::getline(file, line) && line.starts_with(resumeLinePrefix);)
    resumeLines.push_back(line);
  if (resumeLines.empty()) return;
  resumeRecord = decodeResumeLines(resumeLines);
  if (!resumeRecord) {
    std::fprintf(stderr, "talvek: the resume record of %s is damaged\n", options.inputFile.c_str());
    std::exit(2);
  }
}

// What a recording needs to be played again, as its first line, and the
// record a resumed game started from.
std::string recordOptionsLine() {
  std::string line = "# options: --seed " + std::to_string(options.seed.value_or(0));
  for (const Card card : cards)
    if (options.card == card.driver && card.name != "vga")
      line += " --card " + std::string(card.name);
  if (!options.resume) return line;
  line += " --resume";
  static const char digits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < recordedResume.size(); ++i) {
    if (i % resumeBytesPerLine == 0) line += std::string("\n") + resumeLinePrefix;
    line += digits[recordedResume[i] >> 4];
    line += digits[recordedResume[i] & 15];
  }
  return line;
}

extern "C" void noteQuitSignal(int signal) {
  const int savedErrno = errno;
  quitSignal = signal;
  const char byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
  errno = savedErrno;
}

// Ending the program on these signals goes the way of the window's close
// button, from the next input wait (which the pipe wakes).
void catchQuitSignals() {
#ifndef __EMSCRIPTEN__
  if (quitPipe[0] < 0 && ::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A signal ignored from the start (nohup, a background job) stays ignored.
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
#endif
}

// An exit that did not pass endProcess: the game still tells what its
// automatic save holds.
void sayEndNoticeAtExit() {
  if (endingInOrder || !endNotice) return;
  const std::string line = endNotice();
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

void openRecord() {
  if (options.recordFile.empty()) return;
  std::FILE* file = std::fopen(options.recordFile.c_str(), "w");
  if (!file)
    failedStart("cannot write the record file " + options.recordFile + ": " + reason(errno));
  startRecording(file, "the record file " + options.recordFile, recordOptionsLine());
}
}  // namespace

const HostOptions& hostOptions() { return options; }

void parseCommandLine(int argc, char** argv) {
  options = HostOptions{};
  resumeRecord.reset();
  std::set<std::string> given;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const OptionRule* rule = findOption(argument);
    if (!rule) badCommandLine("unknown option \"" + argument + "\"");
    if (rule->takesValue && i + 1 >= argc) badCommandLine(argument + " needs a value");
    rule->apply(rule->takesValue ? std::string(argv[++i]) : std::string());
    given.insert(argument);
  }
  if (options.headless && options.inputFile.empty())
    badCommandLine("--headless needs --input FILE (or --input - for standard input)");
  if (traceWouldOverwriteInput())
    badCommandLine("--input and --trace name the same file " + options.inputFile);
  if (!options.recordFile.empty()) {
    for (const std::string* other : {&options.inputFile, &options.traceFile})
      if (*other != "-" && !other->empty() && sameFile(options.recordFile, *other))
        badCommandLine("--record names the same file as --input or --trace: " + *other);
  }
  takeScriptOptions(given);
  // A recorded game without --seed draws its seed here, once, so that the
  // file can name it.
  if (!options.recordFile.empty() && !options.seed) {
    std::random_device device;
    options.seed = static_cast<long long>((uint64_t{device()} << 32 | device()) >> 2);
  }
}

void startPlatform() {
#ifdef SIGXFSZ
  // Beyond a file size limit a write fails and is reported like any other
  // failed write, instead of ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  catchQuitSignals();
  std::atexit(sayEndNoticeAtExit);
  // A headless game without screenshots shows its pixels to nobody: it only
  // traces what it draws.
  setPixelsDrawn(!options.headless || !options.shotsDir.empty());
  openTrace();
  openInputScript();
  openRecord();
  prepareShotsDir();
#ifdef __EMSCRIPTEN__
  backend = options.headless ? makeHeadlessBackend() : makeWebBackend();
#else
  backend = options.headless ? makeHeadlessBackend() : makeSdlBackend();
#endif
  if (!backend)
    failedStart(
        "cannot open a window (without a display, try --headless --input FILE with a script)");
}

// Callers need no null check: without a started platform they get the headless backend, which
// ignores every call.
Backend& activeBackend() {
  if (!backend) backend = makeHeadlessBackend();
  return *backend;
}

// The screenshot is written before the "wait" line is flushed, so that a
// controlling program that sees the line finds the picture complete.
void beginInputWait() {
  // shownScreen builds the picture from the framebuffer or the text console, not from the window,
  // so the shot does not depend on present() below.
  if (!options.shotsDir.empty()) writeWaitShot();
  traceLine("wait");
  flushTrace();
  activeBackend().present();
}

void endProcess(int code) {
  endingInOrder = true;
  traceLine("end " + std::to_string(code));
  flushTrace();
  if (backend) backend->shutdown();
  std::fflush(stdout);
  if (code == 0 && endNotice) {
    const std::string line = endNotice();
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (endHook) endHook(code);
  std::exit(code);
}

void setEndProcessHook(void (*hook)(int code)) { endHook = hook; }

void setQuitHandler(void (*handler)()) { quitHandler = handler; }

void requestQuit(const char* why) {
  if (recordingInput()) recordNote(why);
  if (quitHandler) quitHandler();
  endProcess(0);
}

int quitSignalFd() { return quitPipe[0]; }

void quitOnSignal() {
  const int signal = quitSignal;
  if (signal == 0) return;
  const char* const name = signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "SIGINT";
  requestQuit((std::string("ended by ") + name + " here").c_str());
}

void setEndNotice(std::string (*notice)()) { endNotice = notice; }

const std::optional<std::vector<uint8_t>>& scriptResumeRecord() { return resumeRecord; }

void setRecordedResume(const std::vector<uint8_t>& record) { recordedResume = record; }

void startHeadlessWithScript(const std::string& script) {
  options = HostOptions{};
  resumeRecord.reset();
  options.headless = true;
  backend = makeHeadlessBackend();
  collectTraceForTests(true);
  resetInput();
  openScriptText(script);
}
