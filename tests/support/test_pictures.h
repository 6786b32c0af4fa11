// Picture files for tests: a minimal ILBM writer, and blank files of every
// picture of the game for tests that run screens which show pictures.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/picture_tables.h"
#include "ui/pictures.h"

namespace test_pictures {

using Bytes = std::vector<uint8_t>;

inline void appendWord(Bytes& out, int value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

inline void appendLong(Bytes& out, size_t value) {
  appendWord(out, static_cast<int>(value >> 16));
  appendWord(out, static_cast<int>(value & 0xFFFF));
}

// A minimal ILBM file: FORM, BMHD, BODY with the given packets.
inline Bytes ilbm(int width, int height, int planes, const Bytes& body) {
  Bytes out = {'F', 'O', 'R', 'M'};
  appendLong(out, 4 + 28 + 8 + body.size());
  out.insert(out.end(), {'I', 'L', 'B', 'M', 'B', 'M', 'H', 'D'});
  appendLong(out, 20);
  appendWord(out, width);
  appendWord(out, height);
  out.insert(out.end(), {0, 0, 0, 0, static_cast<uint8_t>(planes), 0, 1, 0, 0, 0, 35, 48});
  appendWord(out, width);
  appendWord(out, height);
  out.insert(out.end(), {'B', 'O', 'D', 'Y'});
  appendLong(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A packet repeating value n times.
inline Bytes repeat(int n, uint8_t value) { return {static_cast<uint8_t>(257 - n), value}; }

// A picture of colour 0 only, each plane row one packet.
inline Bytes blankPicture(int width, int height, int planes) {
  Bytes body;
  for (int row = 0; row < height * planes; ++row) {
    for (int left = width / 8; left > 0; left -= 128) {
      const Bytes packet = repeat(left < 128 ? left : 128, 0);
      body.insert(body.end(), packet.begin(), packet.end());
    }
  }
  return ilbm(width, height, planes, body);
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A directory removed when the test process ends; a forked child (a death
// test) that exits leaves it to the parent, which still uses it.
struct TemporaryDirectory {
  std::filesystem::path path;
  pid_t owner = ::getpid();
  ~TemporaryDirectory() {
    if (::getpid() == owner) std::filesystem::remove_all(path);
  }
};

// Blank files of every picture in both modes, made once per test process;
// the picture root is set to them.
inline void useBlankPictures() {
  namespace fs = std::filesystem;
  static const TemporaryDirectory root{[] {
    const fs::path dir =
        fs::temp_directory_path() / ("talvek-blank-pictures-" + std::to_string(::getpid()));
    for (const bool hercules : {false, true}) {
      const fs::path sub = dir / (hercules ? "HERCULES" : "EGAVGA");
      fs::create_directories(sub);
      const int planes = hercules ? 1 : 4;
      for (const PictureEntry& entry : pictureTable) {
        const std::string name = pictureFileName(entry.file);
        const int width = hercules ? entry.width * 9 / 8 / 16 * 16 : entry.width;
        if (!name.empty()) writeFile(sub / name, blankPicture(width, entry.height, planes));
      }
      for (const FullPictureEntry& entry : fullPictureTable) {
        const std::string name = pictureFileName(entry.file);
        if (!name.empty()) {
          writeFile(sub / name, blankPicture(hercules ? 720 : 640, hercules ? 348 : 350, planes));
        }
      }
    }
    return dir;
  }()};
  setPictureRoot(root.path.string());
}

}  // namespace test_pictures
