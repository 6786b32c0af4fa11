// talvek-art: turns the SVG sources of the pictures into the game's picture
// files and shows picture files as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "ui/picture_decoder.h"

// One line of art/pictures.txt.
struct PictureListing {
  std::string file;  // on disk, e.g. B9.BBM or L1.LBM
  int palette = 0;   // the palette the picture is shown with on EGA/VGA
  int x = 0;         // where its screen shows it (design space)
  int y = 0;
  int width = 0;  // EGA/VGA size
  int height = 0;
};
// Reads the table; an empty list and a message on stderr when it fails.
std::vector<PictureListing> readPictureList(const std::string& path);

// An image with 8-bit red, green, blue, alpha.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
// False with `error` for a file that is no PNG or larger than maxPngSide on
// a side; the size is checked before the pixels are allocated.
constexpr unsigned maxPngSide = 4096;
bool readPng(const std::string& path, RgbaImage& image, std::string& error);

// The 16 colours of palette k on the VGA, as 8-bit red, green, blue.
std::vector<uint8_t> vgaColours(int palette);
// Colour numbers 0..15 by ordered (Bayer) dithering between two palette
// colours per pixel.
IndexedImage ditherToPalette(const RgbaImage& image, const std::vector<uint8_t>& colours);
// Colour numbers 0 (black) and 1 (white) by ordered dithering.
IndexedImage ditherToMonochrome(const RgbaImage& image);

// An ILBM file: FORM, BMHD, CMAP and a BODY of ByteRun1 packets, each plane
// row packed on its own, with an even length so that no pad byte follows.
std::vector<uint8_t> encodeIlbm(const IndexedImage& image, int planes,
                                const std::vector<uint8_t>& colours);

// An RGB image of colour numbers through colours (red, green, blue each).
RgbImage colourImage(const IndexedImage& image, const std::vector<uint8_t>& colours);

// The contact sheet of every picture of the list (read from listPath, whose
// directory holds the SVG sources). False with `error` when the sheet cannot
// be written.
bool writeContactSheet(const std::string& gameDir, const std::string& listPath,
                       const std::vector<PictureListing>& list, const std::string& outPath,
                       std::string& error);
