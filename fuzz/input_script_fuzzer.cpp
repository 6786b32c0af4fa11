// The input-script parser on any bytes, from a text and from a file: both
// give the same tokens, a malformed token ends the program with exit code 2
// and nothing else, and every token is one the input code can deliver.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/host.h"
#include "platform/input_script.h"

namespace {

// endProcess, turned into an exception for the harness to catch.
struct ProcessEnd {
  int code;
};
[[noreturn]] void throwProcessEnd(int code) { throw ProcessEnd{code}; }

struct Reading {
  std::vector<ScriptToken> tokens;
  int endCode = 0;  // 0: the script ended
};

Reading readAll(size_t size) {
  Reading reading;
  try {
    while (std::optional<ScriptToken> token = readScriptToken()) {
      reading.tokens.push_back(*token);
      // Every token takes at least one byte of the script.
      FUZZ_CHECK(reading.tokens.size() <= size);
    }
  } catch (const ProcessEnd& end) {
    reading.endCode = end.code;
  }
  FUZZ_CHECK(!scriptOpen() || reading.endCode != 0);
  return reading;
}

void checkToken(const ScriptToken& token) {
  switch (token.kind) {
    case ScriptToken::Kind::keys:
      // One key, or the 0 of an extended key and its scan code.
      FUZZ_CHECK(token.codes.size() == 1 || (token.codes.size() == 2 && token.codes[0] == 0));
      break;
    case ScriptToken::Kind::text:
      // A NUL would reach the game as the first half of an extended key.
      FUZZ_CHECK(token.codes.find('\0') == std::string::npos);
      FUZZ_CHECK(token.codes.size() <= maxScriptTokenBytes);
      break;
    case ScriptToken::Kind::mouseMotion:
      FUZZ_CHECK(token.dx >= -maxScriptMouseMickeys && token.dx <= maxScriptMouseMickeys);
      FUZZ_CHECK(token.dy >= -maxScriptMouseMickeys && token.dy <= maxScriptMouseMickeys);
      break;
    case ScriptToken::Kind::leftClick:
      break;
    case ScriptToken::Kind::pointer:
      FUZZ_CHECK(token.dx >= 0 && token.dx <= maxScriptPointCoordinate);
      FUZZ_CHECK(token.dy >= 0 && token.dy <= maxScriptPointCoordinate);
      break;
    case ScriptToken::Kind::wheel:
      FUZZ_CHECK(token.dy >= -maxScriptWheelSteps && token.dy <= maxScriptWheelSteps);
      break;
  }
}

bool sameTokens(const std::vector<ScriptToken>& a, const std::vector<ScriptToken>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].codes != b[i].codes || a[i].dx != b[i].dx ||
        a[i].dy != b[i].dy)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setEndProcessHook(throwProcessEnd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  openScriptText(text);
  const Reading fromText = readAll(size);
  FUZZ_CHECK(fromText.endCode == 0 || fromText.endCode == 2);
  for (const ScriptToken& token : fromText.tokens) checkToken(token);

  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  FUZZ_CHECK(file != nullptr);
  openScriptFile(file, "the fuzz input");
  const Reading fromFile = readAll(size);
  std::fclose(file);
  FUZZ_CHECK(fromFile.endCode == fromText.endCode);
  FUZZ_CHECK(sameTokens(fromFile.tokens, fromText.tokens));
  return 0;
}
