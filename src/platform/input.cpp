// The key queue and input waits. Scripted input is delivered only inside an
// input wait, one token per wait (one character of a text token per wait),
// so that discarding typed-ahead keys never swallows a scripted key.
#include "platform/input.h"

#include <cstdio>
#include <deque>
#include <string>

#include "platform/host.h"
#include "platform/input_script.h"
#include "platform/platform_internal.h"

namespace {
std::deque<uint8_t> keyQueue;
// The characters of the current text token not yet delivered.
std::string pendingText;
size_t pendingPos = 0;

void deliverToken(const ScriptToken& token) {
  switch (token.kind) {
    case ScriptToken::Kind::keys:
      for (char c : token.codes) pushKey(static_cast<uint8_t>(c));
      break;
    case ScriptToken::Kind::text:
      pendingText = token.codes;
      pendingPos = 0;
      if (!pendingText.empty()) pushKey(static_cast<uint8_t>(pendingText[pendingPos++]));
      break;
    case ScriptToken::Kind::mouseMotion:
      addMouseMotion(token.dx, token.dy);
      break;
    case ScriptToken::Kind::leftClick:
      addLeftPress();
      break;
  }
}

// Delivers the next piece of scripted input; false when the script is over.
bool deliverScriptedInput() {
  if (pendingPos < pendingText.size()) {
    pushKey(static_cast<uint8_t>(pendingText[pendingPos++]));
    return true;
  }
  const std::optional<ScriptToken> token = readScriptToken();
  if (!token) return false;
  deliverToken(*token);
  return true;
}

// One input wait: scripted input if there is any left, else the host's.
// Waiting for a key, host mouse input does not end the wait.
void waitOnce(bool forKey) {
  beginInputWait();
  if (deliverScriptedInput()) return;
  if (hostOptions().headless) {
    std::fputs("input exhausted\n", stderr);
    endProcess(3);
  }
  do activeBackend().waitHostInput();
  while (forKey && keyQueue.empty());
}
}  // namespace

void pushKey(uint8_t code) { keyQueue.push_back(code); }

bool scriptedInputLeft() { return pendingPos < pendingText.size() || scriptOpen(); }

void resetInput() {
  keyQueue.clear();
  pendingText.clear();
  pendingPos = 0;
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
