// Writes an RGB image as a PNG file.
#pragma once

#include <string>

#include "platform/graphics.h"

bool writePng(const std::string& path, const RgbImage& image);
