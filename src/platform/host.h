// The host program: command line, backend choice, trace, screenshots, exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  bool resume = false;  // --resume: go on with the automatic save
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

// Called when the window is closed, or on SIGTERM, SIGHUP or SIGINT: the
// game ends as after a double Escape.
void setQuitHandler(void (*handler)());

// The line the program says on the terminal when it ends in order (exit
// code 0) or is ended by a library (a lost display) while a game is running;
// empty for none.
void setEndNotice(std::string (*notice)());

// The saved game a recorded script resumes from: the record's bytes written
// into the script after its options line ("# resume HEX..." lines), so that
// the recording plays again exactly whatever the automatic save holds by
// then. Nothing when the input script holds none; a damaged one ends the
// program with exit code 2 (checked by parseCommandLine).
const std::optional<std::vector<uint8_t>>& scriptResumeRecord();
// The record a game resumed from, for the recording's header (--record).
void setRecordedResume(const std::vector<uint8_t>& record);

// Starts the headless backend with an input script given as text, without a
// command line; for tests. Trace lines go to the returned sink when asked.
void startHeadlessWithScript(const std::string& script);
// The trace lines written since the last call (tests).
std::string takeTestTrace();
