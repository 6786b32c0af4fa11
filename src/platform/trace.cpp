// Placeholder until the trace lands: lines go to the sink or, for tests,
// into a buffer.
#include <cstdio>
#include <utility>

#include "platform/backend.h"
#include "platform/host.h"

namespace {
std::FILE* sink = nullptr;
bool collecting = false;
std::string collected;
}  // namespace

void setTraceSink(std::FILE* file) { sink = file; }
void flushTrace() {
  if (sink) std::fflush(sink);
}
void collectTraceForTests(bool on) { collecting = on; }
void traceLine(const std::string& line) {
  if (sink) std::fprintf(sink, "%s\n", line.c_str());
  if (collecting) collected += line + "\n";
}
std::string traceQuote(const std::string& text) { return "\"" + text + "\""; }
std::string takeTestTrace() { return std::exchange(collected, {}); }
