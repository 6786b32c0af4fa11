/*
 * Turns the text list of pictures into PictureListing records. The file is loaded whole, then
 * split into lines and parsed field by field. An unreadable file, a malformed line or a list
 * without entries is reported on stderr and gives the caller an empty vector, so emptiness is the
 * only failure signal.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

#include "art_tool.h"

namespace {

// The whole text file, read with stdio so that a read error (a directory, a
// failing device) is a message, not a stream exception.
bool readTextFile(const std::string& path, std::string& text, std::string& error) {
  const auto closer = [](std::FILE* f) { std::fclose(f); };
  const std::unique_ptr<std::FILE, decltype(closer)> file(std::fopen(path.c_str(), "rb"), closer);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  char chunk[4096];
  // A count of 0 means either end of file or a read error; ferror below tells them apart.
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
    text.append(chunk, got);
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

std::vector<PictureListing> readPictureList(const std::string& path) {
  std::string text;
  std::string error;
  if (!readTextFile(path, text, error)) {
    std::cerr << "talvek-art: cannot read the picture list " << path << ": " << error
              << " (give --list FILE)\n";
    return {};
  }
  std::istringstream in(text);
  std::vector<PictureListing> list;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blank lines are skipped, so messages give the file's real line
    // number.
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
  if (list.empty()) std::cerr << "talvek-art: the picture list " << path << " is empty\n";
  return list;
}
