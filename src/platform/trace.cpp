// Placeholder until the trace lands.
#include "platform/host.h"

void traceLine(const std::string&) {}
std::string traceQuote(const std::string& text) { return "\"" + text + "\""; }
std::string takeTestTrace() { return {}; }
