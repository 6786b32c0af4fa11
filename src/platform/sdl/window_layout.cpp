/*
 * Turns a frame size into window, picture and screenshot sizes, and scales RGB images to them. The
 * size functions all start from shownShape, which keeps the frame's width and sets the height.
 * pictureRect places that shape in a window, and windowImage picks the scaler that fills a given
 * size. Nothing is kept between calls, so they can run in any order. Sizes that cannot be used
 * give an empty rectangle or image.
 */
#include "platform/sdl/window_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The width is kept and only the height changes: 640x350 becomes 640x480 with aspect, and stays
// 640x350 without.
PixelSize shownShape(PixelSize frame, bool aspect) {
  return {frame.width, aspect ? frame.width * 3 / 4 : frame.height};
}

PixelSize scaledWindowSize(PixelSize frame, bool aspect, int scale) {
  const PixelSize shape = shownShape(frame, aspect);
  return {shape.width * scale, shape.height * scale};
}

PixelSize defaultWindowSize(PixelSize frame, bool aspect, PixelSize usable, WindowBorders borders) {
  const PixelSize largest = scaledWindowSize(frame, aspect, 2);
  // A positive largest size also means a positive shape, so the divisions below cannot be by zero.
  if (usable.width <= 0 || usable.height <= 0 || largest.width <= 0 || largest.height <= 0)
    return largest;
  const PixelSize shape = shownShape(frame, aspect);
  // Borders wider than the desktop make the room negative; the minimum size then takes over. For a
  // 640x480 shape, 738 rows of room give a width of 738 * 640 / 480 = 984.
  const long long roomX = usable.width - borders.left - borders.right;
  const long long roomY = usable.height - borders.top - borders.bottom;
  // The widest window whose height, in the shape, still fits.
  long long width = std::min<long long>({largest.width, roomX, roomY * shape.width / shape.height});
  long long height = width * shape.height / shape.width;
  // The minimum wins over both the room and the shape: a 320x200 shape with 300 columns of room
  // gives 320x240, and pictureRect then leaves bars around the picture.
  if (width < minimumWindowSize.width || height < minimumWindowSize.height) {
    width = minimumWindowSize.width;
    height = std::max<long long>(minimumWindowSize.height, width * shape.height / shape.width);
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

PixelSize screenshotSize(PixelSize frame, bool aspect, PixelSize shown, Scaling scaling) {
  const bool wholeMultiples = frame.width > 0 && frame.height > 0 && shown.width > 0 &&
                              shown.height > 0 && shown.width % frame.width == 0 &&
                              shown.height % frame.height == 0;
  // When pictureRect had to fall back to the fitted rectangle, the multiples normally fail and the
  // rules below decide.
  if (scaling == Scaling::integer && wholeMultiples) return shown;
  const PixelSize smallest = shownShape(frame, aspect);
  // Square pixels need no stretching, so the frame's own size holds it all. With aspect, 640x350
  // shown at 500x375 is raised to 640x480, while 984x738 is kept.
  if (!aspect || shown.width < smallest.width || shown.height < smallest.height) return smallest;
  return shown;
}

RgbImage scaledImage(const RgbImage& image, PixelSize size) {
  RgbImage scaled{size.width, size.height, {}};
  if (size.width <= 0 || size.height <= 0 || image.width <= 0 || image.height <= 0 ||
      image.rgb.size() < std::size_t(image.width) * std::size_t(image.height) * 3)
    return RgbImage{};
  scaled.rgb.resize(std::size_t(size.width) * std::size_t(size.height) * 3);
  // The source pixel whose area holds the centre of the target pixel.
  std::vector<std::size_t> sourceX(static_cast<std::size_t>(size.width));
  // Byte offsets, not pixel indexes. Two source pixels over five targets give pixels 0, 0, 1, 1,
  // 1; the quotient stays below image.width, so no read passes the row's end.
  for (int x = 0; x < size.width; ++x)
    sourceX[std::size_t(x)] = std::size_t((2LL * x + 1) * image.width / (2LL * size.width)) * 3;
  const std::size_t rowBytes = std::size_t(size.width) * 3;
  // No source row is -1, so the first row is always built and never copied from before the buffer.
  long long previousY = -1;
  for (int y = 0; y < size.height; ++y) {
    const long long sourceY = (2LL * y + 1) * image.height / (2LL * size.height);
    uint8_t* to = scaled.rgb.data() + std::size_t(y) * rowBytes;
    if (sourceY == previousY) {
      std::copy_n(to - rowBytes, rowBytes, to);  // the same source row again
      continue;
    }
    previousY = sourceY;
    const uint8_t* from = image.rgb.data() + std::size_t(sourceY) * std::size_t(image.width) * 3;
    for (const std::size_t x : sourceX) {
      *to++ = from[x];
      *to++ = from[x + 1];
      *to++ = from[x + 2];
    }
  }
  return scaled;
}

PixelRect pictureRect(PixelSize frame, bool aspect, Scaling scaling, PixelSize window) {
  const PixelSize shape = shownShape(frame, aspect);
  // With aspect the shape's height comes from the width alone, so frame.height needs its own test:
  // at zero the loop over ky would not end.
  if (window.width <= 0 || window.height <= 0 || shape.width <= 0 || shape.height <= 0 ||
      frame.height <= 0)
    return {};
  if (scaling == Scaling::integer) {
    // Of the whole multiples that fit, those whose shape is nearest to the
    // shown one, and of those the largest.
    const double wanted = std::log(double(shape.width) / double(shape.height));
    int bestX = 0;
    int bestY = 0;
    double bestError = 0;
    // A 320x200 frame at 4:3 in a 1280x1000 window gets 4 by 5, since 1280:1000 is nearer to 4:3
    // than any other pair that fits.
    for (int kx = 1; kx * frame.width <= window.width; ++kx) {
      for (int ky = 1; ky * frame.height <= window.height; ++ky) {
        const double error =
            std::abs(std::log(double(kx * frame.width) / double(ky * frame.height)) - wanted);
        // The logarithm weighs too wide and too high alike. Errors within 1e-9 count as equal, so
        // with square pixels 1 by 1 and 2 by 2 tie and the larger area wins.
        const bool nearer = bestX == 0 || error < bestError - 1e-9;
        const bool asNearAndLarger = !nearer && error < bestError + 1e-9 && kx * ky > bestX * bestY;
        if (nearer || asNearAndLarger) {
          bestX = kx;
          bestY = ky;
          bestError = error;
        }
      }
    }
    // Still zero when not even one whole frame fits; the fitted rectangle below is used then.
    if (bestX > 0) {
      const int width = bestX * frame.width;
      const int height = bestY * frame.height;
      return {(window.width - width) / 2, (window.height - height) / 2, width, height};
    }
  }
  // The largest rectangle of the shape that fits, centred (letterboxed).
  int width = window.width;
  // Full width is tried first: a 640x480 shape in 1000x600 would need 750 rows, so the height
  // becomes 600, the width 800 and x 100.
  int height = static_cast<int>(static_cast<long long>(window.width) * shape.height / shape.width);
  if (height > window.height) {
    height = window.height;
    width = static_cast<int>(static_cast<long long>(window.height) * shape.width / shape.height);
  }
  return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

namespace {

// One axis of the sharp scaling: for each target pixel, the two source
// pixels it lies between and the weight of the second in 1/256.
struct Tap {
  // Both are source indexes, and they are equal where no blending is needed.
  int first = 0;
  int second = 0;
  int weight = 0;
};

// Two source pixels over five targets: whole is 2 and inner 4, so targets 0 and 1 take the first
// pixel, target 2 blends both at weight 128, and 3 and 4 take the second. A target smaller than
// the source has whole 1, which is plain linear blending. The source must be above zero.
std::vector<Tap> sharpTaps(int source, int target) {
  const int whole = std::max(1, target / source);
  const long long inner = static_cast<long long>(source) * whole;  // the whole-multiple size
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  for (int t = 0; t < target; ++t) {
    // The target pixel's centre in the whole-multiple picture, in 1/256.
    long long at = ((2LL * t + 1) * inner * 256) / (2LL * target) - 128;
    // The outermost centres can fall outside the picture, at -26 and 793 in that example; they are
    // held to 0 and 768 so that the edge pixels repeat.
    at = std::clamp<long long>(at, 0, (inner - 1) * 256);
    const long long cell = at / 256;
    const long long next = std::min(cell + 1, inner - 1);
    const int first = static_cast<int>(cell / whole);
    const int second = static_cast<int>(next / whole);
    // Within one source pixel the weight does not matter: kept at 0, so that
    // equal rows are seen to be equal.
    taps[std::size_t(t)] = {first, second, first == second ? 0 : static_cast<int>(at % 256)};
  }
  return taps;
}

}  // namespace

RgbImage sharpScaledImage(const RgbImage& image, PixelSize size) {
  if (size.width <= 0 || size.height <= 0 || image.width <= 0 || image.height <= 0 ||
      image.rgb.size() < std::size_t(image.width) * std::size_t(image.height) * 3)
    return RgbImage{};
  RgbImage scaled{size.width, size.height, {}};
  scaled.rgb.resize(std::size_t(size.width) * std::size_t(size.height) * 3);
  const std::vector<Tap> across = sharpTaps(image.width, size.width);
  const std::vector<Tap> down = sharpTaps(image.height, size.height);
  const std::size_t rowBytes = std::size_t(size.width) * 3;
  // Each source row scaled across once, in 1/256, when first needed.
  std::vector<std::vector<uint16_t>> acrossRows(static_cast<std::size_t>(image.height));
  // An empty row marks one not yet computed. The outer vector is never resized, so a returned
  // reference stays valid while a second row is filled. The largest value, 255 * 256 = 65280, fits
  // 16 bits.
  const auto acrossRow = [&](int y) -> const std::vector<uint16_t>& {
    std::vector<uint16_t>& row = acrossRows[std::size_t(y)];
    if (!row.empty()) return row;
    row.resize(rowBytes);
    const uint8_t* from = image.rgb.data() + std::size_t(y) * std::size_t(image.width) * 3;
    std::size_t to = 0;
    for (const Tap& column : across) {
      const uint8_t* first = from + std::size_t(column.first) * 3;
      const uint8_t* second = from + std::size_t(column.second) * 3;
      for (int channel = 0; channel < 3; ++channel)
        row[to++] = static_cast<uint16_t>(first[channel] * (256 - column.weight) +
                                          second[channel] * column.weight);
    }
    return row;
  };
  const Tap* previous = nullptr;
  for (std::size_t y = 0; y < down.size(); ++y) {
    const Tap& row = down[y];
    uint8_t* to = scaled.rgb.data() + y * rowBytes;
    if (previous && previous->first == row.first && previous->second == row.second &&
        previous->weight == row.weight) {
      std::copy_n(to - rowBytes, rowBytes, to);  // the same blend of rows again
      continue;
    }
    previous = &row;
    const std::vector<uint16_t>& top = acrossRow(row.first);
    const std::vector<uint16_t>& bottom = acrossRow(row.second);
    // Both passes scale by 256, hence the shift by 16, with half a unit added to round. The sum
    // stays below 2^24, well within int. Values 100 and 200 at weight 128 give 150.
    for (std::size_t i = 0; i < rowBytes; ++i)
      to[i] = static_cast<uint8_t>(
          (top[i] * (256 - row.weight) + bottom[i] * row.weight + (1 << 15)) >> 16);
  }
  return scaled;
}

RgbImage windowImage(const RgbImage& image, PixelSize size, Scaling scaling) {
  return scaling == Scaling::sharp ? sharpScaledImage(image, size) : scaledImage(image, size);
}
