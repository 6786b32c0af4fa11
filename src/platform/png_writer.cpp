// Placeholder until the PNG writer lands.
#include "platform/png_writer.h"

bool writePng(const std::string&, const RgbImage&) { return false; }
