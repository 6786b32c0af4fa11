// Screenshots as 8-bit RGB PNG files, through libpng.
#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// What went wrong, filled in by the callbacks below; a plain buffer, since
// libpng leaves its callbacks by longjmp.
struct WriteState {
  std::FILE* file = nullptr;
  char message[160] = {};
};

void setMessage(WriteState& state, const char* text) {
  if (state.message[0] == '\0') std::snprintf(state.message, sizeof state.message, "%s", text);
}

// libpng's own error printing is replaced: the message is kept for the
// caller, and the writing jumps back to writePng.
void onError(png_structp png, png_const_charp text) {
  setMessage(*static_cast<WriteState*>(png_get_error_ptr(png)), text);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, size_t length) {
  auto& state = *static_cast<WriteState*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, state.file) != length) {
    setMessage(state, std::strerror(errno));
    png_error(png, "write error");
  }
}

void flushBytes(png_structp png) {
  auto& state = *static_cast<WriteState*>(png_get_io_ptr(png));
  if (std::fflush(state.file) != 0) {
    setMessage(state, std::strerror(errno));
    png_error(png, "write error");
  }
}

// Encodes the image into the open file; false with state.message on failure.
// No C++ object with a destructor lives between setjmp and the end.
bool encode(WriteState& state, const RgbImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  if (png == nullptr) {
    setMessage(state, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    setMessage(state, "out of memory");
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, writeBytes, flushBytes);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, image.rgb.data() + std::size_t(y) * std::size_t(image.width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const std::string& path, const RgbImage& image, std::string& error) {
  error.clear();
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != std::size_t(image.width) * std::size_t(image.height) * 3) {
    error = "the image has no pixels or the wrong size";
    return false;
  }
  WriteState state;
  state.file = std::fopen(path.c_str(), "wb");
  if (state.file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  bool written = encode(state, image);
  if (std::fclose(state.file) != 0 && written) {
    setMessage(state, std::strerror(errno));
    written = false;
  }
  // A partly written picture is removed; a device or anything else that is
  // not a plain file is left as it is.
  std::error_code statusError;
  if (!written) {
    error = state.message;
    if (std::filesystem::is_regular_file(path, statusError)) std::remove(path.c_str());
  }
  return written;
}

bool writePng(const std::string& path, const RgbImage& image) {
  std::string error;
  return writePng(path, image, error);
}
