// BGI-style graphics on an indexed framebuffer, with the palette hardware of
// the EGA and VGA cards and the monochrome Hercules card.
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/host.h"

namespace {

// One byte a glyph row, bit 7 leftmost; generated from font8x8.txt.
constexpr uint8_t font8x8[256][8] = {
#include "platform/font8x8.inc"
};
constexpr int glyphSize = 8;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The palette registers as the BIOS sets them with the mode: the sixteen
// standard colours out of the 64 EGA colours.
constexpr std::array<uint8_t, 16> defaultRegisters = {0,  1,  2,  3,  4,  5,  20, 7,
                                                      56, 57, 58, 59, 60, 61, 62, 63};

int driver = driverVga;
bool active = false;
int width = 640;
int height = 350;
std::vector<uint8_t> screen(std::size_t(width* height), 0);
int drawColour = 15;
int fillColour = 15;
int horizontalJustify = leftText;
std::array<uint8_t, 16> registers = defaultRegisters;
std::array<Rgb, 64> dac{};  // VGA colour registers, components 0..63

// Whether the framebuffer is drawn at all (setPixelsDrawn).
bool drawing = true;
// Every change of the framebuffer counts one up. The last solid fill is
// kept with the count after it: a fill of the same pixels in the same colour
// with no change in between finds them filled already.
uint64_t changes = 0;
struct SolidFill {
  int left = 0, top = 0, right = -1, bottom = -1, colour = -1;
  uint64_t change = 0;
};
SolidFill lastFill;

// Level 0..3 of one component of an EGA colour value: the high-intensity bit
// counts two, the low-intensity bit one.
int egaLevel(int value, int highBit, int lowBit) {
  return ((value & highBit) != 0 ? 2 : 0) + ((value & lowBit) != 0 ? 1 : 0);
}

// The 64-colour EGA decoding: bits 4, 2, 1 are R, G, B at 0xAA, bits 32, 16, 8
// add r, g, b at 0x55.
Rgb egaColour(int value) {
  return {uint8_t(85 * egaLevel(value, 4, 32)), uint8_t(85 * egaLevel(value, 2, 16)),
          uint8_t(85 * egaLevel(value, 1, 8))};
}

uint8_t dacTo8Bit(uint8_t component) { return uint8_t(component * 255 / 63); }

// The VGA BIOS loads the first 64 colour registers with the EGA colours.
void resetPalette() {
  registers = defaultRegisters;
  for (int i = 0; i < 64; ++i) {
    dac[std::size_t(i)] = {uint8_t(21 * egaLevel(i, 4, 32)), uint8_t(21 * egaLevel(i, 2, 16)),
                           uint8_t(21 * egaLevel(i, 1, 8))};
  }
}

Rgb shownColour(int colour) {
  const uint8_t value = registers[std::size_t(colour)];
  switch (driver) {
    case driverHercules:
      return colour == 0 ? Rgb{} : Rgb{255, 255, 255};
    case driverEga:
      return egaColour(value);
    default: {
      const Rgb& entry = dac[value];
      return {dacTo8Bit(entry.r), dacTo8Bit(entry.g), dacTo8Bit(entry.b)};
    }
  }
}

bool onScreen(int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; }

uint8_t& pixelAt(int x, int y) { return screen[std::size_t(y * width + x)]; }

void plot(int x, int y, int colour) {
  if (onScreen(x, y)) pixelAt(x, y) = uint8_t(colour);
  ++changes;
}

void fillRectangle(int x1, int y1, int x2, int y2, int colour) {
  if (!drawing) return;
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height - 1);
  if (left > right || top > bottom) return;
  if (lastFill.change == changes && lastFill.left == left && lastFill.right == right &&
      lastFill.top == top && lastFill.bottom == bottom && lastFill.colour == colour) {
    return;
  }
  lastFill = {left, top, right, bottom, colour, ++changes};
  uint8_t* row = &pixelAt(left, top);
  if (left == right) {
    // A column (the vertical lines of frames): one pixel a row.
    for (int y = top; y <= bottom; ++y, row += width) *row = uint8_t(colour);
    return;
  }
  for (int y = top; y <= bottom; ++y, row += width)
    std::fill_n(row, right - left + 1, uint8_t(colour));
}

// The eight pixels of one plane byte, bit 7 first, as the low bit of eight
// bytes in memory order, so that four planes combine with one shift each.
struct PlaneSpread {
  std::array<uint64_t, 256> bytes{};
  constexpr PlaneSpread() {
    for (int b = 0; b < 256; ++b) {
      uint64_t spread = 0;
      for (int i = 0; i < 8; ++i) {
        const uint64_t bit = uint64_t((b >> (7 - i)) & 1);
        spread |=
            std::endian::native == std::endian::little ? bit << (8 * i) : bit << (8 * (7 - i));
      }
      bytes[std::size_t(b)] = spread;
    }
  }
};
constexpr PlaneSpread planeSpread;

// Eight pixels at once: the written planes take the byte's bits, the others
// keep theirs.
void writeEightPixels(uint8_t* to, uint8_t byte, uint64_t planes) {
  const uint64_t on = planeSpread.bytes[byte];
  uint64_t pixels = 0;
  std::memcpy(&pixels, to, sizeof pixels);
  pixels = (pixels & ~(planes * 0x0101010101010101u)) | on * planes;
  std::memcpy(to, &pixels, sizeof pixels);
}

// Each glyph row as eight pixel bytes, 0xFF where the glyph is set; a glyph
// without a set pixel (the blank and its look-alikes) is marked blank.
struct GlyphMasks {
  std::array<std::array<uint64_t, glyphSize>, 256> rows{};
  std::array<bool, 256> blank{};
  constexpr GlyphMasks() {
    for (std::size_t code = 0; code < 256; ++code) {
      bool none = true;
      for (std::size_t row = 0; row < glyphSize; ++row) {
        rows[code][row] = planeSpread.bytes[font8x8[code][row]] * 0xFF;
        none = none && font8x8[code][row] == 0;
      }
      blank[code] = none;
    }
  }
};
constexpr GlyphMasks glyphMasks;

// colourBytes holds the colour in each of its eight bytes.
void drawGlyph(int x, int y, uint8_t code, uint64_t colourBytes) {
  if (glyphMasks.blank[code]) return;
  ++changes;
  if (x >= 0 && x + glyphSize <= width && y >= 0 && y + glyphSize <= height) {
    // Each glyph row in one write of eight pixels: the set ones take the
    // colour, the others stay.
    uint8_t* to = &pixelAt(x, y);
    for (const uint64_t set : glyphMasks.rows[code]) {
      uint64_t pixels = 0;
      std::memcpy(&pixels, to, sizeof pixels);
      pixels = (pixels & ~set) | (colourBytes & set);
      std::memcpy(to, &pixels, sizeof pixels);
      to += width;
    }
    return;
  }
  for (int row = 0; row < glyphSize; ++row)
    for (int column = 0; column < glyphSize; ++column)
      if ((font8x8[code][row] & (0x80 >> column)) != 0) plot(x + column, y + row, drawColour);
}

// "text X Y COLOUR left|centre "TEXT"", built in a buffer kept from one text
// to the next: the game draws many.
void traceText(int x, int y, bool centred, const std::string& text) {
  std::array<char, 48> numbers{};
  char* at = numbers.data();
  for (const int number : {x, y, drawColour}) {
    *at++ = ' ';
    at = std::to_chars(at, numbers.data() + numbers.size(), number).ptr;
  }
  static std::string line;
  line.assign("text");
  line.append(numbers.data(), at);
  line += centred ? " centre " : " left ";
  appendTraceQuote(line, text);
  traceLine(line);
}

// The text console, 8 x 16 pixels a cell: each glyph row shown twice.
RgbImage consoleImage() {
  constexpr int cellHeight = 2 * glyphSize;
  RgbImage image{consoleColumns * glyphSize, consoleRows * cellHeight, {}};
  image.rgb.assign(std::size_t(image.width * image.height * 3), 0);
  const ConsoleCell* cells = consoleCells();
  for (int row = 0; row < consoleRows; ++row) {
    for (int column = 0; column < consoleColumns; ++column) {
      const ConsoleCell& cell = cells[row * consoleColumns + column];
      const Rgb colour = egaColour(defaultRegisters[cell.colour & 15]);
      for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < glyphSize; ++x) {
          if ((font8x8[cell.character][y / 2] & (0x80 >> x)) == 0) continue;
          const auto at =
              std::size_t(((row * cellHeight + y) * image.width + column * glyphSize + x) * 3);
          image.rgb[at] = colour.r;
          image.rgb[at + 1] = colour.g;
          image.rgb[at + 2] = colour.b;
        }
      }
    }
  }
  return image;
}

uint16_t littleEndianWord(const uint8_t* bytes) { return uint16_t(bytes[0] | (bytes[1] << 8)); }

int planeCount() { return driver == driverHercules ? 1 : 4; }

// Eight pixels a byte of one row of an image in the putimage layout, into
// rowBytes * 8 colour numbers at `to`.
void decodeImageRow(const uint8_t* planeRows, int rowBytes, int planes, uint8_t* to) {
  for (int byte = 0; byte < rowBytes; ++byte) {
    uint64_t colours = 0;
    if (planes == 4) {
      // The plane rows come in the order plane 3, 2, 1, 0.
      colours = planeSpread.bytes[planeRows[byte]] << 3 |
                planeSpread.bytes[planeRows[rowBytes + byte]] << 2 |
                planeSpread.bytes[planeRows[2 * rowBytes + byte]] << 1 |
                planeSpread.bytes[planeRows[3 * rowBytes + byte]];
    } else {
      // Hercules has one plane: a set pixel is white.
      colours = planeSpread.bytes[planeRows[byte]] * 15;
    }
    std::memcpy(to + std::size_t(byte) * 8, &colours, sizeof colours);
  }
}

// Video memory as writeVideoBytes takes it, over `pixels` of w x h colour
// numbers (the screen, or a full picture kept decoded).
void writeVideoMemory(uint8_t* pixels, int w, int h, uint32_t offset, uint8_t planeMask,
                      const uint8_t* bytes, std::size_t count) {
  if (driver != driverHercules) {
    // 80 bytes a row of 640 pixels: byte n holds pixels 8n .. 8n + 7.
    const std::size_t shown = std::size_t(w) * std::size_t(h) / 8;
    const uint64_t planes = planeMask & 15u;
    for (std::size_t i = 0; i < count && offset + i < shown; ++i)
      writeEightPixels(&pixels[(offset + i) * 8], bytes[i], planes);
    return;
  }
  constexpr uint32_t bankSize = 8192;
  constexpr uint32_t rowBytes = 90;
  for (std::size_t i = 0; i < count; ++i, ++offset) {
    if (offset / bankSize >= 4) return;
    const uint32_t inBank = offset % bankSize;
    const int x = int(inBank % rowBytes) * 8;
    const int y = int(inBank / rowBytes) * 4 + int(offset / bankSize);
    if (y >= h || x + 8 > w) continue;
    // A set pixel is white.
    const uint64_t eight = planeSpread.bytes[bytes[i]] * 15;
    std::memcpy(&pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)], &eight, sizeof eight);
  }
}

}  // namespace

int detectgraph() { return hostOptions().card; }

// Any driver but EGA and Hercules starts the VGA mode.
void initgraph(int requestedDriver) {
  driver = requestedDriver == driverEga || requestedDriver == driverHercules ? requestedDriver
                                                                             : driverVga;
  width = driver == driverHercules ? 720 : 640;
  height = driver == driverHercules ? 348 : 350;
  screen.assign(std::size_t(width * height), 0);
  ++changes;
  active = true;
  drawColour = 15;
  fillColour = 15;
  horizontalJustify = leftText;
  resetPalette();
}

void closegraph() { active = false; }
int getmaxx() { return width - 1; }
int getmaxy() { return height - 1; }

void cleardevice() {
  if (!drawing) return;
  std::fill(screen.begin(), screen.end(), uint8_t(0));
  ++changes;
}

void setcolor(int colour) { drawColour = colour & 15; }

// Only the solid pattern is used: bars and fills take the colour.
void setfillstyle(int, int colour) { fillColour = colour & 15; }

void bar(int x1, int y1, int x2, int y2) { fillRectangle(x1, y1, x2, y2, fillColour); }

// The front face is filled and outlined; the side face and, with top, the top
// face recede to the upper right by depth pixels across and, unless the caller
// chooses the rise, depth x tan 30 upwards.
void bar3d(int x1, int y1, int x2, int y2, int depth, bool top) {
  bar3d(x1, y1, x2, y2, depth, depth * 577 / 1000, top);
}

void bar3d(int x1, int y1, int x2, int y2, int depth, int rise, bool top) {
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int upper = std::min(y1, y2);
  const int lower = std::max(y1, y2);
  bar(left, upper, right, lower);
  rectangle(left, upper, right, lower);
  if (depth == 0) return;
  if (top) {
    line(left, upper, left + depth, upper - rise);
    line(left + depth, upper - rise, right + depth, upper - rise);
  }
  line(right, upper, right + depth, upper - rise);
  line(right, lower, right + depth, lower - rise);
  line(right + depth, lower - rise, right + depth, upper - rise);
}

void rectangle(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

void line(int x1, int y1, int x2, int y2) {
  if (!drawing) return;
  // Straight lines (the frames and bevels) in one run.
  if (y1 == y2 || x1 == x2) {
    fillRectangle(x1, y1, x2, y2, drawColour);
    return;
  }
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    plot(x, y, drawColour);
    if (x == x2 && y == y2) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

// Fills the 4-connected area around (x, y) that is bounded by the border
// colour, row span by row span with an explicit stack. Every run of the rows
// above and below that touches a filled span gets a seed, also a run that
// begins left of the span: the seed at the span's left end grows to the left.
void floodfill(int x, int y, int borderColour) {
  if (!drawing) return;
  ++changes;
  std::vector<bool> filled(screen.size(), false);
  const auto fillable = [&](int px, int py) {
    return onScreen(px, py) && !filled[std::size_t(py * width + px)] &&
           pixelAt(px, py) != (borderColour & 15);
  };
  struct Seed {
    int x, y;
  };
  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    if (!fillable(seed.x, seed.y)) continue;
    int left = seed.x;
    int right = seed.x;
    while (fillable(left - 1, seed.y)) --left;
    while (fillable(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      pixelAt(px, seed.y) = uint8_t(fillColour);
      filled[std::size_t(seed.y * width + px)] = true;
    }
    for (const int py : {seed.y - 1, seed.y + 1})
      for (int px = left; px <= right; ++px)
        if (fillable(px, py) && (px == left || !fillable(px - 1, py))) seeds.push_back({px, py});
  }
}

void putpixel(int x, int y, int colour) {
  if (drawing) plot(x, y, colour & 15);
}
int getpixel(int x, int y) { return onScreen(x, y) ? pixelAt(x, y) : 0; }

// Only the default 8 x 8 font at size 1 exists.
void settextstyle(int, int, int) {}

// Text is always top-aligned.
void settextjustify(int horizontal, int) { horizontalJustify = horizontal; }

void outtextxy(int x, int y, const std::string& text) {
  const bool centred = horizontalJustify == centreText;
  if (traceWanted()) traceText(x, y, centred, text);
  if (!drawing) return;
  const int length = int(text.size());
  const int left = centred ? x - length * glyphSize / 2 : x;
  const uint64_t colourBytes = uint64_t(drawColour) * 0x0101010101010101u;
  for (int i = 0; i < length; ++i)
    drawGlyph(left + glyphSize * i, y, uint8_t(text[std::size_t(i)]), colourBytes);
}

uint32_t imagesize(int x1, int y1, int x2, int y2) {
  const int w = std::abs(x2 - x1) + 1;
  const int h = std::abs(y2 - y1) + 1;
  return uint32_t(4 + h * planeCount() * ((w + 7) / 8));
}

// Copy mode: every pixel of the image replaces the screen's, clipped. A row
// is decoded straight into the screen when it is whole bytes wide and fully
// visible, else into a row copied as one run.
void putimage(int x, int y, const uint8_t* image) {
  if (image == nullptr || !drawing) return;
  ++changes;
  const int w = littleEndianWord(image) + 1;
  const int h = littleEndianWord(image + 2) + 1;
  const int planes = planeCount();
  const int rowBytes = (w + 7) / 8;
  const int firstColumn = std::max(0, -x);
  const int lastColumn = std::min(w, width - x) - 1;
  if (firstColumn > lastColumn) return;
  const bool direct = firstColumn == 0 && lastColumn + 1 == rowBytes * 8;
  std::vector<uint8_t> decoded(direct ? 0 : std::size_t(rowBytes) * 8);
  for (int row = std::max(0, -y); row < h && y + row < height; ++row) {
    const uint8_t* planeRows = image + 4 + row * planes * rowBytes;
    decodeImageRow(planeRows, rowBytes, planes, direct ? &pixelAt(x, y + row) : decoded.data());
    if (!direct) {
      std::copy(decoded.begin() + firstColumn, decoded.begin() + lastColumn + 1,
                &pixelAt(x + firstColumn, y + row));
    }
  }
}

PixelImage decodeImage(const uint8_t* image) {
  PixelImage decoded;
  if (image == nullptr) return decoded;
  decoded.width = littleEndianWord(image) + 1;
  decoded.height = littleEndianWord(image + 2) + 1;
  const int planes = planeCount();
  const int rowBytes = (decoded.width + 7) / 8;
  decoded.pixels.resize(std::size_t(decoded.width) * std::size_t(decoded.height));
  std::vector<uint8_t> row(std::size_t(rowBytes) * 8);
  for (int r = 0; r < decoded.height; ++r) {
    decodeImageRow(image + 4 + r * planes * rowBytes, rowBytes, planes, row.data());
    std::copy_n(row.begin(), decoded.width, decoded.pixels.begin() + r * decoded.width);
  }
  return decoded;
}

void putPixels(int x, int y, const PixelImage& image) {
  if (!drawing) return;
  ++changes;
  const int firstColumn = std::max(0, -x);
  const int lastColumn = std::min(image.width, width - x) - 1;
  if (firstColumn > lastColumn) return;
  for (int row = std::max(0, -y); row < image.height && y + row < height; ++row) {
    const auto from = image.pixels.begin() + row * image.width;
    std::copy(from + firstColumn, from + lastColumn + 1, &pixelAt(x + firstColumn, y + row));
  }
}

void setpalette(int colour, int value) {
  if (colour >= 0 && colour < 16) registers[std::size_t(colour)] = uint8_t(value & 63);
}

void setrgbpalette(int colour, int r, int g, int b) {
  if (colour >= 0 && colour < int(dac.size()))
    dac[std::size_t(colour)] = {uint8_t(r & 63), uint8_t(g & 63), uint8_t(b & 63)};
}

// The seventeenth byte is the border colour, which this screen does not show.
void setAllPaletteRegisters(const uint8_t newRegisters[17]) {
  for (std::size_t i = 0; i < registers.size(); ++i) registers[i] = uint8_t(newRegisters[i] & 63);
}

void writeVideoBytes(uint32_t offset, uint8_t planeMask, const uint8_t* bytes, std::size_t count) {
  if (!drawing) return;
  ++changes;
  writeVideoMemory(screen.data(), width, height, offset, planeMask, bytes, count);
}

void writeVideoBytes(PixelImage& image, uint32_t offset, uint8_t planeMask, const uint8_t* bytes,
                     std::size_t count) {
  writeVideoMemory(image.pixels.data(), image.width, image.height, offset, planeMask, bytes, count);
}

void writeVideoByte(uint32_t offset, uint8_t planeMask, uint8_t value) {
  writeVideoBytes(offset, planeMask, &value, 1);
}

const std::vector<uint8_t>& frameBuffer() { return screen; }

void setPixelsDrawn(bool drawn) { drawing = drawn; }
bool pixelsDrawn() { return drawing; }

RgbImage shownScreen() {
  if (!active) return consoleImage();
  std::array<Rgb, 16> colours;
  for (int i = 0; i < 16; ++i) colours[std::size_t(i)] = shownColour(i);
  RgbImage image{width, height, {}};
  image.rgb.resize(screen.size() * 3);
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const Rgb& colour = colours[screen[i] & 15];
    image.rgb[3 * i] = colour.r;
    image.rgb[3 * i + 1] = colour.g;
    image.rgb[3 * i + 2] = colour.b;
  }
  return image;
}

namespace {

// A colour as a pixel of the canvas: red, green, blue, 255 in memory order.
uint32_t canvasPixel(const Rgb& colour) {
  const std::array<uint8_t, 4> bytes{colour.r, colour.g, colour.b, 255};
  uint32_t pixel = 0;
  std::memcpy(&pixel, bytes.data(), sizeof pixel);
  return pixel;
}

// The text screen as consoleImage() draws it. Plain pointers here and below:
// the browser build is made for size, where the containers' accessors stay
// calls, several for every pixel.
void consoleFrame(RgbaFrame& image) {
  constexpr int cellHeight = 2 * glyphSize;
  image.width = consoleColumns * glyphSize;
  image.height = consoleRows * cellHeight;
  image.pixels.resize(std::size_t(image.width * image.height));
  uint32_t* const pixels = image.pixels.data();
  std::fill(pixels, pixels + image.pixels.size(), canvasPixel(Rgb{}));
  const ConsoleCell* cells = consoleCells();
  for (int row = 0; row < consoleRows; ++row) {
    for (int column = 0; column < consoleColumns; ++column) {
      const ConsoleCell& cell = cells[row * consoleColumns + column];
      const uint32_t colour = canvasPixel(egaColour(defaultRegisters[cell.colour & 15]));
      const uint8_t* const glyph = font8x8[cell.character];
      uint32_t* const corner = pixels + (row * cellHeight * image.width + column * glyphSize);
      for (int y = 0; y < cellHeight; ++y) {
        uint32_t* const line = corner + y * image.width;
        for (int x = 0; x < glyphSize; ++x) {
          if ((glyph[y / 2] & (0x80 >> x)) != 0) line[x] = colour;
        }
      }
    }
  }
}

}  // namespace

void shownScreenRgba(RgbaFrame& image) {
  if (!active) {
    consoleFrame(image);
    return;
  }
  std::array<uint32_t, 16> colours;
  for (int i = 0; i < 16; ++i) colours[std::size_t(i)] = canvasPixel(shownColour(i));
  image.width = width;
  image.height = height;
  image.pixels.resize(screen.size());
  const uint32_t* const colour = colours.data();
  const uint8_t* const from = screen.data();
  uint32_t* const to = image.pixels.data();
  for (std::size_t i = 0, count = screen.size(); i < count; ++i) to[i] = colour[from[i] & 15];
}
