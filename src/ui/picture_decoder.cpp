/*
 * Turns packed ILBM pictures into a putimage buffer or into video memory rows. A file is read
 * whole, its header gives the size and the start of the pixel data, and the two decoders check
 * these against the graphics mode before walkPackets unpacks the data. walkPackets knows nothing
 * of the target: it hands finished plane rows to a callback that works out where they go. Two
 * further functions turn either result back into colour numbers. Errors travel as text, an empty
 * string meaning success, and rows delivered before an error stay written.
 */
#include "ui/picture_decoder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "ui/graphics_mode.h"

namespace {

constexpr size_t cachedHeaderBytes = 4;
// An ILBM file opens with "FORM", a length, "ILBM" and "BMHD", 16 bytes in all, so the header
// chunk's own length begins here.
constexpr size_t headerLengthOffset = 16;
constexpr uint8_t headerChunkLength = 20;
// A bank holds 87 of the 348 rows at 90 bytes each, 7830 bytes, so its rows never reach the next
// bank.
constexpr uint32_t herculesBankBytes = 8192;

// IFF stores the high byte first: 2, 128 gives 640. The caller must have checked that both bytes
// exist.
int readWord(const std::vector<uint8_t>& file, size_t at) { return file[at] << 8 | file[at + 1]; }

// Offset just past the "DY" of the first "D" directly followed by "Y",
// searched the way the game does: after a "D" the next byte is always
// consumed, so "DDY" is not a match.
size_t findDy(const std::vector<uint8_t>& file, size_t from) {
  size_t at = from;
  while (at < file.size()) {
    if (file[at++] != 'D') continue;
    if (at < file.size() && file[at++] == 'Y') return at;
  }
  // 0 can stand for "not found" because a match ends at least two bytes into the file.
  return 0;
}

// Walks the ByteRun1 packets from `start` to the end of the file. The output
// is a sequence of rows of rowBytes bytes; each finished row r goes to
// putRow(r, bytes). Each packet must end within its row, the data must fill
// exactly `rows` rows; one byte more is the pad byte of an odd chunk. A row
// the data breaks off in is not put.
template <typename RowPut>
std::string walkPackets(const std::vector<uint8_t>& file, size_t start, int rowBytes, int rows,
                        const RowPut& putRow) {
  std::vector<uint8_t> decoded(static_cast<size_t>(rowBytes));
  size_t at = start;
  int row = 0;
  int filled = 0;
  while (at < file.size()) {
    if (row == rows) {
      if (file.size() - at == 1) return {};
      return "pixel data runs on after the last row (" + std::to_string(file.size() - at) +
             " bytes more)";
    }
    const int control = file[at++];
    const bool repeat = control >= 128;
    // Control 3 copies the next 4 bytes, control 253 repeats the next byte 4 times. 128 counts as
    // a run of 129, which no row of the callers (at most 90 bytes) can hold, so it ends in the
    // error below.
    const int count = repeat ? 257 - control : control + 1;
    // Tested before the copy, which would otherwise write past the row buffer: with 78 of 80 bytes
    // filled, a packet of 4 is refused.
    if (filled + count > rowBytes) {
      return "a packet of " + std::to_string(count) + " bytes runs past the end of plane row " +
             std::to_string(row) + " (" + std::to_string(rowBytes - filled) + " bytes left)";
    }
    // A run takes one byte from the file, a literal packet as many as it yields. The test also
    // catches a control byte that is the last byte of the file.
    const size_t needed = repeat ? 1 : static_cast<size_t>(count);
    if (file.size() - at < needed) return "truncated: the last packet is incomplete";
    uint8_t* to = decoded.data() + filled;
    if (repeat) {
      std::memset(to, file[at], static_cast<size_t>(count));
    } else {
      std::memcpy(to, &file[at], static_cast<size_t>(count));
    }
    at += needed;
    filled += count;
    if (filled == rowBytes) {
      putRow(row, static_cast<const uint8_t*>(decoded.data()));
      filled = 0;
      ++row;
    }
  }
  // Also reached when the file ends between two packets in the middle of a row.
  if (row < rows) {
    return "truncated: pixel data ends in plane row " + std::to_string(row) + " of " +
           std::to_string(rows);
  }
  return {};
}

std::string checkPlanes(const IlbmHeader& header, int graphicsMode) {
  if (header.compression != 1) return "pixel data is not packed with ByteRun1";
  const int planes = picturePlanes(graphicsMode);
  if (header.planes != planes) {
    return "has " + std::to_string(header.planes) + " planes, " +
           (planes == 4 ? "EGA/VGA" : "Hercules") + " pictures need " + std::to_string(planes);
  }
  return {};
}

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

int picturePlanes(int graphicsMode) { return graphicsMode == herculesMode ? 1 : 4; }
int screenWidth(int graphicsMode) { return graphicsMode == herculesMode ? 720 : 640; }
int screenHeight(int graphicsMode) { return graphicsMode == herculesMode ? 348 : 350; }

std::string readPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Comes before the error test because status can set an error code for a missing file too, which
  // would then get the wrong text.
  if (status.type() == std::filesystem::file_type::not_found)
    return "missing: the file cannot be opened";
  if (error) return "cannot be read (" + error.message() + ")";
  if (status.type() != std::filesystem::file_type::regular) return "cannot be read (not a file)";
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return "cannot be read (" + error.message() + ")";
  // Refused before the buffer is sized, so a huge file costs no memory.
  if (size > maxPictureFileBytes) {
    return "too large: " + std::to_string(size) + " bytes, no picture has more than " +
           std::to_string(maxPictureFileBytes);
  }
  // Closes the file on every way out; unique_ptr does not call it for a null pointer.
  const auto closer = [](std::FILE* f) { std::fclose(f); };
  const std::unique_ptr<std::FILE, decltype(closer)> file(std::fopen(path.c_str(), "rb"), closer);
  if (!file) return "cannot be read (" + std::string(std::strerror(errno)) + ")";
  // One byte more than the size is asked for, to notice a file that grew.
  bytes.resize(static_cast<size_t>(size) + 1);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  const int readError = std::ferror(file.get()) ? errno : 0;
  // For a size of 1000, 1001 bytes are asked for: getting 1001 means the file grew and empties the
  // result. A file that shrank to 900 is passed on with 900 bytes, and the decoders judge what is
  // there.
  bytes.resize(readError || got > size ? 0 : got);
  if (readError) return "cannot be read (" + std::string(std::strerror(readError)) + ")";
  if (got > size) return "cannot be read (the file changed while it was read)";
  return {};
}

std::string readIlbmHeader(const std::vector<uint8_t>& file, IlbmHeader& header) {
  // In a usual file the length bytes 0, 0, 0, 20 stand at 16 to 19, so the scan stops at 19 and
  // the width is read at 20, the height at 22.
  size_t at = headerLengthOffset;
  while (at < file.size() && file[at] != headerChunkLength) ++at;
  if (at >= file.size()) return "not an ILBM file: no header chunk length 20 from byte 16 on";
  ++at;
  if (file.size() - at < 4) return "truncated: the header ends before the picture size";
  header.width = readWord(file, at);
  header.height = readWord(file, at + 2);
  // Plane count and packing sit 8 and 10 bytes after the width in the header
  // chunk; the game never looked at them.
  header.planes = at + 8 < file.size() ? file[at + 8] : 0;
  // A byte beyond the end of the file reads as 0, which checkPlanes refuses for the planes and the
  // packing alike.
  header.compression = at + 10 < file.size() ? file[at + 10] : 0;
  const size_t body = findDy(file, at + 4);
  if (body == 0) return "not an ILBM file: no pixel data (BODY) found";
  if (file.size() - body < 4) return "truncated: the file ends in the BODY length";
  // The BODY length is skipped, not used: walkPackets runs to the end of the file, so a chunk
  // after BODY is reported as surplus pixel data.
  header.pixelData = body + 4;
  return {};
}

std::string decodeCachedPicture(const std::vector<uint8_t>& file, int graphicsMode,
                                std::vector<uint8_t>& buffer) {
  IlbmHeader header;
  if (std::string error = readIlbmHeader(file, header); !error.empty()) return error;
  if (std::string error = checkPlanes(header, graphicsMode); !error.empty()) return error;
  const int w = header.width;
  const int h = header.height;
  // ILBM pads plane rows to whole 16-bit words; with a multiple of 16 the row in the file is
  // exactly w / 8 bytes.
  if (w == 0 || h == 0 || w % 16 != 0) {
    return "picture size " + sizeText(w, h) + " is empty or its width not a multiple of 16";
  }
  if (w > screenWidth(graphicsMode) || h > screenHeight(graphicsMode)) {
    return "picture of " + sizeText(w, h) + " is larger than the screen (" +
           sizeText(screenWidth(graphicsMode), screenHeight(graphicsMode)) + ")";
  }
  const int planes = picturePlanes(graphicsMode);
  const int rowBytes = w / 8;
  const size_t needed = cachedHeaderBytes + static_cast<size_t>(h) * planes * rowBytes;
  // The callback below writes without a check of its own and relies on this one. A picture of 160
  // x 100 in four planes needs 4 + 100 * 4 * 20 = 8004 bytes.
  if (needed > buffer.size()) {
    return "picture of " + sizeText(w, h) + " needs " + std::to_string(needed) +
           " bytes, more than the cache buffer's " + std::to_string(buffer.size());
  }
  // A width of 320 is stored as 319, that is 63 and 1.
  buffer[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  buffer[1] = static_cast<uint8_t>((w - 1) >> 8);
  buffer[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  buffer[3] = static_cast<uint8_t>((h - 1) >> 8);
  // The file gives plane 0 first; the buffer row holds plane 0 last.
  const auto put = [&](int planeRow, const uint8_t* bytes) {
    const int row = planeRow / planes;
    // With four planes, plane row 5 is plane 1 of picture row 1 and goes to slot 2 of that row.
    const int slot = planes - 1 - planeRow % planes;
    std::memcpy(&buffer[cachedHeaderBytes + (static_cast<size_t>(row) * planes + slot) * rowBytes],
                bytes, static_cast<size_t>(rowBytes));
  };
  // On an error the buffer already holds the size words and the rows before the break, so its
  // contents must not be used.
  return walkPackets(file, header.pixelData, rowBytes, h * planes, put);
}

std::string decodeFullPicture(const std::vector<uint8_t>& file, int graphicsMode,
                              const VideoRowWriter& writeRow) {
  IlbmHeader header;
  if (std::string error = readIlbmHeader(file, header); !error.empty()) return error;
  if (std::string error = checkPlanes(header, graphicsMode); !error.empty()) return error;
  const int width = screenWidth(graphicsMode);
  // The width must match the screen exactly, as offsets are counted in screen rows; a lower
  // picture is accepted and leaves the rows beneath it unwritten.
  if (header.width != width || header.height == 0 || header.height > screenHeight(graphicsMode)) {
    return "full picture of " + sizeText(header.width, header.height) + " does not fit the " +
           sizeText(width, screenHeight(graphicsMode)) + " screen";
  }
  const int rowBytes = width / 8;
  const int planes = picturePlanes(graphicsMode);
  // The colour modes write each screen row plane by plane through the map
  // mask (1, 2, 4, 8). The Hercules card keeps rows 4k .. 4k + 3 in four banks
  // 8192 bytes apart.
  const auto put = [&](int planeRow, const uint8_t* bytes) {
    const auto count = static_cast<size_t>(rowBytes);
    if (planes == 4) {
      // At 80 bytes a row, plane row 5 goes to offset 80 with mask 2: screen row 1, plane 1.
      const auto offset = static_cast<uint32_t>(planeRow / 4 * rowBytes);
      writeRow(offset, static_cast<uint8_t>(1 << planeRow % 4), bytes, count);
    } else {
      // With one plane, planeRow is the screen row: row 5 lies in bank 1 as its second row, at
      // 8192 + 90 = 8282.
      const auto offset = static_cast<uint32_t>(planeRow % 4) * herculesBankBytes +
                          static_cast<uint32_t>(planeRow / 4 * rowBytes);
      writeRow(offset, 1, bytes, count);
    }
  };
  return walkPackets(file, header.pixelData, rowBytes, header.height * planes, put);
}

IndexedImage cachedPicturePixels(const std::vector<uint8_t>& buffer, int graphicsMode) {
  IndexedImage image;
  if (buffer.size() < cachedHeaderBytes) return image;
  const int w = (buffer[0] | buffer[1] << 8) + 1;
  const int h = (buffer[2] | buffer[3] << 8) + 1;
  const int planes = picturePlanes(graphicsMode);
  const int rowBytes = (w + 7) / 8;
  // The buffer may be larger than the picture, since its size is a capacity; one too small for the
  // stored size gives an empty image.
  if (buffer.size() < cachedHeaderBytes + static_cast<size_t>(h) * planes * rowBytes) return image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int colour = 0;
      for (int slot = 0; slot < planes; ++slot) {
        const uint8_t byte =
            buffer[cachedHeaderBytes + (static_cast<size_t>(y) * planes + slot) * rowBytes + x / 8];
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
        const int bit = byte >> (7 - x % 8) & 1;
        // Slot 0 holds the highest plane, so in the colour modes it adds 8 and slot 3 adds 1.
        colour |= bit << (planes - 1 - slot);
      }
      image.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(colour);
    }
  }
  return image;
}

std::string fullPicturePixels(const std::vector<uint8_t>& file, int graphicsMode,
                              IndexedImage& image) {
  image.width = screenWidth(graphicsMode);
  image.height = screenHeight(graphicsMode);
  // Starts at colour 0, which remains wherever the picture does not reach or the decoding breaks
  // off.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  const int rowBytes = image.width / 8;
  const auto writeByte = [&](uint32_t offset, uint8_t planeMask, uint8_t value) {
    int row = static_cast<int>(offset) / rowBytes;
    int column = static_cast<int>(offset) % rowBytes;
    int bitValue = planeMask;
    if (graphicsMode == herculesMode) {
      // Undoes the bank layout of decodeFullPicture: offset 8282 gives bank 1 and 90 within it,
      // hence row 1 * 4 + 1 = 5, column 0.
      const int bank = static_cast<int>(offset / herculesBankBytes);
      const int inBank = static_cast<int>(offset % herculesBankBytes);
      row = inBank / rowBytes * 4 + bank;
      column = inBank % rowBytes;
      bitValue = 1;
    }
    for (int bit = 0; bit < 8; ++bit) {
      uint8_t& pixel = image.pixels[static_cast<size_t>(row) * image.width + column * 8 + bit];
      // Changes just the bit of the plane being written, so the planes of a row add up to the
      // colour number over four calls.
      if (value >> (7 - bit) & 1) {
        pixel = static_cast<uint8_t>(pixel | bitValue);
      } else {
        pixel = static_cast<uint8_t>(pixel & ~bitValue);
      }
    }
  };
  return decodeFullPicture(
      file, graphicsMode,
      [&](uint32_t offset, uint8_t planeMask, const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i)
          writeByte(offset + static_cast<uint32_t>(i), planeMask, bytes[i]);
      });
}

std::vector<uint8_t> ilbmColourMap(const std::vector<uint8_t>& file) {
  constexpr std::string_view cmap = "CMAP";
  // Unlike readIlbmHeader, this walks the chunks one by one, starting after "FORM", the length and
  // "ILBM".
  size_t at = 12;
  while (at + 8 <= file.size()) {
    const std::string_view id(reinterpret_cast<const char*>(&file[at]), 4);
    const size_t length = static_cast<size_t>(readWord(file, at + 4)) << 16 |
                          static_cast<size_t>(readWord(file, at + 6));
    if (id == cmap) {
      // A chunk claiming more bytes than the file has counts as no colour map. The loop condition
      // keeps the subtraction from going below 0.
      if (file.size() - at - 8 < length) return {};
      return {file.begin() + static_cast<std::ptrdiff_t>(at + 8),
              file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length)};
    }
    // Chunks of odd length carry a pad byte: a length of 3 moves on by 8 + 3 + 1 = 12.
    at += 8 + length + (length & 1);
  }
  return {};
}
