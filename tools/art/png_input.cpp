/*
 * Reads a PNG through libpng's simplified API into RGBA bytes, refusing oversized pictures before
 * a pixel buffer is allocated.
 */
#include <png.h>

#include "art_tool.h"

bool readPng(const std::string& path, RgbaImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    error = png.message;
    return false;
  }
  if (png.width > maxPngSide || png.height > maxPngSide) {
    error = "its size " + std::to_string(png.width) + " x " + std::to_string(png.height) +
            " is larger than any picture";
    png_image_free(&png);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: four bytes per
  // pixel, whatever the file's own colour type.
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
  const bool read = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
  if (!read) error = png.message;
  png_image_free(&png);
  return read;
}
