#include "platform/sdl/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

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
  // Whole multiples are saved as the window shows them, in integer scaling.
  EXPECT_EQ(screenshotSize({640, 350}, true, {640, 350}, Scaling::integer), (PixelSize{640, 350}));
  EXPECT_EQ(screenshotSize({640, 350}, true, {1280, 1050}, Scaling::integer),
            (PixelSize{1280, 1050}));
  EXPECT_EQ(screenshotSize({640, 350}, true, {320, 240}, Scaling::integer), (PixelSize{640, 480}));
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

// Where the picture stands in the window: letterboxed in the shown shape, or
// at whole multiples in a border.
TEST(WindowLayout, PictureStandsWhereItsScalingPutsIt) {
  struct Case {
    PixelSize window;
    bool aspect;
    Scaling scaling;
    PixelRect rect;
  };
  const PixelSize screen{640, 350};
  for (const Case c : {
           Case{{1366, 768}, true, Scaling::sharp, {171, 0, 1024, 768}},
           Case{{1366, 768}, true, Scaling::nearest, {171, 0, 1024, 768}},
           Case{{1024, 1000}, true, Scaling::sharp, {0, 116, 1024, 768}},
           // Whole multiples: on 1366 x 768 none comes nearer 4:3 than twice
           // each way; on 1920 x 1080 twice across and three times down.
           Case{{1366, 768}, true, Scaling::integer, {43, 34, 1280, 700}},
           Case{{1920, 1080}, true, Scaling::integer, {320, 15, 1280, 1050}},
           Case{{1280, 700}, false, Scaling::integer, {0, 0, 1280, 700}},
           Case{{1279, 700}, false, Scaling::integer, {319, 175, 640, 350}},
           // Not even the screen itself fits: fitted as the others are.
           Case{{320, 240}, true, Scaling::integer, {0, 0, 320, 240}},
           Case{{0, 240}, true, Scaling::sharp, {}},
       }) {
    EXPECT_EQ(pictureRect(screen, c.aspect, c.scaling, c.window), c.rect)
        << c.window.width << " x " << c.window.height << " scaling " << int(c.scaling);
  }
}

// A one-pixel stroke in each column (and row) in turn: how much of it the
// scaled image shows, and how bright its brightest pixel is.
struct StrokeShare {
  double least = 1e9;
  double most = 0;
  double dimmestPeak = 1e9;
};

StrokeShare strokes(PixelSize size, bool acrossNotDown, Scaling scaling) {
  const int length = acrossNotDown ? 640 : 350;
  StrokeShare share;
  for (int at = 0; at < length; ++at) {
    RgbImage line{acrossNotDown ? length : 1, acrossNotDown ? 1 : length, {}};
    line.rgb.assign(std::size_t(length) * 3, 0);
    line.rgb[std::size_t(at) * 3] = 255;
    const RgbImage scaled = windowImage(
        line, acrossNotDown ? PixelSize{size.width, 1} : PixelSize{1, size.height}, scaling);
    double sum = 0;
    double peak = 0;
    for (std::size_t i = 0; i < scaled.rgb.size(); i += 3) {
      sum += scaled.rgb[i];
      peak = std::max<double>(peak, scaled.rgb[i]);
    }
    share.least = std::min(share.least, sum / 255);
    share.most = std::max(share.most, sum / 255);
    share.dimmestPeak = std::min(share.dimmestPeak, peak / 255);
  }
  return share;
}

// Sharp scaling keeps every column and row of the screen and gives each
// stroke nearly the same weight at any size; nearest neighbours at a size
// that is no whole multiple give some strokes twice the weight of others,
// and below the screen's size lose some altogether.
TEST(WindowLayout, SharpScalingKeepsEveryStrokeEven) {
  struct Case {
    PixelSize size;
    bool across;
  };
  for (const Case c :
       {Case{{1024, 768}, true}, Case{{1024, 768}, false}, Case{{920, 690}, true},
        Case{{1366, 1024}, false}, Case{{480, 360}, true}, Case{{480, 300}, false}}) {
    const StrokeShare sharp = strokes(c.size, c.across, Scaling::sharp);
    EXPECT_LE(sharp.most / sharp.least, 1.5) << c.size.width << " x " << c.size.height;
    EXPECT_GE(sharp.dimmestPeak, 0.3) << c.size.width << " x " << c.size.height;
  }
  const StrokeShare nearest = strokes({1024, 768}, true, Scaling::nearest);
  EXPECT_EQ(nearest.most / nearest.least, 2.0);
  EXPECT_EQ(strokes({480, 360}, true, Scaling::nearest).dimmestPeak, 0.0);
}

// At whole multiples nothing is blended: sharp is nearest neighbours there.
TEST(WindowLayout, SharpScalingAtWholeMultiplesBlendsNothing) {
  RgbImage image{3, 2, {}};
  for (int i = 0; i < 6; ++i) image.rgb.insert(image.rgb.end(), {uint8_t(i * 40), 7, 200});
  for (const PixelSize size : {PixelSize{3, 2}, PixelSize{6, 4}, PixelSize{9, 2}}) {
    const RgbImage sharp = sharpScaledImage(image, size);
    EXPECT_EQ(sharp.rgb, scaledImage(image, size).rgb) << size.width << " x " << size.height;
  }
  EXPECT_EQ(sharpScaledImage(RgbImage{}, {4, 4}).width, 0);
}
}  // namespace
