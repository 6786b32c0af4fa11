// Draws all 256 glyphs of the 8 x 8 font as a labelled 16 x 16 grid and
// writes it, enlarged, as a PNG: talvek-font-sheet OUT.png
#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/png_writer.h"

namespace {
constexpr int cellWidth = 40;
constexpr int cellHeight = 21;
constexpr int enlargement = 4;
constexpr char hexDigits[] = "0123456789ABCDEF";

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
    // Grey backing shows where the cell ends; the glyph goes on top.
    setfillstyle(solidFill, 8);
    bar(x + 26, y + 6, x + 33, y + 13);
    setcolor(15);
    outtextxy(x + 26, y + 6, std::string(1, char(code)));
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
  if (!writePng(argv[1], enlarged(shownScreen(), enlargement))) {
    std::fprintf(stderr, "talvek-font-sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
