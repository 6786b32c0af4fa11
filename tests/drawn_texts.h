// The texts a screen drew, read from its trace.
#pragma once

#include <sstream>
#include <string>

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
