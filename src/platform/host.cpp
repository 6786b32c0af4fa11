// The host program: command line, start of the backend, trace and input
// script files, screenshots at every input wait, and the end of the process.
#include "platform/host.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/backend.h"
#include "platform/input_script.h"
#include "platform/platform_internal.h"
#include "platform/png_writer.h"

namespace {
HostOptions options;
void (*quitHandler)() = nullptr;
std::unique_ptr<Backend> backend;
std::FILE* traceFile = nullptr;
int shotCount = 0;
bool shotFailureReported = false;

constexpr const char* usageLine =
    "usage: talvek [--headless] [--input FILE|-] [--trace FILE|-] [--shots DIR] [--seed N] "
    "[--game-dir DIR] [--card vga|ega|hercules] [--mute] [--scale N] [--fullscreen] "
    "[--aspect on|off] [--help] [--version]\n";

constexpr const char* helpText =
    "  --headless        no window and no sound; input only from --input; delays not waited\n"
    "  --input FILE|-    input script (keys, text, mouse); - reads standard input\n"
    "  --trace FILE|-    event trace, one line per event; - writes standard output\n"
    "  --shots DIR       a PNG of the screen at every input wait (00001.png, ...)\n"
    "  --seed N          seed of the random generator\n"
    "  --game-dir DIR    the game directory\n"
    "  --card CARD       graphics card reported: vga (default), ega, hercules, none\n"
    "  --mute            no sound\n"
    "  --scale N         window size as a multiple of the screen (default: as large as fits)\n"
    "  --fullscreen      start in full screen (Alt+Enter or F11 toggles)\n"
    "  --aspect on|off   show the screen in 4:3 (default on) or with square pixels\n";

[[noreturn]] void badCommandLine(const std::string& why) {
  std::fprintf(stderr, "talvek: %s\n%s", why.c_str(), usageLine);
  std::exit(2);
}

template <typename Number>
Number parseNumber(const std::string& option, const std::string& value, Number min, Number max) {
  Number number{};
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number < min || number > max)
    badCommandLine("bad value \"" + value + "\" for " + option);
  return number;
}

int parseCard(const std::string& value) {
  struct Card {
    std::string_view name;
    int driver;
  };
  for (const Card card : {Card{"vga", 9}, Card{"ega", 3}, Card{"hercules", 7}, Card{"none", 0}})
    if (card.name == value) return card.driver;
  badCommandLine("bad value \"" + value + "\" for --card");
}

bool parseOnOff(const std::string& option, const std::string& value) {
  if (value != "on" && value != "off") badCommandLine("bad value \"" + value + "\" for " + option);
  return value == "on";
}

struct OptionRule {
  std::string_view name;
  bool takesValue;
  std::function<void(const std::string&)> apply;
};

const std::array<OptionRule, 13>& optionRules() {
  static const std::array<OptionRule, 13> rules{{
      {"--headless", false, [](const std::string&) { options.headless = true; }},
      {"--input", true, [](const std::string& v) { options.inputFile = v; }},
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
      {"--help", false,
       [](const std::string&) {
         std::printf("%s%s", usageLine, helpText);
         std::exit(0);
       }},
      {"--version", false,
       [](const std::string&) {
         std::puts("Talvek 3.0");
         std::exit(0);
       }},
  }};
  return rules;
}

const OptionRule* findOption(std::string_view name) {
  for (const OptionRule& rule : optionRules())
    if (rule.name == name) return &rule;
  return nullptr;
}

[[noreturn]] void failedStart(const std::string& why) {
  std::fprintf(stderr, "talvek: %s\n", why.c_str());
  endProcess(1);
}

void openTrace() {
  if (options.traceFile.empty()) return;
  traceFile = options.traceFile == "-" ? stdout : std::fopen(options.traceFile.c_str(), "w");
  if (!traceFile) failedStart("cannot write the trace file " + options.traceFile);
  setTraceSink(traceFile);
}

void openInputScript() {
  if (options.inputFile.empty()) return;
  std::FILE* file = options.inputFile == "-" ? stdin : std::fopen(options.inputFile.c_str(), "rb");
  if (!file) failedStart("cannot read the input file " + options.inputFile);
  openScriptFile(file);
}

void prepareShotsDir() {
  if (options.shotsDir.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(options.shotsDir, error);
  if (!std::filesystem::is_directory(options.shotsDir))
    failedStart("cannot create the screenshot directory " + options.shotsDir);
}

void writeWaitShot() {
  char name[16];
  std::snprintf(name, sizeof name, "%05d.png", ++shotCount);
  const std::string path = (std::filesystem::path(options.shotsDir) / name).string();
  if (!writePng(path, shownScreen()) && !shotFailureReported) {
    std::fprintf(stderr, "talvek: cannot write the screenshot %s\n", path.c_str());
    shotFailureReported = true;
  }
}
}  // namespace

const HostOptions& hostOptions() { return options; }

void parseCommandLine(int argc, char** argv) {
  options = HostOptions{};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const OptionRule* rule = findOption(argument);
    if (!rule) badCommandLine("unknown option \"" + argument + "\"");
    if (rule->takesValue && i + 1 >= argc) badCommandLine(argument + " needs a value");
    rule->apply(rule->takesValue ? std::string(argv[++i]) : std::string());
  }
}

void startPlatform() {
  openTrace();
  openInputScript();
  prepareShotsDir();
  backend = options.headless ? makeHeadlessBackend() : makeSdlBackend();
  if (!backend) failedStart("cannot open a window (try --headless)");
}

Backend& activeBackend() {
  if (!backend) backend = makeHeadlessBackend();
  return *backend;
}

// The screenshot is written before the "wait" line is flushed, so that a
// controlling program that sees the line finds the picture complete.
void beginInputWait() {
  if (!options.shotsDir.empty()) writeWaitShot();
  traceLine("wait");
  flushTrace();
  activeBackend().present();
}

void endProcess(int code) {
  traceLine("end " + std::to_string(code));
  flushTrace();
  if (backend) backend->shutdown();
  std::fflush(stdout);
  std::exit(code);
}

void setQuitHandler(void (*handler)()) { quitHandler = handler; }

void requestQuit() {
  if (quitHandler) quitHandler();
  endProcess(0);
}

void startHeadlessWithScript(const std::string& script) {
  options = HostOptions{};
  options.headless = true;
  backend = makeHeadlessBackend();
  collectTraceForTests(true);
  resetInput();
  openScriptText(script);
}
