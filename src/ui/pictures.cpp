#include "ui/pictures.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/graphics.h"
#include "platform/host.h"
#include "ui/palette_table.h"
#include "ui/picture_decoder.h"
#include "ui/picture_tables.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

std::vector<PictureSlot> pictureCache;
uint8_t drawPictures = 1;

namespace {

std::string pictureRoot;

std::string pictureDirectory() {
  return ui.graphicsMode == herculesMode ? "/HERCULES/" : "/EGAVGA/";
}

// The full pictures as their first showing decoded them, kept for the run of
// the picture directory: shown again, a picture is copied from here and its
// file is not read again. A decoding replaces every pixel of the rows it
// covers (rows 0 .. height - 1), so the copy shows what decoding it anew
// would.
struct KeptFullPicture {
  int graphicsMode = 0;
  int16_t picture = 0;
  PixelImage pixels;
};
std::vector<KeptFullPicture> keptFullPictures;

const PixelImage* keptFullPicture(int16_t n) {
  for (const KeptFullPicture& kept : keptFullPictures) {
    if (kept.graphicsMode == ui.graphicsMode && kept.picture == n) return &kept.pixels;
  }
  return nullptr;
}

[[noreturn]] void endWithPictureError(const std::string& what, const std::string& error) {
  std::cerr << "talvek: picture file " << what << ": " << error << '\n';
  endProcess(1);
}

// The path of a table entry's file; an entry without a file (or a number
// outside the table) ends the program.
std::string tablePicturePath(const char* storedName, const std::string& entry) {
  const std::string name = pictureFileName(storedName);
  if (name.empty()) endWithPictureError("of " + entry, "there is no such file");
  return picturePath(name);
}

void setVgaPalette(const uint8_t* colours) {
  for (int i = 0; i < 16; ++i) {
    setrgbpalette(i, vgaComponent(colours[3 * i]), vgaComponent(colours[3 * i + 1]),
                  vgaComponent(colours[3 * i + 2]));
    setpalette(i, i);
  }
}

void setEgaPalette(const uint8_t* colours) {
  uint8_t registers[17] = {};  // the 17th is the border, always 0
  for (int i = 0; i < 16; ++i) {
    registers[i] = egaRegister(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
  }
  setAllPaletteRegisters(registers);
}

// The slot holding picture n, or the one loaded longest ago (the lowest
// number among equal ages), loaded with n.
PictureSlot& slotWithPicture(int16_t n) {
  // The start-up creates the cache; a screen run without it gets one slot.
  if (pictureCache.empty()) createPictureCache(1);
  for (PictureSlot& slot : pictureCache) {
    if (slot.picture == n) return slot;
  }
  PictureSlot* oldest = &pictureCache.front();
  for (PictureSlot& slot : pictureCache) {
    if (slot.age > oldest->age) oldest = &slot;
  }
  loadPicture(n, oldest->buffer);
  oldest->pixels = {};
  oldest->picture = n;
  for (PictureSlot& slot : pictureCache) ++slot.age;
  oldest->age = 0;
  return *oldest;
}

}  // namespace

uint8_t vgaComponent(uint8_t value) { return static_cast<uint8_t>(std::trunc(value * 0.63)); }

uint8_t egaLevel(uint8_t value) {
  if (value <= 25) return 0;
  if (value <= 51) return 1;
  if (value <= 76) return 2;
  return 3;
}

uint8_t egaRegister(uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t levels[3] = {egaLevel(red), egaLevel(green), egaLevel(blue)};
  // Bits 2, 1, 0 are the strong red, green, blue; bits 5, 4, 3 the weak ones.
  int value = 0;
  for (int c = 0; c < 3; ++c) {
    if (levels[c] >= 2) value |= 4 >> c;
    if (levels[c] == 1 || levels[c] == 3) value |= 32 >> c;
  }
  return static_cast<uint8_t>(value);
}

void setPalette(int16_t k) {
  if (traceWanted()) traceLine("palette " + std::to_string(k));
  if (k < 0 || k >= paletteCount) return;
  if (ui.graphicsMode == vgaMode) setVgaPalette(paletteTable[k]);
  if (ui.graphicsMode == egaMode) setEgaPalette(paletteTable[k] + 48);
}

void setPictureRoot(const std::string& gameDir) {
  pictureRoot = gameDir;
  keptFullPictures.clear();
}

std::string picturePath(const std::string& fileName) {
  return pictureRoot + pictureDirectory() + fileName;
}

void createPictureCache(int slots) {
  // Wide enough for the widest picture, 576 design-space pixels.
  const int width = scaleX(576);
  const uint32_t bytes = imagesize(0, 0, width, 144);
  pictureCache.assign(static_cast<size_t>(std::clamp(slots, 1, maxPictureSlots)), {});
  for (PictureSlot& slot : pictureCache) slot.buffer.assign(bytes, 0);
}

void loadPicture(int16_t n, std::vector<uint8_t>& buffer) {
  const char* stored = n >= 0 && n < pictureCount ? pictureTable[n].file : "";
  const std::string path = tablePicturePath(stored, "picture " + std::to_string(n));
  std::vector<uint8_t> file;
  std::string error = readPictureFile(path, file);
  if (error.empty()) error = decodeCachedPicture(file, ui.graphicsMode, buffer);
  if (!error.empty()) endWithPictureError(path, error);
}

void showPicture(int16_t x, int16_t y, int16_t n) {
  if (ui.picturesOn == 0) return;
  PictureSlot& slot = slotWithPicture(n);
  if (drawPictures == 1) {
    const int16_t left = scaleX(x);
    if (traceWanted())
      traceLine("picture " + std::to_string(n) + " " + std::to_string(left) + " " +
                std::to_string(y));
    if (pixelsDrawn()) {
      if (slot.pixels.pixels.empty()) slot.pixels = decodeImage(slot.buffer.data());
      putPixels(left, y, slot.pixels);
    }
  }
}

void showFullPicture(int16_t n) {
  if (traceWanted()) traceLine("fullpicture " + std::to_string(n));
  if (const PixelImage* kept = keptFullPicture(n)) {
    putPixels(0, 0, *kept);
    return;
  }
  const char* stored = n >= 0 && n < fullPictureCount ? fullPictureTable[n].file : "";
  const std::string path = tablePicturePath(stored, "full picture " + std::to_string(n));
  std::vector<uint8_t> file;
  PixelImage pixels{getmaxx() + 1, getmaxy() + 1, {}};
  pixels.pixels.assign(std::size_t(pixels.width) * std::size_t(pixels.height), 0);
  std::string error = readPictureFile(path, file);
  if (error.empty()) {
    error = decodeFullPicture(
        file, ui.graphicsMode,
        [&pixels](uint32_t offset, uint8_t planeMask, const uint8_t* bytes, size_t count) {
          writeVideoBytes(pixels, offset, planeMask, bytes, count);
        });
  }
  if (!error.empty()) endWithPictureError(path, error);
  IlbmHeader header;
  readIlbmHeader(file, header);
  pixels.height = header.height;
  pixels.pixels.resize(std::size_t(pixels.width) * std::size_t(header.height));
  putPixels(0, 0, pixels);
  keptFullPictures.push_back({ui.graphicsMode, n, std::move(pixels)});
}
