// talvek-art convert [--palette K | --hercules] IN.png OUT
//   quantises a rasterised picture to palette K (EGA/VGA, four planes) or to
//   black and white (Hercules, one plane) and writes the ILBM file OUT; the
//   size must be the one the game lays the picture out for.
// talvek-art placeholder [--palette K | --hercules] OUT
//   a marked stand-in of the right size for a picture not drawn yet.
// talvek-art show FILE [--palette K] OUT.png
//   renders a picture file through the game's decoder, with palette K or the
//   file's own colour map.
// talvek-art sheet OUT.png [--game DIR] [--list FILE]
//   the contact sheet of every picture of the list.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "art_tool.h"
#include "platform/png_writer.h"
#include "ui/palette_table.h"
#include "ui/picture_tables.h"

namespace {

struct Arguments {
  std::vector<std::string> positional;
  int palette = -1;
  bool hercules = false;
  std::string gameDir = TALVEK_ART_GAME_DIR;
  std::string listPath = TALVEK_ART_LIST;
};

int usage() {
  std::cerr << "usage: talvek-art convert [--palette K | --hercules] IN.png OUT\n"
               "       talvek-art placeholder [--palette K | --hercules] OUT\n"
               "       talvek-art show FILE [--palette K] OUT.png\n"
               "       talvek-art sheet OUT.png [--game DIR] [--list FILE]\n";
  return 2;
}

bool parseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--palette" && hasValue) {
      const std::string_view value = argv[++i];
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), args.palette);
      if (error != std::errc() || end != value.data() + value.size() || args.palette < 0 ||
          args.palette >= paletteCount) {
        std::cerr << "talvek-art: bad palette \"" << value << "\": a number 0 to "
                  << paletteCount - 1 << '\n';
        return false;
      }
    } else if (arg == "--hercules") {
      args.hercules = true;
    } else if (arg == "--game" && hasValue) {
      args.gameDir = argv[++i];
    } else if (arg == "--list" && hasValue) {
      args.listPath = argv[++i];
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      args.positional.push_back(arg);
    }
  }
  return true;
}

bool isFullPicture(const std::string& file) { return file.ends_with(".LBM"); }

// The colour numbers the game's decoder reads from a picture file. The
// buffer is sized from the header only once the size is one the screen holds.
std::string decodePictureFile(const std::vector<uint8_t>& file, bool full, int mode,
                              IndexedImage& image) {
  if (full) return fullPicturePixels(file, mode, image);
  IlbmHeader header;
  if (std::string error = readIlbmHeader(file, header); !error.empty()) return error;
  if (header.width > screenWidth(mode) || header.height > screenHeight(mode)) {
    return "the header's size " + std::to_string(header.width) + " x " +
           std::to_string(header.height) + " is larger than the screen";
  }
  std::vector<uint8_t> buffer(4 + static_cast<size_t>(header.width / 8) * header.height * 4);
  std::string error = decodeCachedPicture(file, mode, buffer);
  image = cachedPicturePixels(buffer, mode);
  return error;
}

// The size the game lays a picture file out for; 0 x 0 for an unknown name.
void expectedSize(const std::string& file, bool hercules, int& width, int& height) {
  width = height = 0;
  if (isFullPicture(file)) {
    width = hercules ? 720 : 640;
    height = hercules ? 348 : 350;
    return;
  }
  for (const PictureEntry& entry : pictureTable) {
    if (pictureFileName(entry.file) != file) continue;
    // The Hercules screen is 1.125 times as wide; widths stay multiples of 16.
    width = hercules ? entry.width * 9 / 8 / 16 * 16 : entry.width;
    height = entry.height;
  }
}

std::vector<uint8_t> fileColours(const Arguments& args) {
  if (args.hercules) return {0, 0, 0, 255, 255, 255};
  return vgaColours(args.palette);
}

// Encodes the picture, checks that the game's decoder reads the same colour
// numbers back, and writes the file.
int writePictureFile(const std::string& out, const IndexedImage& image, const Arguments& args) {
  const std::string name = std::filesystem::path(out).filename().string();
  const std::vector<uint8_t> file = encodeIlbm(image, args.hercules ? 1 : 4, fileColours(args));
  IndexedImage decoded;
  const std::string error =
      decodePictureFile(file, isFullPicture(name), args.hercules ? 3 : 1, decoded);
  if (!error.empty() || decoded.pixels != image.pixels) {
    std::cerr << "talvek-art: " << name << " does not read back through the game's decoder: "
              << (error.empty() ? "other pixels" : error) << '\n';
    return 1;
  }
  std::ofstream output(out, std::ios::binary);
  output.write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
  output.close();
  if (!output) {
    std::cerr << "talvek-art: cannot write " << out << '\n';
    std::error_code removeError;
    if (std::filesystem::is_regular_file(out, removeError))
      std::filesystem::remove(out, removeError);
    return 1;
  }
  return 0;
}

int convert(const Arguments& args) {
  if (args.positional.size() != 2 || args.hercules == (args.palette >= 0)) return usage();
  const std::string& in = args.positional[0];
  const std::string& out = args.positional[1];
  RgbaImage source;
  std::string error;
  if (!readPng(in, source, error)) {
    std::cerr << "talvek-art: cannot read " << in << ": " << error << '\n';
    return 1;
  }
  const std::string name = std::filesystem::path(out).filename().string();
  int width = 0, height = 0;
  expectedSize(name, args.hercules, width, height);
  if (source.width != width || source.height != height) {
    std::cerr << "talvek-art: " << in << " is " << source.width << " x " << source.height << ", "
              << name << " must be " << width << " x " << height << '\n';
    return 1;
  }
  const IndexedImage image =
      args.hercules ? ditherToMonochrome(source) : ditherToPalette(source, fileColours(args));
  return writePictureFile(out, image, args);
}

// A stand-in for a picture whose source is not drawn yet, so that the game
// directory is complete: a frame and a cross in colour 15 (white on the
// Hercules screen) on black.
int placeholder(const Arguments& args) {
  if (args.positional.size() != 1 || args.hercules == (args.palette >= 0)) return usage();
  const std::string& out = args.positional[0];
  const std::string name = std::filesystem::path(out).filename().string();
  IndexedImage image;
  expectedSize(name, args.hercules, image.width, image.height);
  if (image.width == 0) {
    std::cerr << "talvek-art: " << name << " is no picture file of the game\n";
    return 1;
  }
  const uint8_t ink = args.hercules ? 1 : 15;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool frame = x < 2 || y < 2 || x >= image.width - 2 || y >= image.height - 2;
      const int diagonal = x * image.height / image.width;
      const bool cross =
          std::abs(diagonal - y) < 1 || std::abs(image.height - 1 - diagonal - y) < 1;
      image.pixels.push_back(frame || cross ? ink : 0);
    }
  }
  return writePictureFile(out, image, args);
}

int show(const Arguments& args) {
  if (args.positional.size() != 2) return usage();
  const std::string& in = args.positional[0];
  std::vector<uint8_t> file;
  std::string error = readPictureFile(in, file);
  IlbmHeader header;
  if (error.empty()) error = readIlbmHeader(file, header);
  const int mode = header.planes == 1 ? 3 : 1;
  IndexedImage image;
  if (error.empty()) error = decodePictureFile(file, isFullPicture(in), mode, image);
  const std::vector<uint8_t> colours =
      args.palette >= 0 ? vgaColours(args.palette) : ilbmColourMap(file);
  if (error.empty() && colours.empty()) error = "no colour map (CMAP); give --palette";
  if (!error.empty()) {
    std::cerr << "talvek-art: " << in << ": " << error << '\n';
    return 1;
  }
  if (!writePng(args.positional[1], colourImage(image, colours), error)) {
    std::cerr << "talvek-art: cannot write " << args.positional[1] << ": " << error << '\n';
    return 1;
  }
  return 0;
}

int sheet(const Arguments& args) {
  if (args.positional.size() != 1) return usage();
  std::error_code error;
  if (!std::filesystem::is_directory(args.gameDir, error)) {
    std::cerr << "talvek-art: no game directory " << args.gameDir << " (give --game DIR)\n";
    return 1;
  }
  const std::vector<PictureListing> list = readPictureList(args.listPath);
  if (list.empty()) return 1;
  std::string writeError;
  if (!writeContactSheet(args.gameDir, args.listPath, list, args.positional[0], writeError)) {
    std::cerr << "talvek-art: cannot write " << args.positional[0] << ": " << writeError << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

RgbImage colourImage(const IndexedImage& image, const std::vector<uint8_t>& colours) {
  RgbImage out{image.width, image.height, std::vector<uint8_t>(image.pixels.size() * 3, 0)};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const size_t c = 3 * static_cast<size_t>(image.pixels[i]);
    if (c + 2 >= colours.size()) continue;
    for (size_t k = 0; k < 3; ++k) out.rgb[3 * i + k] = colours[c + k];
  }
  return out;
}

int main(int argc, char** argv) {
  Arguments args;
  if (argc < 2 || !parseArguments(argc, argv, args)) return usage();
  const std::string command = argv[1];
  if (command == "convert") return convert(args);
  if (command == "placeholder") return placeholder(args);
  if (command == "show") return show(args);
  if (command == "sheet") return sheet(args);
  return usage();
}
