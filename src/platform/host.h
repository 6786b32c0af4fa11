// The host program: command line, backend choice, trace, screenshots, exit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the window scales the screen to its size: nearest neighbours alone;
// whole multiples first and the rest of the way with a linear filter, so that
// every pixel stays visible and strokes stay even; or whole multiples only,
// with a border around them.
enum class Scaling { nearest, sharp, integer };

struct HostOptions {
  bool headless = false;
  std::string inputFile;  // "" none, "-" standard input
  std::string traceFile;  // "" none, "-" standard output
  std::string shotsDir;
  std::string recordFile;  // "" none
  std::optional<long long> seed;
  std::string gameDir;
  int card = 9;  // what detectgraph reports
  bool mute = false;
  int scale = 0;  // 0: the largest window that fits the desktop, at most 2
  bool fullscreen = false;
  bool aspect = true;
  Scaling scaling = Scaling::sharp;
};

const HostOptions& hostOptions();

// Parses the command line. Ends the program with exit code 2 and a usage
// line on a bad one; --help and --version print and end with 0.
void parseCommandLine(int argc, char** argv);
// Starts the chosen backend. Exit code 1 with a message when it cannot.
void startPlatform();

// One event line of the trace (without the newline); ignored without --trace.
void traceLine(std::string_view line);
// Whether trace lines go anywhere: frequent events build theirs only then.
bool traceWanted();
// A quoted trace string from code page 437 text.
std::string traceQuote(const std::string& cp437Text);
// The same, appended to `line`.
void appendTraceQuote(std::string& line, std::string_view cp437Text);

// Ends the process: writes "end CODE" to the trace, closes the backend.
[[noreturn]] void endProcess(int code);
// Tests and fuzz targets: while set, endProcess calls hook(code) in place of
// exiting; the hook must not return (it throws).
void setEndProcessHook(void (*hook)(int code));

// Called when the window is closed: the game ends as after a double Escape.
void setQuitHandler(void (*handler)());

// Starts the headless backend with an input script given as text, without a
// command line; for tests. Trace lines go to the returned sink when asked.
void startHeadlessWithScript(const std::string& script);
// The trace lines written since the last call (tests).
std::string takeTestTrace();
