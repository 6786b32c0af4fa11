#include <fstream>
#include <iostream>
#include <sstream>

#include "art_tool.h"

std::vector<PictureListing> readPictureList(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "talvek-art: cannot read " << path << '\n';
    return {};
  }
  std::vector<PictureListing> list;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    PictureListing entry;
    if (!(fields >> entry.file >> entry.palette >> entry.x >> entry.y >> entry.width >>
          entry.height)) {
      std::cerr << path << ':' << number << ": expected: file palette x y width height\n";
      return {};
    }
    list.push_back(entry);
  }
  return list;
}
