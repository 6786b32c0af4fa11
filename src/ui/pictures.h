// Pictures and palettes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

void setPalette(int16_t k);
// Shows cached picture n with its top left corner at design-space (x, y).
void showPicture(int16_t x, int16_t y, int16_t n);
// Full picture n over the whole screen: decoded at its first showing (a
// missing or damaged file ends the program there, with exit code 1 and a
// message naming the file) and kept, so that every later showing copies it.
void showFullPicture(int16_t n);

// Creates the picture cache with up to `slots` slots (start-up).
void createPictureCache(int slots);
// The game directory the picture files are read from:
// gameDir + "/EGAVGA/" or "/HERCULES/" + file name. The full pictures kept
// from an earlier one are let go.
void setPictureRoot(const std::string& gameDir);

// One slot of the picture cache: a buffer in the putimage layout, the
// picture it holds (-1 empty) and its age (999 when created). Its pixels are
// decoded from the buffer when the picture is first drawn.
struct PictureSlot {
  std::vector<uint8_t> buffer;
  PixelImage pixels;
  int16_t picture = -1;
  int16_t age = 999;
};
constexpr int maxPictureSlots = 31;
// pictureCache.size() is the slot count.
extern std::vector<PictureSlot> pictureCache;

// 1: showPicture draws; 0: it only loads (the preload at start-up).
extern uint8_t drawPictures;

// Reads the file of picture n into a cache buffer; a damaged or missing file
// ends the program with exit code 1 and a message naming the file.
void loadPicture(int16_t n, std::vector<uint8_t>& buffer);
// The path of a picture file in the current graphics mode.
std::string picturePath(const std::string& fileName);

// Palette conversions: a component 0..100 as VGA DAC value 0..63, as EGA
// level 0..3, and a colour as EGA palette register value.
uint8_t vgaComponent(uint8_t value);
uint8_t egaLevel(uint8_t value);
uint8_t egaRegister(uint8_t red, uint8_t green, uint8_t blue);
