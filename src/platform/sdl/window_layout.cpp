/*
 * Computes window and screenshot sizes and scales images, using plain integer arithmetic without
 * any state. The sizes all start from shownShape, so the window and its screenshots agree on the
 * proportions. Divisions round down, which keeps a fitted size within its limits.
 */
#include "platform/sdl/window_layout.h"

#include <algorithm>
#include <cstddef>

PixelSize shownShape(PixelSize frame, bool aspect) {
  // In 4:3 only the width counts: a 640 x 350 frame is shown as 640 x 480.
  return {frame.width, aspect ? frame.width * 3 / 4 : frame.height};
}

PixelSize scaledWindowSize(PixelSize frame, bool aspect, int scale) {
  const PixelSize shape = shownShape(frame, aspect);
  return {shape.width * scale, shape.height * scale};
}

PixelSize defaultWindowSize(PixelSize frame, bool aspect, PixelSize usable, WindowBorders borders) {
  const PixelSize largest = scaledWindowSize(frame, aspect, 2);
  if (usable.width <= 0 || usable.height <= 0 || largest.width <= 0 || largest.height <= 0)
    return largest;
  const PixelSize shape = shownShape(frame, aspect);
  // With 640 x 480 as the shape, a usable area of 1366 x 728 and a top border of 30, roomY is 698,
  // the width becomes 930 and the height 697.
  const long long roomX = usable.width - borders.left - borders.right;
  const long long roomY = usable.height - borders.top - borders.bottom;
  // The widest window whose height, in the shape, still fits.
  long long width = std::min<long long>({largest.width, roomX, roomY * shape.width / shape.height});
  long long height = width * shape.height / shape.width;
  // Also catches borders that leave no room. The minimum wins over both the usable area and the
  // shape: a 640 x 350 shape would be 175 high at width 320, but gets 240.
  if (width < minimumWindowSize.width || height < minimumWindowSize.height) {
    width = minimumWindowSize.width;
    height = std::max<long long>(minimumWindowSize.height, width * shape.height / shape.width);
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

PixelSize screenshotSize(PixelSize frame, bool aspect, PixelSize shown) {
  const PixelSize smallest = shownShape(frame, aspect);
  // Square pixels give the frame's own size, whatever the window's.
  if (!aspect || shown.width < smallest.width || shown.height < smallest.height) return smallest;
  return shown;
}

// Gives an empty image when a size is not positive or the source has too few bytes for its size.
RgbImage scaledImage(const RgbImage& image, PixelSize size) {
  RgbImage scaled{size.width, size.height, {}};
  if (size.width <= 0 || size.height <= 0 || image.width <= 0 || image.height <= 0 ||
      image.rgb.size() < std::size_t(image.width) * std::size_t(image.height) * 3)
    return RgbImage{};
  scaled.rgb.resize(std::size_t(size.width) * std::size_t(size.height) * 3);
  for (int y = 0; y < size.height; ++y) {
    // The source pixel whose area holds the centre of the target pixel.
    const long long sourceY = (2LL * y + 1) * image.height / (2LL * size.height);
    for (int x = 0; x < size.width; ++x) {
      // Doubling both sides keeps the half pixel of the centre in integers; the result stays below
      // image.width.
      const long long sourceX = (2LL * x + 1) * image.width / (2LL * size.width);
      const std::size_t from =
          (std::size_t(sourceY) * std::size_t(image.width) + std::size_t(sourceX)) * 3;
      const std::size_t to = (std::size_t(y) * std::size_t(size.width) + std::size_t(x)) * 3;
      std::copy_n(image.rgb.begin() + static_cast<std::ptrdiff_t>(from), 3,
                  scaled.rgb.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return scaled;
}
