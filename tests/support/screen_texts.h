// Screens played on scripted keys, and the texts they drew, read from the
// trace.
#pragma once

#include <sstream>
#include <string>

#include "platform/graphics.h"
#include "platform/host.h"

// Runs `screen` headless on a fresh VGA screen with the scripted keys
// ("ENTER DOWN \"j\" ..."); returns the trace it wrote.
template <typename Screen>
std::string play(const std::string& keys, Screen screen) {
  startHeadlessWithScript(keys);
  initgraph(driverVga);
  takeTestTrace();
  screen();
  return takeTestTrace();
}

// One line x y "text" for each text the trace shows, in drawing order.
inline std::string drawnTexts(const std::string& trace) {
  std::string texts;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("text ")) continue;
    std::istringstream fields(line.substr(5));
    std::string x, y;
    fields >> x >> y;
    texts += x + " " + y + " " + line.substr(line.find('"')) + "\n";
  }
  return texts;
}

// Each text the trace shows, without its quotes, one a line in drawing order.
inline std::string shownTexts(const std::string& trace) {
  std::string texts;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("text ")) continue;
    const size_t first = line.find('"');
    texts += line.substr(first + 1, line.size() - first - 2) + "\n";
  }
  return texts;
}

// True when one of the lines is `line`, whole: a trace line, a drawnTexts
// line (x y "text") or a shownTexts line (text).
inline bool has(const std::string& lines, const std::string& line) {
  return ("\n" + lines).find("\n" + line + "\n") != std::string::npos;
}

// True when one of the lines starts with `start`.
inline bool hasLineStarting(const std::string& lines, const std::string& start) {
  return ("\n" + lines).find("\n" + start) != std::string::npos;
}
