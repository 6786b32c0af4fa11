// The input script of automated runs: tokens read one at a time, only when
// the program waits for input, so that a controlling program can watch the
// trace before it sends the next token.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

struct ScriptToken {
  enum class Kind { keys, text, mouseMotion, leftClick, pointer, wheel };
  Kind kind = Kind::keys;
  // keys: delivered together (an extended key is 0 and its scan code);
  // text: code page 437 characters, delivered one per input wait.
  std::string codes;
  // mouseMotion: mickeys moved (MOUSE dx dy); pointer: where the pointer
  // stands on the screen, in its pixels (POINT x y); wheel: steps turned in
  // dy, up positive (WHEEL n).
  int dx = 0;
  int dy = 0;
};

// The longest token a script may hold; no real script comes near it, and a
// runaway input (a device of zeros) is refused instead of filling memory.
constexpr std::size_t maxScriptTokenBytes = 4096;
// The largest motion of one MOUSE token, in mickeys either way.
constexpr int maxScriptMouseMickeys = 1000000;
// The largest coordinate of a POINT token and the most steps of a WHEEL.
constexpr int maxScriptPointCoordinate = 4095;
constexpr int maxScriptWheelSteps = 1000;

// The script comes from a file (read lazily, standard input included) or,
// for tests, from a text. A read error on the file ends the program with
// exit code 1 and a message naming it as `name`.
void openScriptFile(std::FILE* file, const std::string& name);
void openScriptText(const std::string& text);
// False once the last token was read or when there is no script.
bool scriptOpen();
// The next token, or nothing at the end of the script. A malformed token
// (an unknown word, a text without its closing quote or with a NUL byte, a
// token longer than maxScriptTokenBytes) ends the program with exit code 2
// and a message naming it, shortened, and its line.
std::optional<ScriptToken> readScriptToken();
