// The event trace: one UTF-8 line per visible event, for scripted runs and tests.
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/host.h"

namespace {
std::FILE* traceSink = nullptr;
bool collectingForTests = false;
std::string collectedLines;
}  // namespace

void setTraceSink(std::FILE* file) { traceSink = file; }

void flushTrace() {
  if (traceSink != nullptr) std::fflush(traceSink);
}

void collectTraceForTests(bool on) {
  collectingForTests = on;
  collectedLines.clear();
}

void traceLine(const std::string& line) {
  if (traceSink != nullptr) {
    std::fputs(line.c_str(), traceSink);
    std::fputc('\n', traceSink);
  }
  if (collectingForTests) collectedLines += line + '\n';
}

std::string traceQuote(const std::string& cp437Text) {
  std::string quoted = "\"";
  for (const char c : cp437Text) {
    if (c == '"' || c == '\\') {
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
