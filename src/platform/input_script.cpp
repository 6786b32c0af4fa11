// Reading the input script token by token. Nothing is read beyond the end
// of the current token (a word ends with the one blank after it), so a
// controlling program on standard input is never asked for more than the
// program needs.
#include "platform/input_script.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/platform_internal.h"

namespace {

constexpr int endOfScript = -1;
constexpr int noPushedBack = -2;

struct ScriptSource {
  bool open = false;
  std::FILE* file = nullptr;
  // The file's bytes are read through its descriptor, so that a wait on a
  // pipe can also wake for a quit signal.
  int fd = -1;
  bool atEnd = false;
  std::array<char, 4096> buffer{};
  size_t bufferPos = 0;
  size_t bufferEnd = 0;
  std::string name;
  std::string text;
  size_t textPos = 0;
  long long line = 1;  // stops counting at its largest value
  int pushedBack = noPushedBack;
};
ScriptSource source;

struct NamedKey {
  std::string_view name;
  std::string_view codes;
};
using namespace std::string_view_literals;
constexpr std::array namedKeys{
    NamedKey{"ENTER", "\r"},      NamedKey{"ESC", "\x1b"},       NamedKey{"BKSP", "\b"},
    NamedKey{"TAB", "\t"},        NamedKey{"UP", "\0\x48"sv},    NamedKey{"DOWN", "\0\x50"sv},
    NamedKey{"LEFT", "\0\x4b"sv}, NamedKey{"RIGHT", "\0\x4d"sv}, NamedKey{"HOME", "\0\x47"sv},
    NamedKey{"END", "\0\x4f"sv},  NamedKey{"INS", "\0\x52"sv},   NamedKey{"DEL", "\0\x53"sv},
    NamedKey{"F1", "\0\x3b"sv},   NamedKey{"F2", "\0\x3c"sv},    NamedKey{"F3", "\0\x3d"sv},
    NamedKey{"F4", "\0\x3e"sv},   NamedKey{"F5", "\0\x3f"sv},    NamedKey{"F6", "\0\x40"sv},
    NamedKey{"F7", "\0\x41"sv},   NamedKey{"F8", "\0\x42"sv},    NamedKey{"F9", "\0\x43"sv},
    NamedKey{"F10", "\0\x44"sv},
};

[[noreturn]] void readFailed() {
  std::fprintf(stderr, "talvek: cannot read %s: %s\n", source.name.c_str(), std::strerror(errno));
  endProcess(1);
}

// Blocks until the descriptor has bytes (or its end) or a quit signal came,
// which ends the program the orderly way.
void awaitScriptBytes() {
  for (;;) {
    quitOnSignal();
    pollfd fds[2] = {{source.fd, POLLIN, 0}, {quitSignalFd(), POLLIN, 0}};
    const int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) readFailed();
    if (fds[0].revents != 0) return;
  }
}

// The next byte of the descriptor, or endOfScript at its end.
int nextFileByte() {
  if (source.bufferPos == source.bufferEnd) {
    if (source.atEnd) return endOfScript;
    for (;;) {
      awaitScriptBytes();
      const ssize_t got = ::read(source.fd, source.buffer.data(), source.buffer.size());
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got < 0) readFailed();
      if (got == 0) {
        source.atEnd = true;
        return endOfScript;
      }
      source.bufferPos = 0;
      source.bufferEnd = static_cast<size_t>(got);
      break;
    }
  }
  return static_cast<unsigned char>(source.buffer[source.bufferPos++]);
}

int nextChar() {
  int c = endOfScript;
  if (source.pushedBack != noPushedBack) {
    c = source.pushedBack;
    source.pushedBack = noPushedBack;
    return c;
  }
  if (source.fd >= 0) {
    c = nextFileByte();
  } else if (source.file) {
    c = std::getc(source.file);
    if (c == EOF && std::ferror(source.file)) {
      std::fprintf(stderr, "talvek: cannot read %s: %s\n", source.name.c_str(),
                   std::strerror(errno));
      endProcess(1);
    }
    if (c == EOF) c = endOfScript;
  } else if (source.textPos < source.text.size()) {
    c = static_cast<unsigned char>(source.text[source.textPos++]);
  }
  if (c == '\n' && source.line < std::numeric_limits<long long>::max()) ++source.line;
  return c;
}

bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The first character of the next token, past blanks and comments.
int skipToToken() {
  for (;;) {
    int c = nextChar();
    if (c == '#') {
      while (c != '\n' && c != endOfScript) c = nextChar();
    } else if (!isBlank(c)) {
      return c;
    }
  }
}

// A token as a message shows it: at most 40 bytes, control bytes as "?".
std::string echoed(const std::string& token) {
  constexpr size_t shown = 40;
  std::string text = token.substr(0, shown);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return token.size() > shown ? text + "..." : text;
}

[[noreturn]] void malformed(const std::string& token, long long line, const char* why) {
  std::fprintf(stderr, "talvek: bad input token \"%s\" on line %lld: %s\n", echoed(token).c_str(),
               line, why);
  endProcess(2);
}

void checkLength(const std::string& token, long long line) {
  if (token.size() > maxScriptTokenBytes) malformed(token, line, "the token is too long");
}

// A word runs up to a blank or a comment; a "#" right after it is kept for
// the next skipToToken.
std::string readWord(int first, long long line) {
  std::string word(1, static_cast<char>(first));
  for (int c = nextChar(); c != endOfScript && !isBlank(c); c = nextChar()) {
    if (c == '#') {
      source.pushedBack = c;
      break;
    }
    word += static_cast<char>(c);
    checkLength(word, line);
  }
  return word;
}

std::string upperCase(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

// A NUL byte would reach the game as the first half of an extended key.
ScriptToken readText(long long line) {
  std::string utf8;
  for (int c = nextChar(); c != '"'; c = nextChar()) {
    if (c == endOfScript || c == '\n')
      malformed("\"" + utf8, line, "the text has no closing quote");
    if (c == 0) malformed("\"" + utf8, line, "the text holds a NUL byte");
    utf8 += static_cast<char>(c);
    checkLength(utf8, line);
  }
  ScriptToken token{ScriptToken::Kind::text, {}, 0, 0};
  for (size_t pos = 0; pos < utf8.size();) {
    const long codePoint = nextCodePoint(utf8, pos);
    const int code = codePoint < 0 ? -1 : cp437FromCodePoint(static_cast<char32_t>(codePoint));
    if (code < 0) malformed("\"" + utf8 + "\"", line, "a character has no code page 437 code");
    token.codes += static_cast<char>(code);
  }
  return token;
}

// The number argument of KEY, EXT, MOUSE, POINT and WHEEL, within min..max.
int readNumber(const std::string& keyword, long long line, int min, int max) {
  const int first = skipToToken();
  if (first == endOfScript) malformed(keyword, line, "a number is missing");
  const std::string word = readWord(first, line);
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < min || value > max)
    malformed(keyword + " " + word, line, "not a number in the allowed range");
  return value;
}

ScriptToken readKeyword(const std::string& word, long long line) {
  const std::string name = upperCase(word);
  for (const NamedKey& key : namedKeys)
    if (key.name == name) return {ScriptToken::Kind::keys, std::string(key.codes), 0, 0};
  if (name == "KEY") {
    return {ScriptToken::Kind::keys,
            std::string(1, static_cast<char>(readNumber(word, line, 0, 255))), 0, 0};
  }
  if (name == "EXT") {
    std::string codes(1, '\0');
    codes += static_cast<char>(readNumber(word, line, 0, 255));
    return {ScriptToken::Kind::keys, codes, 0, 0};
  }
  if (name == "CLICK") return {ScriptToken::Kind::leftClick, {}, 0, 0};
  if (name == "MOUSE") {
    const int dx = readNumber(word, line, -maxScriptMouseMickeys, maxScriptMouseMickeys);
    const int dy = readNumber(word, line, -maxScriptMouseMickeys, maxScriptMouseMickeys);
    return {ScriptToken::Kind::mouseMotion, {}, dx, dy};
  }
  if (name == "POINT") {
    const int x = readNumber(word, line, 0, maxScriptPointCoordinate);
    const int y = readNumber(word, line, 0, maxScriptPointCoordinate);
    return {ScriptToken::Kind::pointer, {}, x, y};
  }
  if (name == "WHEEL") {
    const int steps = readNumber(word, line, -maxScriptWheelSteps, maxScriptWheelSteps);
    return {ScriptToken::Kind::wheel, {}, 0, steps};
  }
  malformed(word, line, "unknown token");
}

}  // namespace

void openScriptFile(std::FILE* file, const std::string& name) {
  source = ScriptSource{};
  source.open = true;
  source.file = file;
  source.fd = file ? ::fileno(file) : -1;
  source.name = name;
}

void openScriptText(const std::string& text) {
  source = ScriptSource{};
  source.open = true;
  source.name = "the input script";
  source.text = text;
}

bool scriptOpen() { return source.open; }

std::optional<ScriptToken> readScriptToken() {
  if (!source.open) return std::nullopt;
  const int first = skipToToken();
  const long long line = source.line;
  if (first == endOfScript) {
    source.open = false;
    return std::nullopt;
  }
  if (first == '"') return readText(line);
  return readKeyword(readWord(first, line), line);
}

long nextCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra < 0) return -1;
  // The smallest code point of each length: a longer form of a smaller one
  // is not UTF-8 (C0 80 would be a NUL that slipped past the checks).
  constexpr long smallest[] = {0, 0x80, 0x800, 0x10000};
  const long least = smallest[extra];
  long codePoint = extra == 0 ? lead : lead & (0x3f >> extra);
  for (; extra > 0; --extra) {
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) >> 6) != 2) return -1;
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3f);
  }
  if (codePoint < least || (codePoint >= 0xd800 && codePoint <= 0xdfff) || codePoint > 0x10ffff)
    return -1;
  return codePoint;
}
