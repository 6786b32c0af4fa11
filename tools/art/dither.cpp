// Ordered dithering with the 4 x 4 Bayer matrix, the look of the EGA era.
// Each colour of the source is matched by a mix of two palette colours in
// sixteenths; the matrix decides per pixel which of the two it gets.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "art_tool.h"
#include "ui/palette_table.h"
#include "ui/pictures.h"

namespace {

constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int mixSteps = 16;

struct Rgb {
  double r, g, b;
};

// Squared distance weighted like the eye's sensitivity.
double distance(const Rgb& a, const Rgb& b) {
  const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 0.30 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
}

// A source pixel over black, as the work area is.
Rgb pixelOverBlack(const RgbaImage& image, size_t i) {
  const double alpha = image.rgba[4 * i + 3] / 255.0;
  return {image.rgba[4 * i] * alpha, image.rgba[4 * i + 1] * alpha, image.rgba[4 * i + 2] * alpha};
}

struct Mix {
  uint8_t first = 0;
  uint8_t second = 0;
  int sixteenths = 0;  // share of the second colour
};

// The best mix for one colour; mixes of distant colours are penalised so that
// flat areas stay calm.
Mix bestMix(const Rgb& colour, const std::vector<Rgb>& palette) {
  Mix best;
  double bestError = std::numeric_limits<double>::max();
  const auto count = static_cast<uint8_t>(palette.size());
  for (uint8_t a = 0; a < count; ++a) {
    for (uint8_t b = a; b < count; ++b) {
      const double spread = distance(palette[a], palette[b]);
      for (int t = 0; t <= mixSteps; ++t) {
        const double share = static_cast<double>(t) / mixSteps;
        const Rgb mixed{palette[a].r + (palette[b].r - palette[a].r) * share,
                        palette[a].g + (palette[b].g - palette[a].g) * share,
                        palette[a].b + (palette[b].b - palette[a].b) * share};
        const bool pure = t == 0 || t == mixSteps;
        const double penalty = pure ? 0.0 : 0.1 * spread * (std::abs(share - 0.5) + 0.5);
        const double error = distance(colour, mixed) + penalty;
        if (error < bestError) {
          bestError = error;
          best = {a, b, t};
        }
      }
    }
  }
  return best;
}

}  // namespace

std::vector<uint8_t> vgaColours(int palette) {
  std::vector<uint8_t> colours(48);
  for (int i = 0; i < 48; ++i) {
    // The DAC value as the game sets it, widened back to 8 bits.
    colours[i] = static_cast<uint8_t>((vgaComponent(paletteTable[palette][i]) * 255 + 31) / 63);
  }
  return colours;
}

IndexedImage ditherToPalette(const RgbaImage& image, const std::vector<uint8_t>& colours) {
  std::vector<Rgb> palette;
  for (size_t i = 0; i + 2 < colours.size(); i += 3) {
    palette.push_back({static_cast<double>(colours[i]), static_cast<double>(colours[i + 1]),
                       static_cast<double>(colours[i + 2])});
  }
  IndexedImage out{image.width, image.height,
                   std::vector<uint8_t>(static_cast<size_t>(image.width) * image.height)};
  std::unordered_map<uint32_t, Mix> mixes;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const size_t i = static_cast<size_t>(y) * image.width + x;
      const Rgb colour = pixelOverBlack(image, i);
      const uint32_t key = static_cast<uint32_t>(colour.r) << 16 |
                           static_cast<uint32_t>(colour.g) << 8 | static_cast<uint32_t>(colour.b);
      auto found = mixes.find(key);
      if (found == mixes.end()) found = mixes.emplace(key, bestMix(colour, palette)).first;
      const Mix& mix = found->second;
      out.pixels[i] = bayer[y % 4][x % 4] < mix.sixteenths ? mix.second : mix.first;
    }
  }
  return out;
}

// The lightness of every pixel, stretched so that the picture's darkest and
// lightest tones (ignoring the outermost percent) become black and white:
// a monochrome screen needs the full range to tell the shades apart.
std::vector<double> stretchedLightness(const RgbaImage& image) {
  std::vector<double> light(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < light.size(); ++i) {
    const Rgb colour = pixelOverBlack(image, i);
    light[i] = (0.30 * colour.r + 0.59 * colour.g + 0.11 * colour.b) / 255.0;
  }
  if (light.empty()) return light;
  std::vector<double> sorted = light;
  std::sort(sorted.begin(), sorted.end());
  const double low = sorted[sorted.size() / 100];
  const double high = sorted[sorted.size() - 1 - sorted.size() / 100];
  if (high - low < 0.05) return light;
  for (double& value : light) value = std::clamp((value - low) / (high - low), 0.0, 1.0);
  return light;
}

IndexedImage ditherToMonochrome(const RgbaImage& image) {
  IndexedImage out{image.width, image.height,
                   std::vector<uint8_t>(static_cast<size_t>(image.width) * image.height)};
  const std::vector<double> light = stretchedLightness(image);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const size_t i = static_cast<size_t>(y) * image.width + x;
      const int level = static_cast<int>(light[i] * mixSteps + 0.5);
      out.pixels[i] = bayer[y % 4][x % 4] < level ? 1 : 0;
    }
  }
  return out;
}
