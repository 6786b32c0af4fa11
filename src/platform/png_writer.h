// Writes an RGB image as a PNG file.
#pragma once

#include <string>

#include "platform/graphics.h"

// False when the file cannot be written completely; `error` then says why
// and no partly written file is left behind.
bool writePng(const std::string& path, const RgbImage& image, std::string& error);
bool writePng(const std::string& path, const RgbImage& image);
