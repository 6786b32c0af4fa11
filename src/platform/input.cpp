// The key queue and input waits. Scripted input is delivered only inside an
// input wait, one token per wait (one character of a text token per wait),
// so that discarding typed-ahead keys never swallows a scripted key.
#include "platform/input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/backend.h"
#include "platform/host.h"
#include "platform/input_record.h"
#include "platform/input_script.h"
#include "platform/platform_internal.h"

namespace {
std::deque<uint8_t> keyQueue;
// The characters of the current text token not yet delivered.
std::string pendingText;
size_t pendingPos = 0;
// While recording: the host's input not yet given to the game, as tokens.
std::deque<ScriptToken> hostTokens;
// Where the host's pointer was last placed.
bool hostPointerKnown = false;
PointerPosition hostPointer;

void deliverToken(const ScriptToken& token) {
  switch (token.kind) {
    case ScriptToken::Kind::keys:
      for (char c : token.codes) keyQueue.push_back(static_cast<uint8_t>(c));
      break;
    case ScriptToken::Kind::text:
      pendingText = token.codes;
      pendingPos = 0;
      if (!pendingText.empty()) keyQueue.push_back(static_cast<uint8_t>(pendingText[pendingPos++]));
      break;
    case ScriptToken::Kind::mouseMotion:
      moveMouse(token.dx, token.dy);
      break;
    case ScriptToken::Kind::leftClick:
      countLeftPress();
      break;
    case ScriptToken::Kind::pointer:
      placePointer(token.dx, token.dy);
      break;
    case ScriptToken::Kind::wheel:
      countWheelSteps(token.dy);
      break;
  }
}

// Delivers the next piece of scripted input; false when the script is over.
bool deliverScriptedInput() {
  if (pendingPos < pendingText.size()) {
    keyQueue.push_back(static_cast<uint8_t>(pendingText[pendingPos++]));
    return true;
  }
  const std::optional<ScriptToken> token = readScriptToken();
  if (!token) return false;
  if (recordingInput()) recordToken(*token);
  deliverToken(*token);
  return true;
}

// While recording: the oldest token of host input, recorded and delivered.
void deliverHostToken() {
  const ScriptToken token = hostTokens.front();
  hostTokens.pop_front();
  recordToken(token);
  deliverToken(token);
}

// One input wait: scripted input if there is any left, else the host's.
// Waiting for a key, host mouse input does not end the wait (unless it is
// being recorded: then every token takes a wait of its own, as in a script).
void waitOnce(bool forKey) {
  quitOnSignal();
  beginInputWait();
  if (deliverScriptedInput()) return;
  if (recordingInput() && !hostTokens.empty()) return deliverHostToken();
  if (hostOptions().headless) {
    std::fputs("input exhausted\n", stderr);
    endProcess(3);
  }
  if (recordingInput()) {
    while (hostTokens.empty()) activeBackend().waitHostInput();
    return deliverHostToken();
  }
  do activeBackend().waitHostInput();
  while (forKey && keyQueue.empty());
}

// The host's input while recording: an extended key's 0 and scan code form
// one token, mouse motions in a row add up.
void queueHostKey(uint8_t code) {
  if (!hostTokens.empty() && hostTokens.back().kind == ScriptToken::Kind::keys &&
      hostTokens.back().codes == std::string(1, '\0')) {
    hostTokens.back().codes += static_cast<char>(code);
    return;
  }
  hostTokens.push_back({ScriptToken::Kind::keys, std::string(1, static_cast<char>(code)), 0, 0});
}

// A mouse token holds at most what a script's MOUSE may.
bool withinMouseLimit(long long value) {
  return value >= -maxScriptMouseMickeys && value <= maxScriptMouseMickeys;
}

void queueHostMotion(int dx, int dy) {
  if (!hostTokens.empty() && hostTokens.back().kind == ScriptToken::Kind::mouseMotion) {
    ScriptToken& last = hostTokens.back();
    if (withinMouseLimit(static_cast<long long>(last.dx) + dx) &&
        withinMouseLimit(static_cast<long long>(last.dy) + dy)) {
      last.dx += dx;
      last.dy += dy;
      return;
    }
  }
  hostTokens.push_back({ScriptToken::Kind::mouseMotion, {}, dx, dy});
}

// Pointer positions in a row: only the last counts. Wheel steps in a row add
// up, within what a script's WHEEL may hold.
void queueHostPointer(int x, int y) {
  if (!hostTokens.empty() && hostTokens.back().kind == ScriptToken::Kind::pointer) {
    hostTokens.back().dx = x;
    hostTokens.back().dy = y;
    return;
  }
  hostTokens.push_back({ScriptToken::Kind::pointer, {}, x, y});
}

void queueHostWheel(int steps) {
  if (!hostTokens.empty() && hostTokens.back().kind == ScriptToken::Kind::wheel &&
      std::abs(hostTokens.back().dy + steps) <= maxScriptWheelSteps) {
    hostTokens.back().dy += steps;
    return;
  }
  hostTokens.push_back({ScriptToken::Kind::wheel, {}, 0, steps});
}
}  // namespace

void pushKey(uint8_t code) {
  if (recordingInput()) return queueHostKey(code);
  keyQueue.push_back(code);
}

void addMouseMotion(int mickeysX, int mickeysY) {
  if (recordingInput()) return queueHostMotion(mickeysX, mickeysY);
  moveMouse(mickeysX, mickeysY);
}

void addPointerPosition(int x, int y) {
  x = std::clamp(x, 0, maxScriptPointCoordinate);
  y = std::clamp(y, 0, maxScriptPointCoordinate);
  // A button pressed where the pointer already stands is no move.
  if (hostPointerKnown && hostPointer.x == x && hostPointer.y == y) return;
  hostPointerKnown = true;
  hostPointer = {x, y};
  if (recordingInput()) return queueHostPointer(x, y);
  placePointer(x, y);
}

void addWheelSteps(int steps) {
  steps = std::clamp(steps, -maxScriptWheelSteps, maxScriptWheelSteps);
  if (steps == 0) return;
  if (recordingInput()) return queueHostWheel(steps);
  countWheelSteps(steps);
}

void addLeftPress() {
  if (recordingInput()) return hostTokens.push_back({ScriptToken::Kind::leftClick, {}, 0, 0});
  countLeftPress();
}

bool scriptedInputLeft() { return pendingPos < pendingText.size() || scriptOpen(); }

void resetInput() {
  keyQueue.clear();
  hostTokens.clear();
  pendingText.clear();
  pendingPos = 0;
  hostPointerKnown = false;
  resetMouseDriver();
}

bool keypressed() {
  if (keyQueue.empty()) activeBackend().pollHostInput();
  return !keyQueue.empty();
}

int readkey() {
  while (keyQueue.empty()) waitOnce(true);
  const int code = keyQueue.front();
  keyQueue.pop_front();
  return code;
}

int readWholeKey() {
  const int code = readkey();
  if (code == 0) readkey();
  return code;
}

void waitForInput() { waitOnce(false); }
