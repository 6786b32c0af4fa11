// The input script of automated runs: tokens read one at a time, only when
// the program waits for input, so that a controlling program can watch the
// trace before it sends the next token.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

struct ScriptToken {
  enum class Kind { keys, text, mouseMotion, leftClick };
  Kind kind = Kind::keys;
  // keys: delivered together (an extended key is 0 and its scan code);
  // text: code page 437 characters, delivered one per input wait.
  std::string codes;
  int dx = 0;
  int dy = 0;
};

// The script comes from a file (read lazily, standard input included) or,
// for tests, from a text.
void openScriptFile(std::FILE* file);
void openScriptText(const std::string& text);
// False once the last token was read or when there is no script.
bool scriptOpen();
// The next token, or nothing at the end of the script. A malformed token
// ends the program with exit code 2 and a message naming it and its line.
std::optional<ScriptToken> readScriptToken();
