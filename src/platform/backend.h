// What a backend (window or headless) provides to the common platform code.
// Only the platform layer includes this.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the current screen (shownScreen()) if there is a window.
  virtual void present() = 0;
  // Blocks until host input arrived and has been fed into the key queue or
  // the mouse driver (pushKey, addMouseMotion, addLeftPress).
  virtual void waitHostInput() = 0;
  // Handles pending host events without blocking.
  virtual void pollHostInput() = 0;
  virtual void wait(int ms) = 0;
  virtual void toneOn(int hz) = 0;
  virtual void toneOff() = 0;
  virtual void bell() = 0;
  virtual void shutdown() = 0;
};

// The window backend, from the window module (talvek_window.so beside the
// program, else in the installed library directory); nullptr, with a message,
// when there is no window.
std::unique_ptr<Backend> makeSdlBackend();
std::unique_ptr<Backend> makeHeadlessBackend();
std::unique_ptr<Backend> makeWebBackend();

// Fed by the backends and by the input script.
void pushKey(uint8_t code);
void addMouseMotion(int mickeysX, int mickeysY);
void addLeftPress();
// The pointer placed on the screen, in its pixels; wheel steps, up positive.
void addPointerPosition(int x, int y);
void addWheelSteps(int steps);
// How often the bell rang since the start (tests).
int bellCount();

// Window closed (or a quit signal): runs the quit handler; `why` becomes a
// comment of the recording.
[[noreturn]] void requestQuit(const char* why = "the window was closed here");
// The read end of the pipe a quit signal writes to (-1 without one), for
// the waits that block; quitOnSignal ends the program when a signal came.
int quitSignalFd();
void quitOnSignal();

// The trace sink (--trace); nullptr switches the trace off. A failed write
// ends the program with exit code 1 and a message naming the trace by `name`.
void setTraceSink(std::FILE* file, const std::string& name = "");
void flushTrace();
// Tests: trace lines are also collected for takeTestTrace().
void collectTraceForTests(bool on);

// The text console's cells, for drawing it while graphics mode is off.
constexpr int consoleColumns = 80;
constexpr int consoleRows = 25;
struct ConsoleCell {
  uint8_t character = ' ';
  uint8_t colour = 7;
};
// consoleColumns x consoleRows cells, row by row from the top left.
const ConsoleCell* consoleCells();
