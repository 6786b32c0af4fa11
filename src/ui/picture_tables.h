// The picture files of the game: the cached pictures with the size their
// screens are laid out for, and the full-screen pictures.
#pragma once

#include <cstdint>
#include <string>

constexpr int pictureCount = 57;
constexpr int fullPictureCount = 8;

struct PictureEntry {
  const char* file;  // as stored: pictures 20 and 35..42 have a blank before the dot
  int16_t width;
  int16_t height;
};

struct FullPictureEntry {
  const char* file;
};

extern const PictureEntry pictureTable[pictureCount];
extern const FullPictureEntry fullPictureTable[fullPictureCount];

// The name of the file on disk: "B9 .BBM" is B9.BBM. Empty for the entries
// that have no file (picture 44, full picture 3).
std::string pictureFileName(const char* storedName);

// The picture of player slot p (1..4).
int16_t playerPicture(int p);
