// The event trace: one UTF-8 line per visible event, for scripted runs and tests.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/host.h"

namespace {
std::FILE* traceSink = nullptr;
std::string traceName;
bool collectingForTests = false;
std::string collectedLines;

// The trace is switched off first, so that the end of the process writes
// nothing more to it.
[[noreturn]] void traceWriteFailed() {
  const int error = errno;
  traceSink = nullptr;
  std::fprintf(stderr, "talvek: cannot write the trace %s: %s\n", traceName.c_str(),
               std::strerror(error));
  endProcess(1);
}
}  // namespace

void setTraceSink(std::FILE* file, const std::string& name) {
  traceSink = file;
  traceName = name;
}

void flushTrace() {
  if (traceSink != nullptr && std::fflush(traceSink) != 0) traceWriteFailed();
}

void collectTraceForTests(bool on) {
  collectingForTests = on;
  collectedLines.clear();
}

void traceLine(std::string_view line) {
  if (traceSink != nullptr) {
    if (std::fwrite(line.data(), 1, line.size(), traceSink) != line.size() ||
        std::fputc('\n', traceSink) == EOF)
      traceWriteFailed();
  }
  if (collectingForTests) {
    collectedLines += line;
    collectedLines += '\n';
  }
}

bool traceWanted() { return traceSink != nullptr || collectingForTests; }

namespace {
// Printable ASCII is the same in code page 437 and UTF-8; the quote and the
// backslash are escaped.
bool plainCharacter(char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; }
}  // namespace

void appendTraceQuote(std::string& line, std::string_view cp437Text) {
  line += '"';
  for (auto at = cp437Text.begin(); at != cp437Text.end();) {
    const auto plainEnd = std::find_if_not(at, cp437Text.end(), plainCharacter);
    line.append(at, plainEnd);
    if (plainEnd == cp437Text.end()) break;
    const char c = *plainEnd;
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (c == '\0') {
      line += ' ';  // the font draws code 0 as a blank
    } else {
      line += cp437ToUtf8(std::string_view(&c, 1));
    }
    at = plainEnd + 1;
  }
  line += '"';
}

std::string traceQuote(const std::string& cp437Text) {
  std::string quoted;
  quoted.reserve(cp437Text.size() + 2);
  appendTraceQuote(quoted, cp437Text);
  return quoted;
}

std::string takeTestTrace() {
  std::string lines;
  lines.swap(collectedLines);
  return lines;
}
