// The event trace: one UTF-8 line per visible event, for scripted runs and tests.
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

void traceLine(const std::string& line) {
  if (traceSink != nullptr) {
    if (std::fputs(line.c_str(), traceSink) < 0 || std::fputc('\n', traceSink) == EOF)
      traceWriteFailed();
  }
  if (collectingForTests) collectedLines += line + '\n';
}

bool traceWanted() { return traceSink != nullptr || collectingForTests; }

std::string traceQuote(const std::string& cp437Text) {
  std::string quoted = "\"";
  quoted.reserve(cp437Text.size() + 2);
  for (const char c : cp437Text) {
    if (c >= ' ' && c <= '~' && c != '"' && c != '\\') {
      quoted += c;  // printable ASCII is the same in code page 437 and UTF-8
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\0') {
      quoted += ' ';  // the font draws code 0 as a blank
    } else {
      quoted += cp437ToUtf8(std::string_view(&c, 1));
    }
  }
  return quoted + '"';
}

std::string takeTestTrace() {
  std::string lines;
  lines.swap(collectedLines);
  return lines;
}
