#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/png_writer.h"

namespace {

// Counts over the whole frame buffer, so a pixel drawn in the wrong place counts as well; tests
// that care about the position also check a box or single pixels.
int countColour(int colour) {
  const auto& screen = frameBuffer();
  return int(std::count(screen.begin(), screen.end(), uint8_t(colour)));
}

struct Box {
  int left, top, right, bottom;
};

// The smallest box holding every pixel that is not colour 0.
Box drawnBox() {
  // The box starts inside out, in VGA as 640, 350, -1, -1, so the first pixel found sets all four
  // sides. An empty screen returns it unchanged, with left greater than right.
  Box box{getmaxx() + 1, getmaxy() + 1, -1, -1};
  for (int y = 0; y <= getmaxy(); ++y)
    for (int x = 0; x <= getmaxx(); ++x)
      if (getpixel(x, y) != 0)
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
  return box;
}

std::array<uint8_t, 3> shownAt(const RgbImage& image, int x, int y) {
  // Three bytes per pixel, row after row: in an image 640 wide, pixel (5, 20) starts at byte (20 *
  // 640 + 5) * 3 = 38415. Nothing checks the range, so x and y must lie inside the image.
  const auto at = std::size_t((y * image.width + x) * 3);
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

}  // namespace

TEST(Graphics, ModesHaveTheirSizes) {
  for (const auto [driver, maxX, maxY] :
       {std::array{driverVga, 639, 349}, std::array{driverEga, 639, 349},
        std::array{driverHercules, 719, 347}}) {
    initgraph(driver);
    EXPECT_EQ(getmaxx(), maxX);
    EXPECT_EQ(getmaxy(), maxY);
    // getmaxx and getmaxy give the last coordinate, not the size, hence the + 1: VGA has 640 * 350
    // = 224000 pixels.
    EXPECT_EQ(frameBuffer().size(), std::size_t((maxX + 1) * (maxY + 1)));
  }
}

TEST(Graphics, WorkAreaBarCoversBothCorners) {
  initgraph(driverVga);
  setfillstyle(solidFill, 5);
  bar(30, 30, 609, 319);
  // Both corners belong to the bar: 609 - 30 + 1 = 580 columns and 319 - 30 + 1 = 290 rows. The
  // count proves there are no holes, the box below proves the position.
  EXPECT_EQ(countColour(5), 580 * 290);
  const Box box = drawnBox();
  EXPECT_EQ(box.left, 30);
  EXPECT_EQ(box.top, 30);
  EXPECT_EQ(box.right, 609);
  EXPECT_EQ(box.bottom, 319);
}

TEST(Graphics, BarIsClippedToTheScreen) {
  initgraph(driverVga);
  setfillstyle(solidFill, 2);
  bar(-10, 340, 700, 400);
  // Of rows 340 to 400 only 340 to 349 exist, and columns -10 to 700 are cut to the full width of
  // 640.
  EXPECT_EQ(countColour(2), 640 * 10);
}

// Straight lines are clipped like bars; one wholly off the screen draws
// nothing.
TEST(Graphics, StraightLinesAreClippedToTheScreen) {
  struct Case {
    int x1, y1, x2, y2, pixels;
  };
  // Both end points are drawn, so rows -20 to 30 leave rows 0 to 30, which is 31 pixels, and
  // columns 600 to 700 leave 600 to 639, which is 40. The cases with 0 pixels run parallel to an
  // edge just outside it; a line clamped to the edge instead of dropped would show up there.
  for (const Case& c : {Case{5, -20, 5, 30, 31}, Case{639, 340, 639, 400, 10},
                        Case{5, 350, 5, 400, 0}, Case{-1, 0, -1, 349, 0}, Case{-30, 7, 20, 7, 21},
                        Case{600, 349, 700, 349, 40}, Case{0, -2, 639, -2, 0}}) {
    initgraph(driverVga);
    setcolor(6);
    line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(countColour(6), c.pixels) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(Graphics, TextStartsAtXOrIsCentredOnIt) {
  // The full block (219) fills its whole 8 x 8 cell.
  struct Case {
    int justify, x;
    std::string text;
    int left, right;
  };
  // Centred text starts 4 pixels left of x for each character: three blocks at 320 cover 320 - 12
  // = 308 to 331.
  for (const Case& c :
       {Case{leftText, 100, "\xDB", 100, 107}, Case{centreText, 320, "\xDB", 316, 323},
        Case{centreText, 320, "\xDB\xDB", 312, 327},
        Case{centreText, 320, "\xDB\xDB\xDB", 308, 331}}) {
    // A fresh screen for each case, because drawnBox would also take in the previous text. No
    // colour is set here, so the check needs initgraph to leave a drawing colour other than 0.
    initgraph(driverVga);
    settextjustify(c.justify, topText);
    outtextxy(c.x, 50, c.text);
    const Box box = drawnBox();
    EXPECT_EQ(box.left, c.left) << c.text.size();
    EXPECT_EQ(box.right, c.right) << c.text.size();
    EXPECT_EQ(box.top, 50);
    EXPECT_EQ(box.bottom, 57);
  }
}

TEST(Graphics, TextDrawsOnlyItsPixelsAndIsTraced) {
  initgraph(driverVga);
  setfillstyle(solidFill, 3);
  // The bar lies under the text so that cell pixels the glyph leaves alone can be told from pixels
  // overwritten with a background colour: they must still be 3.
  bar(0, 0, 20, 20);
  setcolor(14);
  collectTraceForTests(true);
  outtextxy(4, 4, "\xDF");  // upper half block: rows 0..3 of the cell
  // A trace line gives position, colour, alignment and the text converted to UTF-8. Taking the
  // trace also empties it, since the next check expects the second text alone.
  EXPECT_EQ(takeTestTrace(), "text 4 4 14 left \"\xE2\x96\x80\"\n");
  settextjustify(centreText, topText);
  // The literal is split because a hex escape takes in every hex digit that follows; unsplit, the
  // c of "ck" would become part of the \x81.
  outtextxy(320, 200,
            "Zur\x81"
            "ck");
  EXPECT_EQ(takeTestTrace(), "text 320 200 14 centre \"Zurück\"\n");
  collectTraceForTests(false);
  // The cell covers columns and rows 4 to 11. Its rows 4 to 7 carry the text colour, its rows 8 to
  // 11 still show the bar.
  EXPECT_EQ(getpixel(4, 4), 14);
  EXPECT_EQ(getpixel(11, 7), 14);
  EXPECT_EQ(getpixel(4, 8), 3);
  EXPECT_EQ(getpixel(11, 11), 3);
}

// Glyphs partly off the screen keep their visible pixels only.
TEST(Graphics, TextAtTheScreenEdgesIsClipped) {
  struct Case {
    int driver, x, y;
    Box visible;
  };
  // At x = -3 the cell covers columns -3 to 4, of which 0 to 4 are visible; at x = 636 the columns
  // 636 to 639 remain. In a corner both directions are cut, leaving 4 x 4 pixels.
  for (const Case& c :
       {Case{driverVga, -3, 100, {0, 100, 4, 107}}, Case{driverVga, 636, 100, {636, 100, 639, 107}},
        Case{driverVga, 100, -3, {100, 0, 107, 4}}, Case{driverVga, 100, 346, {100, 346, 107, 349}},
        Case{driverVga, 636, 346, {636, 346, 639, 349}},
        Case{driverHercules, 716, 344, {716, 344, 719, 347}}}) {
    initgraph(c.driver);
    setcolor(9);
    outtextxy(c.x, c.y, "\xDB");  // the full block
    const Box box = drawnBox();
    EXPECT_TRUE(box.left == c.visible.left && box.top == c.visible.top &&
                box.right == c.visible.right && box.bottom == c.visible.bottom)
        << c.x << "," << c.y << ": " << box.left << "," << box.top << " .. " << box.right << ","
        << box.bottom;
    // The block is solid, so the visible part must be full: 5 * 8 = 40 pixels in the first case.
    EXPECT_EQ(countColour(9),
              (c.visible.right - c.visible.left + 1) * (c.visible.bottom - c.visible.top + 1));
  }
}

TEST(Graphics, FloodFillStopsAtTheBorderColour) {
  initgraph(driverVga);
  setcolor(15);
  rectangle(10, 10, 50, 40);
  putpixel(20, 20, 6);  // other colours inside are filled over
  setcolor(7);
  rectangle(0, 0, 100, 100);  // a second outline in another colour
  setfillstyle(solidFill, 4);
  floodfill(30, 25, 15);
  // The inside runs from 11 to 49 and from 11 to 39, which is 39 columns by 29 rows. Reaching the
  // full number shows that the pixel of colour 6 was filled over too.
  EXPECT_EQ(countColour(4), 39 * 29);
  // The outline must survive the fill: two rows of 41 pixels, and two sides of 29 without the
  // corners already counted.
  EXPECT_EQ(countColour(15), 2 * 41 + 2 * 29);
  EXPECT_EQ(getpixel(9, 25), 0);

  floodfill(10, 25, 15);  // a seed on the border fills nothing
  EXPECT_EQ(countColour(4), 39 * 29);
}

TEST(Graphics, FloodFillDoesNotLeakThroughDiagonalLines) {
  initgraph(driverVga);
  setcolor(15);
  // Four diagonals form a diamond around (100, 100). Their pixels touch only at the corners, so a
  // fill that also stepped diagonally would slip out between them.
  line(100, 50, 150, 100);
  line(150, 100, 100, 150);
  line(100, 150, 50, 100);
  line(50, 100, 100, 50);
  setfillstyle(solidFill, 9);
  floodfill(100, 100, 15);
  int inside = 0;
  for (int y = 0; y <= getmaxy(); ++y) {
    for (int x = 0; x <= getmaxx(); ++x) {
      if (getpixel(x, y) != 9) continue;
      ++inside;
      // Inside the diamond the horizontal and vertical distances from the centre add up to less
      // than 50. The assertion ends the test at the first leaked pixel instead of reporting
      // thousands.
      ASSERT_LT(std::abs(x - 100) + std::abs(y - 100), 50) << x << "," << y;
    }
  }
  // Without this lower limit a fill that painted nothing would pass the loop. The diamond has 4901
  // pixels whose distance sum is below 50.
  EXPECT_GT(inside, 4000);
}

// Outlines whose rows run out of the span the fill came from, to the left or
// to the right, upwards or downwards: the fill reaches every pixel inside.
// The 45-degree sides take one pixel a row, so a parallelogram with a
// horizontal run of w pixels and h rows between its outlines holds w x h.
TEST(Graphics, FloodFillReachesEveryPixelOfAConnectedArea) {
  struct Segment {
    int x1, y1, x2, y2;
  };
  struct Case {
    const char* shape;
    std::vector<Segment> outline;
    int seedX, seedY;
    int inside;
  };
  // Top edge y 100, bottom edge y 141: 40 rows of 70 pixels between them.
  const std::vector<Segment> leaningRight = {
      {141, 100, 212, 100}, {100, 141, 171, 141}, {141, 100, 100, 141}, {212, 100, 171, 141}};
  const std::vector<Segment> leaningLeft = {
      {100, 100, 171, 100}, {141, 141, 212, 141}, {100, 100, 141, 141}, {171, 100, 212, 141}};
  // An arch: two legs 20 wide from y 100 to 160 under a bar 100 wide.
  const std::vector<Segment> arch = {
      {100, 60, 200, 60},   {100, 60, 100, 160},  {200, 60, 200, 160},  {100, 160, 121, 160},
      {179, 160, 200, 160}, {121, 100, 121, 160}, {179, 100, 179, 160}, {121, 100, 179, 100}};
  // Inside the arch: the bar 99 x 39 and two legs of 20 x 60.
  const int archInside = 99 * 39 + 2 * 20 * 60;
  const Case cases[] = {
      {"leaning right, from the top row", leaningRight, 180, 101, 70 * 40},
      {"leaning right, from the bottom row", leaningRight, 110, 140, 70 * 40},
      {"leaning left, from the top row", leaningLeft, 110, 101, 70 * 40},
      {"leaning left, from the bottom row", leaningLeft, 180, 140, 70 * 40},
      {"arch, from the foot of its right leg", arch, 190, 159, archInside},
      {"arch, from the foot of its left leg", arch, 110, 159, archInside},
      {"arch, from its bar", arch, 150, 70, archInside},
  };
  for (const Case& c : cases) {
    initgraph(driverVga);
    setcolor(15);
    for (const Segment& s : c.outline) line(s.x1, s.y1, s.x2, s.y2);
    const int outline = countColour(15);
    setfillstyle(solidFill, 4);
    floodfill(c.seedX, c.seedY, 15);
    EXPECT_EQ(countColour(4), c.inside) << c.shape;
    EXPECT_EQ(countColour(15), outline) << c.shape;
    EXPECT_EQ(getpixel(0, 0), 0) << c.shape << ": the fill left the outline";
  }
}

// With the plain slant, seed points placed as the statistics screens place
// theirs (just right of and just above the front face) fall into the faces;
// the screens choose steeper slants of their own (statistics_test). Each seed must
// land inside a face, except at the one bar height where the slanted edge
// runs through it: there it hits the outline and fills nothing. No fill may
// leave the bar.
TEST(Graphics, Bar3dFacesFillFromTheStatisticsSeeds) {
  struct Seed {
    // dx counts from the left edge of the front face, so 53 on a bar 50 wide lies 3 pixels to the
    // right of it. A negative dy points up.
    int dx, dy;
    bool fromTop;  // dy counts from the front face's top edge, else its bottom
  };
  struct Chart {
    const char* name;
    int x, bottom, width, depth, maxHeight;
    std::array<Seed, 2> seeds;
  };
  for (const Chart& c :
       {Chart{"cost", 50, 290, 50, 15, 100, {Seed{53, -5, false}, Seed{53, -5, true}}},
        Chart{"income", 340, 290, 150, 30, 101, {Seed{155, -5, false}, Seed{155, -5, true}}},
        Chart{"year", 50, 302, 10, 10, 160, {Seed{11, -2, false}, Seed{5, -2, true}}},
        Chart{"score", 150, 315, 40, 20, 166, {Seed{15, -5, true}, Seed{48, -5, true}}}}) {
    int seedsOnOutline = 0;
    for (int height = 0; height <= c.maxHeight; ++height) {
      initgraph(driverVga);
      setcolor(15);
      setfillstyle(solidFill, 6);
      // Rows count downwards, so a taller bar has a smaller top.
      const int top = c.bottom - height;
      bar3d(c.x, c.bottom, c.x + c.width, top, c.depth, true);
      // Measured before the faces are filled; a fill that escapes into the empty screen makes the
      // later box larger than this one.
      const Box bar = drawnBox();
      // The two fill colours differ from each other, from the front face (6) and from the outline
      // (15), and fill - 10 is also the index of the seed.
      for (const int fill : {10, 11}) {
        const Seed& seed = c.seeds[std::size_t(fill - 10)];
        const int x = c.x + seed.dx;
        const int y = (seed.fromTop ? top : c.bottom) + seed.dy;
        if (getpixel(x, y) == 15) {
          ++seedsOnOutline;
          continue;
        }
        setfillstyle(solidFill, fill);
        floodfill(x, y, 15);
        EXPECT_EQ(getpixel(x, y), fill) << c.name << " height " << height;
      }
      const Box filled = drawnBox();
      ASSERT_TRUE(filled.left == bar.left && filled.top == bar.top && filled.right == bar.right &&
                  filled.bottom == bar.bottom)
          << c.name << " height " << height << " leaked";
    }
    // Counts both seeds over all heights together, so a chart may have one such hit in total, not
    // one per seed.
    EXPECT_LE(seedsOnOutline, 1) << c.name;
  }
}

TEST(Graphics, PutImageReadsPlanesThreeToZero) {
  initgraph(driverVga);
  // 10 x 2 pixels: two bytes per plane row; colour of pixel i in row r is
  // (i + 7 * r) % 16.
  const int w = 10, h = 2, rowBytes = 2;
  std::vector<uint8_t> image(imagesize(0, 0, w - 1, h - 1), 0);
  ASSERT_EQ(image.size(), std::size_t(4 + h * 4 * rowBytes));
  // The header holds width and height less one, at bytes 0 and 2. Bytes 1 and 3 stay 0 from the
  // vector's initial value.
  image[0] = w - 1;
  image[2] = h - 1;
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i)
      for (int k = 0; k < 4; ++k)  // k-th plane row holds plane 3 - k
        if (((i + 7 * r) % 16) & (8 >> k))
          image[std::size_t(4 + (r * 4 + k) * rowBytes + i / 8)] |= uint8_t(0x80 >> (i % 8));
  putimage(100, 60, image.data());
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i)
      EXPECT_EQ(getpixel(100 + i, 60 + r), (i + 7 * r) % 16) << i << "," << r;
  // A plane row has 16 bits for 10 pixels; the 6 padding bits must not be drawn.
  EXPECT_EQ(getpixel(110, 60), 0);

  putimage(635, 349, image.data());  // clipped at the corner
  // Column 639 is pixel 4 of row 0, so its colour is 4; row 1 falls below the screen.
  EXPECT_EQ(getpixel(639, 349), 4);
  putimage(-3, -1, image.data());  // clipped at the top left
  // Screen row 0 shows picture row 1 and column 0 shows pixel 3, which gives colour 10. Pixel 9,
  // the last one, lands in column 6.
  EXPECT_EQ(getpixel(0, 0), (3 + 7) % 16);
  EXPECT_EQ(getpixel(6, 0), (9 + 7) % 16);
  EXPECT_EQ(getpixel(7, 0), 0);
}

TEST(Graphics, PutImageInHerculesHasOnePlane) {
  initgraph(driverHercules);
  // 8 x 1 pixels with one byte per row: 0xA0 is binary 10100000, so pixels 0 and 2 are lit, and a
  // lit pixel reads back as colour 15.
  const std::vector<uint8_t> image = {7, 0, 0, 0, 0xA0};
  EXPECT_EQ(imagesize(0, 0, 7, 0), image.size());
  putimage(700, 10, image.data());
  EXPECT_EQ(getpixel(700, 10), 15);
  EXPECT_EQ(getpixel(701, 10), 0);
  EXPECT_EQ(getpixel(702, 10), 15);
}

// A picture decoded once and copied by rows draws what putimage draws, clipped
// the same way, over whatever the screen held.
TEST(Graphics, DecodedImageDrawsWhatPutimageDraws) {
  struct Case {
    int driver, w, h, x, y;
  };
  // The cases cover each screen edge, cut partly or missed by exactly one pixel: a picture 16 wide
  // at -16 ends in column -1. A width of 10 adds padding bits to each plane row.
  for (const Case& c : {Case{driverVga, 32, 5, 100, 60}, Case{driverVga, 10, 3, 633, 348},
                        Case{driverVga, 24, 4, -5, -2}, Case{driverVga, 16, 2, 640, 10},
                        Case{driverVga, 16, 2, -16, 10}, Case{driverVga, 16, 2, 10, 350},
                        Case{driverHercules, 16, 3, 710, 346}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " + std::to_string(c.x) +
                 "," + std::to_string(c.y));
    initgraph(c.driver);
    std::vector<uint8_t> image(imagesize(0, 0, c.w - 1, c.h - 1));
    image[0] = uint8_t(c.w - 1);
    image[2] = uint8_t(c.h - 1);
    // Fills the padding bits as well, so a decoder that took them for pixels would give a
    // different picture.
    for (std::size_t i = 4; i < image.size(); ++i) image[i] = uint8_t(i * 37 + 11);
    // Neighbouring pixels get different colours, so a pixel changed outside the picture, or
    // skipped inside it, shows in the comparison.
    const auto paint = [] {
      for (int y = 0; y <= getmaxy(); ++y)
        for (int x = 0; x <= getmaxx(); ++x) putpixel(x, y, (x + 3 * y) % 16);
    };
    paint();
    putimage(c.x, c.y, image.data());
    // This has to be a copy: the screen is painted anew and drawn on again before the two are
    // compared.
    const std::vector<uint8_t> expected = frameBuffer();
    paint();
    const PixelImage decoded = decodeImage(image.data());
    EXPECT_EQ(decoded.width, c.w);
    EXPECT_EQ(decoded.height, c.h);
    putPixels(c.x, c.y, decoded);
    EXPECT_TRUE(frameBuffer() == expected);
  }
}

TEST(Graphics, ShownScreenFollowsThePaletteAtOnce) {
  initgraph(driverVga);
  for (int i = 0; i < 16; ++i) {
    setrgbpalette(i, 0, 0, 0);
    // Links each colour to the register of the same number. The checks below change register 5 and
    // expect colour 5 to follow, which needs this link.
    setpalette(i, i);
  }
  setfillstyle(solidFill, 5);
  bar(0, 0, 9, 9);
  setcolor(12);
  line(0, 20, 9, 20);
  RgbImage shown = shownScreen();
  EXPECT_TRUE(std::all_of(shown.rgb.begin(), shown.rgb.end(), [](uint8_t v) { return v == 0; }));
  setrgbpalette(5, 63, 31, 0);
  // Nothing is drawn again: the frame buffer keeps colour numbers, and the palette is applied when
  // the screen is asked for. Register values run to 63 and are scaled to 255, so 31 gives 31 * 255
  // / 63 = 125, rounded down.
  shown = shownScreen();
  EXPECT_EQ(shownAt(shown, 5, 5), (std::array<uint8_t, 3>{255, 125, 0}));
  EXPECT_EQ(shownAt(shown, 5, 20), (std::array<uint8_t, 3>{0, 0, 0}));
  setpalette(12, 5);  // colour 12 now shows colour register 5
  EXPECT_EQ(shownAt(shownScreen(), 5, 20), (std::array<uint8_t, 3>{255, 125, 0}));
}

// The browser's four-byte frame is the shown screen with an opaque fourth
// byte, in every mode and in text mode, also when one image is reused for
// frames of another size.
TEST(Graphics, ShownScreenForTheCanvasIsTheShownScreenOpaque) {
  RgbaFrame frame;
  const auto expectSame = [&frame](const char* what) {
    shownScreenRgba(frame);
    const RgbImage shown = shownScreen();
    ASSERT_EQ(frame.width, shown.width) << what;
    ASSERT_EQ(frame.height, shown.height) << what;
    ASSERT_EQ(frame.pixels.size(), shown.rgb.size() / 3) << what;
    const auto* rgba = reinterpret_cast<const uint8_t*>(frame.pixels.data());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
      if (rgba[4 * i] != shown.rgb[3 * i] || rgba[4 * i + 1] != shown.rgb[3 * i + 1] ||
          rgba[4 * i + 2] != shown.rgb[3 * i + 2] || rgba[4 * i + 3] != 255)
        ++differing;
    }
    EXPECT_EQ(differing, 0u) << what;
  };
  const auto drawColours = [] {
    for (int colour = 0; colour < 16; ++colour) {
      setfillstyle(solidFill, colour);
      bar(colour * 10, 0, colour * 10 + 9, 9);
    }
  };
  initgraph(driverHercules);
  drawColours();
  expectSame("Hercules");
  initgraph(driverEga);
  drawColours();
  setpalette(2, 52);
  expectSame("EGA, one register changed");
  initgraph(driverVga);
  drawColours();
  setrgbpalette(5, 63, 31, 0);
  setpalette(12, 5);
  expectSame("VGA, one colour and one register changed");
  closegraph();
  clrscr();
  textcolor(4);
  consoleWrite("\xDB");
  expectSame("text mode");
}

TEST(Graphics, PaletteDefaultsAndDecodings) {
  struct Case {
    int driver, colour;
    std::array<uint8_t, 3> rgb;
  };
  for (const Case& c :
       {Case{driverVga, 6, {170, 85, 0}}, Case{driverVga, 9, {85, 85, 255}},
        Case{driverEga, 7, {170, 170, 170}}, Case{driverEga, 14, {255, 255, 85}},
        Case{driverHercules, 8, {255, 255, 255}}, Case{driverHercules, 0, {0, 0, 0}}}) {
    initgraph(c.driver);
    putpixel(3, 3, c.colour);
    EXPECT_EQ(shownAt(shownScreen(), 3, 3), c.rgb) << c.driver << " colour " << c.colour;
  }
  // EGA register 52 (R, r, g) is the game's (100, 50, 0).
  initgraph(driverEga);
  putpixel(3, 3, 2);
  // 52 is 32 + 16 + 4, the bits r, g and R. A capital letter adds 170 and a small one 85, so red
  // is 255 and green 85.
  setpalette(2, 52);
  EXPECT_EQ(shownAt(shownScreen(), 3, 3), (std::array<uint8_t, 3>{255, 85, 0}));
  uint8_t registers[17] = {};
  registers[2] = 9;  // B, b
  // Replaces the single setting made above: 9 is 8 + 1, so blue gets 85 + 170 = 255, and the pixel
  // drawn earlier changes without being redrawn.
  setAllPaletteRegisters(registers);
  EXPECT_EQ(shownAt(shownScreen(), 3, 3), (std::array<uint8_t, 3>{0, 0, 255}));
}

TEST(Graphics, VideoMemoryWritesInPlanesAndBanks) {
  initgraph(driverVga);
  // Arguments are offset, plane mask and bits. A row has 80 bytes, so this is row 10, columns 40
  // to 47; 0x81 lights the first and last of them, and planes 0 and 2 make colour 1 + 4 = 5.
  writeVideoByte(80 * 10 + 5, 0b0101, 0x81);
  EXPECT_EQ(getpixel(40, 10), 5);
  EXPECT_EQ(getpixel(41, 10), 0);
  EXPECT_EQ(getpixel(47, 10), 5);
  // Zero bits clear, but in the chosen plane only: without plane 2, colour 5 becomes 1.
  writeVideoByte(80 * 10 + 5, 0b0100, 0x00);
  EXPECT_EQ(getpixel(40, 10), 1);
  const std::vector<uint8_t> before = frameBuffer();
  // The first byte after the last visible row; the write must change no pixel.
  writeVideoByte(80 * 350, 15, 0xFF);
  EXPECT_EQ(frameBuffer(), before);

  initgraph(driverHercules);
  // Screen rows are spread over four banks of 8192 bytes, 90 bytes a row: bank 2, row 3 is screen
  // row 3 * 4 + 2 = 14, and byte 4 begins at column 32.
  writeVideoByte(2 * 8192 + 3 * 90 + 4, 1, 0x80);  // bank 2, row 3
  EXPECT_EQ(getpixel(32, 14), 15);
  EXPECT_EQ(getpixel(33, 14), 0);
  // Last byte of row 0, lowest bit: column 89 * 8 + 7 = 719.
  writeVideoByte(89, 1, 0x01);
  EXPECT_EQ(getpixel(719, 0), 15);
  const std::vector<uint8_t> lit = frameBuffer();
  // Both writes miss the picture: the first lies beyond the four banks, the second behind the 348
  // / 4 = 87 rows, 0 to 86, of bank 0.
  writeVideoByte(4 * 8192, 1, 0xFF);
  writeVideoByte(87 * 90, 1, 0xFF);
  EXPECT_EQ(frameBuffer(), lit);
}

TEST(PngWriter, WritesTheImageRowByRow) {
  const RgbImage image{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const std::string path = std::string(TALVEK_BUILD_DIR) + "/png_writer_test.png";
  ASSERT_TRUE(writePng(path, image));
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&read, path.c_str()), 0);
  // The format must be set between the two read calls: PNG_IMAGE_SIZE computes the buffer size
  // from it, and libpng converts the pixels to it.
  read.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
  ASSERT_NE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr), 0);
  EXPECT_EQ(read.width, 3u);
  EXPECT_EQ(read.height, 2u);
  EXPECT_EQ(pixels, image.rgb);
  // A file that cannot be created is reported by the return value.
  EXPECT_FALSE(writePng(std::string(TALVEK_BUILD_DIR) + "/no/such/dir/x.png", image));
}

namespace {

// Each way of drawing, once, into the box (100, 100)-(139, 139).
struct Drawing {
  const char* name;
  void (*draw)();
};
// 16 x 1 in the putimage layout: 8 pixels of colour 8 (plane 3), 8 of 0.
const uint8_t rowImage[] = {15, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0};
const Drawing drawings[] = {
    {"putpixel", [] { putpixel(120, 120, 4); }},
    {"straight line", [] { setcolor(4), line(100, 110, 139, 110); }},
    {"slanted line", [] { setcolor(4), line(100, 100, 139, 139); }},
    {"rectangle", [] { setcolor(4), rectangle(105, 105, 130, 130); }},
    {"bar of another colour", [] { setfillstyle(solidFill, 4), bar(110, 110, 112, 112); }},
    {"bar3d", [] { setfillstyle(solidFill, 4), bar3d(105, 120, 115, 130, 5, true); }},
    {"text", [] { setcolor(4), outtextxy(104, 104, "Ab"); }},
    {"flood fill", [] { setfillstyle(solidFill, 4), floodfill(120, 120, 15); }},
    {"putimage", [] { putimage(104, 104, rowImage); }},
    {"putPixels",
     [] {
       putPixels(104, 104, PixelImage{2, 1, {4, 4}});
     }},
    {"video memory", [] { writeVideoByte(80 * 120 + 13, 15, 0xFF); }},
};

}  // namespace

// A bar over the pixels and colour of the last bar, with nothing drawn in
// between, has nothing to do; after any drawing it fills again.
TEST(Graphics, BarRepeatedAfterAnyDrawingFillsAgain) {
  for (const Drawing& drawing : drawings) {
    initgraph(driverVga);
    setfillstyle(solidFill, 2);
    bar(90, 90, 149, 149);
    bar(90, 90, 149, 149);
    drawing.draw();
    EXPECT_LT(countColour(2), 60 * 60) << drawing.name << " drew nothing";
    setfillstyle(solidFill, 2);
    bar(90, 90, 149, 149);
    EXPECT_EQ(countColour(2), 60 * 60) << "after " << drawing.name;
  }
}

// Switched off, no way of drawing changes the framebuffer, text is still
// traced, and a full clear does nothing either; switched on again, drawing
// draws.
TEST(Graphics, UndrawnScreenIsLeftAsItWasAndTextIsTraced) {
  initgraph(driverVga);
  setfillstyle(solidFill, 2);
  bar(90, 90, 149, 149);
  const std::vector<uint8_t> before = frameBuffer();
  setPixelsDrawn(false);
  for (const Drawing& drawing : drawings) {
    drawing.draw();
    EXPECT_EQ(frameBuffer(), before) << drawing.name;
  }
  cleardevice();
  EXPECT_EQ(frameBuffer(), before) << "cleardevice";
  collectTraceForTests(true);
  setcolor(14);
  outtextxy(4, 4, "Ja");
  EXPECT_EQ(takeTestTrace(), "text 4 4 14 left \"Ja\"\n");
  collectTraceForTests(false);
  setPixelsDrawn(true);
  EXPECT_EQ(frameBuffer(), before);
  setfillstyle(solidFill, 2);
  bar(90, 90, 149, 149);
  putpixel(120, 120, 4);
  EXPECT_EQ(getpixel(120, 120), 4);
}
