#include "platform/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace {
// The start screen is the 80 x 25 text console, 640 x 400 pixels.
constexpr PixelSize console{640, 400};

TEST(WindowLayout, DefaultWindowIsTheLargestThatFitsWithItsBorders) {
  struct Case {
    PixelSize usable;
    WindowBorders borders;
    bool aspect;
    PixelSize window;
  };
  const WindowBorders titleBar{37, 1, 1, 1};
  for (const Case c : {
           // Room enough: twice the 640 x 480 shape and no more.
           Case{{1920, 1040}, titleBar, true, {1280, 960}},
           Case{{2560, 1440}, {}, true, {1280, 960}},
           // 1366 x 768 less a task bar of 40: the height decides.
           Case{{1366, 728}, titleBar, true, {920, 690}},
           Case{{1366, 768}, {}, true, {1024, 768}},
           // A narrow desktop: the width decides.
           Case{{800, 1200}, titleBar, true, {798, 598}},
           // Square pixels: the console's own 8:5 shape.
           Case{{1366, 728}, titleBar, false, {1104, 690}},
           Case{{1920, 1040}, titleBar, false, {1280, 800}},
           // Smaller than the window can be: the minimum size.
           Case{{300, 200}, titleBar, true, {320, 240}},
           // The desktop unknown: twice the shape.
           Case{{0, 0}, {}, true, {1280, 960}},
       }) {
    const PixelSize window = defaultWindowSize(console, c.aspect, c.usable, c.borders);
    EXPECT_EQ(window, c.window) << c.usable.width << " x " << c.usable.height;
    if (c.usable.width >= 400) {
      EXPECT_LE(window.width + c.borders.left + c.borders.right, c.usable.width);
      EXPECT_LE(window.height + c.borders.top + c.borders.bottom, c.usable.height);
    }
  }
}

TEST(WindowLayout, ScaleChosenOnTheCommandLineIsKept) {
  EXPECT_EQ(scaledWindowSize(console, true, 3), (PixelSize{1920, 1440}));
  EXPECT_EQ(scaledWindowSize(console, false, 1), (PixelSize{640, 400}));
}

// A screenshot is the frame in the window's 4:3, never smaller than the
// frame's width; with square pixels it is the frame itself.
TEST(WindowLayout, ScreenshotHasTheShapeTheWindowShows) {
  struct Case {
    PixelSize frame;
    bool aspect;
    PixelSize shown;
    PixelSize shot;
  };
  for (const Case c : {
           Case{{640, 350}, true, {1280, 960}, {1280, 960}},
           Case{{640, 350}, true, {920, 690}, {920, 690}},
           Case{{640, 350}, true, {320, 240}, {640, 480}},
           Case{{720, 348}, true, {1440, 1080}, {1440, 1080}},
           Case{{720, 348}, true, {640, 480}, {720, 540}},
           Case{{640, 350}, false, {1280, 700}, {640, 350}},
       }) {
    EXPECT_EQ(screenshotSize(c.frame, c.aspect, c.shown), c.shot)
        << c.frame.width << " x " << c.frame.height << " shown " << c.shown.width;
  }
}

// Nearest neighbours: every source row and column appears, in order, and
// nothing is blended.
TEST(WindowLayout, ScaledImageRepeatsPixelsWithoutBlending) {
  RgbImage image{2, 3, {}};
  for (int i = 0; i < 6; ++i) image.rgb.insert(image.rgb.end(), {uint8_t(i * 40), 0, 0});
  const RgbImage scaled = scaledImage(image, {4, 4});
  ASSERT_EQ(scaled.rgb.size(), 4u * 4u * 3u);
  const auto red = [&](int x, int y) { return scaled.rgb[std::size_t(y * 4 + x) * 3]; };
  const int expected[4][4] = {
      {0, 0, 40, 40}, {80, 80, 120, 120}, {80, 80, 120, 120}, {160, 160, 200, 200}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(red(x, y), expected[y][x]) << x << "," << y;
  EXPECT_EQ(scaledImage(RgbImage{}, {4, 4}).width, 0);
}
}  // namespace
