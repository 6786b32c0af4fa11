// Draws all 256 glyphs of the 8 x 8 font as a labelled 16 x 16 grid and
// writes it, enlarged, as a PNG: talvek-font-sheet OUT.png
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/png_writer.h"

namespace {
constexpr int cellWidth = 40;
constexpr int cellHeight = 21;
constexpr int enlargement = 3;
constexpr char hexDigits[] = "0123456789ABCDEF";

// Draws the glyph once in a spare strip below the grid, then copies it
// doubled onto a grey backing that shows the 8 x 8 cell.
void drawDoubledGlyph(int code, int x, int y) {
  constexpr int spareX = 0;
  constexpr int spareY = 16 * cellHeight + 4;
  setfillstyle(solidFill, 0);
  bar(spareX, spareY, spareX + 7, spareY + 7);
  setcolor(15);
  outtextxy(spareX, spareY, std::string(1, char(code)));
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      setfillstyle(solidFill, getpixel(spareX + column, spareY + row) == 15 ? 15 : 8);
      bar(x + 2 * column, y + 2 * row, x + 2 * column + 1, y + 2 * row + 1);
    }
  }
  setfillstyle(solidFill, 0);
  bar(spareX, spareY, spareX + 7, spareY + 7);
}

void drawSheet() {
  initgraph(driverVga);
  setcolor(1);
  for (int i = 0; i <= 16; ++i) {
    line(i * cellWidth, 0, i * cellWidth, 16 * cellHeight);
    line(0, i * cellHeight, 16 * cellWidth, i * cellHeight);
  }
  for (int code = 0; code < 256; ++code) {
    const int x = (code % 16) * cellWidth;
    const int y = (code / 16) * cellHeight;
    setcolor(7);
    outtextxy(x + 3, y + 3, {hexDigits[code / 16], hexDigits[code % 16]});
    drawDoubledGlyph(code, x + 21, y + 3);
  }
}

RgbImage enlarged(const RgbImage& image, int factor) {
  RgbImage big{image.width * factor, image.height * factor, {}};
  big.rgb.resize(std::size_t(big.width * big.height * 3));
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      for (int c = 0; c < 3; ++c)
        big.rgb[std::size_t((y * big.width + x) * 3 + c)] =
            image.rgb[std::size_t(((y / factor) * image.width + x / factor) * 3 + c)];
  return big;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: talvek-font-sheet OUT.png\n");
    return 2;
  }
  drawSheet();
  std::string error;
  if (!writePng(argv[1], enlarged(shownScreen(), enlargement), error)) {
    std::fprintf(stderr, "talvek-font-sheet: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
