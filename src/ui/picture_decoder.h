// Reading and decoding the picture files (IFF ILBM, ByteRun1 packets).
//
// The files are read by fixed positions, without walking the IFF chunks:
// from byte 16 up to the byte 20 (the length of the header chunk), the width
// and the height, then forward to the "DY" of "BODY" and four bytes further.
// Nothing here trusts the file: every function returns "" or a description
// of what is wrong, and nothing is ever written outside its buffer or its
// screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct IlbmHeader {
  int width = 0;
  int height = 0;
  int planes = 0;        // from the header chunk
  int compression = 0;   // from the header chunk; 1 is ByteRun1
  size_t pixelData = 0;  // offset of the first packet
};

std::string readIlbmHeader(const std::vector<uint8_t>& file, IlbmHeader& header);

// No picture file comes near this size (a full screen of four planes packed
// at its worst is about 115 000 bytes); larger files are refused unread.
constexpr size_t maxPictureFileBytes = 1 << 20;
// Reads a whole picture file into bytes; "" or what is wrong: "missing: ..."
// when there is no such regular file, "cannot be read" on a read error,
// "too large: ..." above maxPictureFileBytes.
std::string readPictureFile(const std::string& path, std::vector<uint8_t>& bytes);

// Planes of the pictures and size of the screen in a graphics mode
// (1 VGA, 2 EGA, 3 Hercules).
int picturePlanes(int graphicsMode);
int screenWidth(int graphicsMode);
int screenHeight(int graphicsMode);

// Decodes a cached picture into the putimage layout: width - 1 and
// height - 1 as little-endian words, then per row the plane rows in the
// order plane 3, 2, 1, 0 (colour modes) or the one row (Hercules). The
// buffer's size is its capacity and stays unchanged.
std::string decodeCachedPicture(const std::vector<uint8_t>& file, int graphicsMode,
                                std::vector<uint8_t>& buffer);

// Decodes a full picture straight into video memory, one plane row a call, as
// writeVideoBytes(offset, planeMask, bytes, count) of the platform takes it.
// A damaged file is refused at the row it breaks in; that row is not written.
using VideoRowWriter =
    std::function<void(uint32_t offset, uint8_t planeMask, const uint8_t* bytes, size_t count)>;
std::string decodeFullPicture(const std::vector<uint8_t>& file, int graphicsMode,
                              const VideoRowWriter& writeRow);

// Colour numbers, row by row (for the art tool and the tests).
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
// The pixels of a picture in the putimage layout.
IndexedImage cachedPicturePixels(const std::vector<uint8_t>& buffer, int graphicsMode);
// The whole screen as a full picture leaves it.
std::string fullPicturePixels(const std::vector<uint8_t>& file, int graphicsMode,
                              IndexedImage& image);
// The colours of the file's CMAP chunk as red, green, blue bytes; empty
// without one.
std::vector<uint8_t> ilbmColourMap(const std::vector<uint8_t>& file);
