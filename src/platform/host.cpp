// Placeholder until the host lands.
#include <cstdlib>

#include "platform/host.h"

namespace {
HostOptions options;
void (*quitHandler)() = nullptr;
}  // namespace

const HostOptions& hostOptions() { return options; }
void parseCommandLine(int, char**) {}
void startPlatform() {}
void endProcess(int code) { std::exit(code); }
void setQuitHandler(void (*handler)()) { quitHandler = handler; }
void startHeadlessWithScript(const std::string&) {}
