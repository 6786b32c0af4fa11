// Sizes of the window and of its screenshots, kept apart from SDL so that
// they can be tested on their own.
#pragma once

#include "platform/graphics.h"
#include "platform/host.h"

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// What the window manager adds around the window's inside.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// The shape the frame is shown in: 4:3, or the frame's own (square pixels).
PixelSize shownShape(PixelSize frame, bool aspect);

// The window at a chosen scale of the shown shape (--scale).
PixelSize scaledWindowSize(PixelSize frame, bool aspect, int scale);

// The default window: the largest one of the shown shape, at most twice its
// size, whose outer size with the borders fits the usable area of the
// desktop; never below the window's minimum size. An unknown usable area
// (zero) gives twice the shape.
PixelSize defaultWindowSize(PixelSize frame, bool aspect, PixelSize usable, WindowBorders borders);

// The smallest size the window can be made.
constexpr PixelSize minimumWindowSize{320, 240};

// A screenshot as the window shows the frame: the size of the picture in
// the window, but at least the frame's width in the shown shape, so that a
// small window does not lose pixels.
// At whole multiples (Scaling::integer) the shot is the picture as shown.
PixelSize screenshotSize(PixelSize frame, bool aspect, PixelSize shown,
                         Scaling scaling = Scaling::sharp);

// Where the window of the given inside size shows the frame: the largest
// rectangle of the shown shape, centred; with Scaling::integer the largest
// whole multiples of the frame's width and height that fit, those nearest to
// the shown shape, centred in a border (the fitted rectangle when not even
// the frame itself fits).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};
PixelRect pictureRect(PixelSize frame, bool aspect, Scaling scaling, PixelSize window);

// The image scaled to the size with nearest neighbours.
RgbImage scaledImage(const RgbImage& image, PixelSize size);

// The image scaled to the size by whole multiples with nearest neighbours,
// then the rest of the way with a linear filter: only the edges between
// pixels are blended, and no row or column is lost or doubled.
RgbImage sharpScaledImage(const RgbImage& image, PixelSize size);

// The image as the window draws it at the size, by its scaling.
RgbImage windowImage(const RgbImage& image, PixelSize size, Scaling scaling);
