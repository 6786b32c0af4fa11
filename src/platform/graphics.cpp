// Placeholder until the framebuffer graphics land.
#include "platform/graphics.h"

namespace {
std::vector<uint8_t> screen(640 * 350, 0);
int colour = 15;
}  // namespace

int detectgraph() { return driverVga; }
void initgraph(int) {}
void closegraph() {}
bool graphicsActive() { return true; }
int getmaxx() { return 639; }
int getmaxy() { return 349; }
int currentDriver() { return driverVga; }
void cleardevice() {}
void setcolor(int c) { colour = c; }
int getcolor() { return colour; }
void setfillstyle(int, int) {}
void bar(int, int, int, int) {}
void bar3d(int, int, int, int, int, bool) {}
void rectangle(int, int, int, int) {}
void line(int, int, int, int) {}
void floodfill(int, int, int) {}
void putpixel(int, int, int) {}
int getpixel(int, int) { return 0; }
void settextstyle(int, int, int) {}
void settextjustify(int, int) {}
void outtextxy(int, int, const std::string&) {}
uint32_t imagesize(int, int, int, int) { return 0; }
void putimage(int, int, const uint8_t*) {}
void setpalette(int, int) {}
void setrgbpalette(int, int, int, int) {}
void setAllPaletteRegisters(const uint8_t[17]) {}
void writeVideoByte(uint32_t, uint8_t, uint8_t) {}
const std::vector<uint8_t>& frameBuffer() { return screen; }
RgbImage shownScreen() { return {}; }
