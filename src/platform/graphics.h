// BGI-style graphics on an 8-bit indexed framebuffer.
//
// The framebuffer holds colour numbers 0..15; what the player sees is the
// framebuffer read through the current palette registers, so a palette change
// recolours the whole screen at once, as on the real card.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Graphics drivers as numbered by the library: what detectgraph reports.
constexpr int driverNone = 0;
constexpr int driverEga = 3;
constexpr int driverHercules = 7;
constexpr int driverVga = 9;

constexpr int solidFill = 1;
constexpr int leftText = 0;
constexpr int centreText = 1;
constexpr int topText = 2;

// The card the platform pretends to have (from --card).
int detectgraph();

// Starts graphics: VGA/EGA 640 x 350 in 16 colours, Hercules 720 x 348.
void initgraph(int driver);
void closegraph();
int getmaxx();
int getmaxy();

void cleardevice();
void setcolor(int colour);
void setfillstyle(int pattern, int colour);
void bar(int x1, int y1, int x2, int y2);
void bar3d(int x1, int y1, int x2, int y2, int depth, bool top);
// The same bar with side and top faces that rise `rise` pixels over their
// depth (the plain bar3d rises depth x tan 30).
void bar3d(int x1, int y1, int x2, int y2, int depth, int rise, bool top);
void rectangle(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
void floodfill(int x, int y, int borderColour);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
void settextstyle(int font, int direction, int size);
void settextjustify(int horizontal, int vertical);
// Text in code page 437, drawn in the current colour; the background stays.
void outtextxy(int x, int y, const std::string& text);

// Bytes of an image of the rectangle in the putimage layout: two words
// (width-1, height-1), then per row four plane rows (plane 3 first) in the
// colour modes or one row in the Hercules mode, each (width+7)/8 bytes.
uint32_t imagesize(int x1, int y1, int x2, int y2);
void putimage(int x, int y, const uint8_t* image);
// An image as colour numbers, row by row: decoded once, it is shown again by
// copying rows.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
// The pixels putimage shows of an image in the putimage layout, in the planes
// of the current mode.
PixelImage decodeImage(const uint8_t* image);
// Copy mode, clipped, as putimage: the image's pixels replace the screen's.
void putPixels(int x, int y, const PixelImage& image);

// Palette registers: colour i shows register value v.
void setpalette(int colour, int value);
// VGA DAC register i with components 0..63.
void setrgbpalette(int colour, int r, int g, int b);
// EGA: the sixteen registers and the border at once (video BIOS 10h/02h).
void setAllPaletteRegisters(const uint8_t registers[17]);

// Direct writes into video memory, as the full-picture decoder does them.
// Colour modes: offset into a plane (80 bytes a row), planeMask selects the
// planes written (map-mask register). Hercules: offset into the interleaved
// bank layout (four banks 8192 bytes apart, 90 bytes a row).
void writeVideoByte(uint32_t offset, uint8_t planeMask, uint8_t value);
// `count` bytes at offset, offset + 1, ...: a plane row in one call.
void writeVideoBytes(uint32_t offset, uint8_t planeMask, const uint8_t* bytes, std::size_t count);
// The same into an image of the screen's width (a full picture decoded to be
// kept) instead of the screen.
void writeVideoBytes(PixelImage& image, uint32_t offset, uint8_t planeMask, const uint8_t* bytes,
                     std::size_t count);

// The framebuffer as colour numbers, getmaxx()+1 by getmaxy()+1.
const std::vector<uint8_t>& frameBuffer();
// Whether drawing changes the framebuffer (on unless switched off). Off, the
// drawing operations only trace: for a headless game without screenshots,
// whose pixels nobody reads. The framebuffer then stays as it was.
void setPixelsDrawn(bool drawn);
bool pixelsDrawn();
// The screen as the player sees it now, as RGB triples, for screenshots and
// presentation; text mode included.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};
RgbImage shownScreen();
// The same as a browser's canvas keeps it: one 32-bit word a pixel whose
// bytes in memory are red, green, blue and 255, written into image, whose
// storage is kept from call to call.
struct RgbaFrame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};
void shownScreenRgba(RgbaFrame& image);
