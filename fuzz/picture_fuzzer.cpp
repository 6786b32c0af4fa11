// The picture loader on any bytes, in the colour and the Hercules modes:
// decoding never writes outside the cache buffer or the screen, refuses or fills
// what it was given, and the pixels it gives back fit the picture.
// Built with bounds-checked containers (scripts/fuzz.sh).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "ui/picture_decoder.h"

namespace {

// What the game's picture cache holds per slot: a 576 x 144 picture (648 in
// Hercules), as imagesize gives it.
size_t cacheBytes(int mode) {
  const int width = mode == 3 ? 648 : 576;
  return 4 + 145 * static_cast<size_t>(picturePlanes(mode)) * ((width + 8) / 8);
}

void checkMode(const std::vector<uint8_t>& file, int mode) {
  const int planes = picturePlanes(mode);
  const int rowBytes = screenWidth(mode) / 8;

  IlbmHeader header;
  const bool headerRead = readIlbmHeader(file, header).empty();
  if (headerRead) FUZZ_CHECK(header.pixelData <= file.size());

  // A full-screen buffer takes every picture that fits the screen; the
  // game's own is smaller and refuses the larger ones.
  const size_t screenBytes = 4 + static_cast<size_t>(screenHeight(mode)) * planes * rowBytes;
  // Kept from run to run (fresh large buffers would cost more than the
  // decoding), each of its own size, so that a write past the end is caught.
  static std::vector<uint8_t> buffers[4][2];
  const size_t capacities[2] = {cacheBytes(mode), screenBytes};
  for (int i = 0; i < 2; ++i) {
    std::vector<uint8_t>& buffer = buffers[mode][i];
    const size_t capacity = capacities[i];
    buffer.assign(capacity, 0xA5);
    const bool decoded = decodeCachedPicture(file, mode, buffer).empty();
    FUZZ_CHECK(buffer.size() == capacity);
    if (!decoded) continue;
    FUZZ_CHECK(headerRead);
    const IndexedImage image = cachedPicturePixels(buffer, mode);
    FUZZ_CHECK(image.width == header.width && image.height == header.height);
    FUZZ_CHECK(image.pixels.size() == static_cast<size_t>(image.width) * image.height);
  }

  // The whole screen as a full picture leaves it: a byte written outside
  // video memory would land outside the image, which the bounds-checked
  // build catches.
  static IndexedImage screens[4];
  IndexedImage& screen = screens[mode];
  const bool full = fullPicturePixels(file, mode, screen).empty();
  if (full) FUZZ_CHECK(headerRead && header.width == screenWidth(mode));
  FUZZ_CHECK(screen.width == screenWidth(mode) && screen.height == screenHeight(mode));
  FUZZ_CHECK(screen.pixels.size() == static_cast<size_t>(screen.width) * screen.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  // EGA and VGA decode alike (mode 1 and 2); Hercules is mode 3.
  for (const int mode : {1, 3}) checkMode(file, mode);
  FUZZ_CHECK(ilbmColourMap(file).size() <= file.size());
  return 0;
}
