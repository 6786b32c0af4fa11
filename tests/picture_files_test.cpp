// The picture decoder, the picture cache and the palettes, on small files
// built here; and the files of the art pipeline against netpbm.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/graphics.h"
#include "state/game_state.h"
#include "support/test_pictures.h"
#include "ui/picture_decoder.h"
#include "ui/picture_tables.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"

namespace fs = std::filesystem;
using test_pictures::Bytes;
using test_pictures::ilbm;
using test_pictures::repeat;
using test_pictures::writeFile;

namespace {

// Builds the result in a vector of its own, so a caller may pass the very variable it assigns to,
// as the loops below do to grow a body row by row.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A file that cannot be opened gives an empty vector and no error, so callers have to notice it
// themselves, through the decoder's error text or a check for emptiness.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps test programs running side by side apart. Within one process the same name
// gives the same directory, and a second call empties it, so tests that need theirs at the same
// time must pass different names.
fs::path makeTempDir(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("talvek-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Waits for the shell command to end; only exit status 0 counts as success. The string goes to the
// shell as it is, which is why callers put paths in single quotes.
bool runCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

struct LayoutCase {
  const char* name;
  int mode;
  Bytes file;
  Bytes expected;  // the start of the buffer
};

// The buffer starts with width - 1 and height - 1 as little-endian 16-bit numbers, so width 16 and
// height 1 give 15, 0, 0, 0. The file stores the rows of planes 0 to 3 in that order, the buffer
// plane 3 first: in the first case the literal packet 0x01, 0x01, 0x02 (two bytes follow the
// count) is plane 0 and ends up last.
TEST(PictureDecoder, LaysPacketsOutInThePutimageLayout) {
  const LayoutCase cases[] = {
      {"file plane 0 goes last, width 16",
       1,
       ilbm(16, 1, 4,
            join({{0x01, 0x01, 0x02}, repeat(2, 0x11), {0x01, 0x21, 0x22}, repeat(2, 0x31)})),
       {15, 0, 0, 0, 0x31, 0x31, 0x21, 0x22, 0x11, 0x11, 0x01, 0x02}},
      {"packets that end a row exactly, width 32",
       1,
       ilbm(32, 2, 4,
            join({repeat(4, 0xA0),
                  {0x00, 0xA1},
                  repeat(3, 0xA2),
                  {0x03, 1, 2, 3, 4},
                  repeat(4, 0xA3),
                  repeat(4, 0xB0),
                  repeat(4, 0xB1),
                  repeat(4, 0xB2),
                  {0x03, 5, 6, 7, 8}})),
       {31,   0,    1,    0,    0xA3, 0xA3, 0xA3, 0xA3, 1,    2,    3,    4,
        0xA1, 0xA2, 0xA2, 0xA2, 0xA0, 0xA0, 0xA0, 0xA0, 5,    6,    7,    8,
        0xB2, 0xB2, 0xB2, 0xB2, 0xB1, 0xB1, 0xB1, 0xB1, 0xB0, 0xB0, 0xB0, 0xB0}},
      {"Hercules rows one after the other",
       3,
       ilbm(16, 2, 1, join({{0x01, 0xC1, 0xC2}, repeat(2, 0xC3)})),
       {15, 0, 1, 0, 0xC1, 0xC2, 0xC3, 0xC3}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The 0xEE filler makes bytes the decoder did not touch recognisable. The largest case needs 4
    // + 2 * 4 * 4 = 36 bytes, so each case leaves a tail to check.
    Bytes buffer(64, 0xEE);
    EXPECT_EQ(decodeCachedPicture(c.file, c.mode, buffer), "");
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(c.expected.size())),
              c.expected);
    // Cache buffers are larger than most pictures need, so decoding must stop at the picture's own
    // size: after the first case the 52 bytes behind its 12 still hold the filler.
    EXPECT_EQ(Bytes(buffer.begin() + static_cast<long>(c.expected.size()), buffer.end()),
              Bytes(64 - c.expected.size(), 0xEE));
  }
}

// One byte sent to video memory: where, into which planes (one bit each) and what. The defaulted
// comparison lets whole vectors of writes be compared with EXPECT_EQ.
struct VideoWrite {
  uint32_t offset;
  uint8_t mask;
  uint8_t value;
  bool operator==(const VideoWrite&) const = default;
};

// The first write of each plane row of a full picture.
std::vector<VideoWrite> rowStarts(const Bytes& file, int mode, int rowBytes, std::string& error) {
  // Each callback may carry several bytes for consecutive offsets. Flattening them to single
  // writes makes the result independent of how the decoder groups its calls.
  std::vector<VideoWrite> writes;
  error = decodeFullPicture(
      file, mode, [&](uint32_t offset, uint8_t mask, const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i)
          writes.push_back({offset + static_cast<uint32_t>(i), mask, bytes[i]});
      });
  std::vector<VideoWrite> starts;
  // Picking by position relies on each plane row being written completely and in order. One byte
  // too few or too many would shift the later starts and so fail the comparison in the test.
  for (size_t i = 0; i < writes.size(); i += static_cast<size_t>(rowBytes))
    starts.push_back(writes[i]);
  return starts;
}

// The value in each row is its number in the file, so an expected entry shows which file row
// landed where. In colour, a screen row is 80 bytes and plane p has mask 1 << p: file row 6 is
// plane 2 of screen row 1, hence {80, 4, 6}. In Hercules, screen row y starts at (y % 4) * 8192 +
// (y / 4) * 90, so row 4 returns to the first bank at 90.
TEST(PictureDecoder, WalksFullPicturesThroughPlanesAndBanks) {
  Bytes colourBody;
  for (uint8_t row = 0; row < 8; ++row) colourBody = join({colourBody, repeat(80, row)});
  std::string error;
  const std::vector<VideoWrite> colour = rowStarts(ilbm(640, 2, 4, colourBody), 1, 80, error);
  EXPECT_EQ(error, "");
  const std::vector<VideoWrite> colourExpected = {{0, 1, 0},  {0, 2, 1},  {0, 4, 2},  {0, 8, 3},
                                                  {80, 1, 4}, {80, 2, 5}, {80, 4, 6}, {80, 8, 7}};
  EXPECT_EQ(colour, colourExpected);

  Bytes herculesBody;
  for (uint8_t row = 0; row < 5; ++row) herculesBody = join({herculesBody, repeat(90, row)});
  const std::vector<VideoWrite> hercules = rowStarts(ilbm(720, 5, 1, herculesBody), 3, 90, error);
  EXPECT_EQ(error, "");
  const std::vector<VideoWrite> herculesExpected = {
      {0, 1, 0}, {8192, 1, 1}, {16384, 1, 2}, {24576, 1, 3}, {90, 1, 4}};
  EXPECT_EQ(hercules, herculesExpected);
}

// The message is only a part of the expected error text. A case with full set goes through
// decodeFullPicture, which takes no buffer, so its bufferSize is unused.
struct DamageCase {
  const char* name;
  Bytes file;
  size_t bufferSize;
  bool full;
  const char* message;
};

TEST(PictureDecoder, RefusesDamagedFilesWithoutWritingOutsideTheBuffer) {
  // A sound picture of two rows, each of four plane rows of two bytes, from which several cases
  // are cut. The BODY chunk begins at byte 40, after the 20 bytes of header data at 20 to 39: a
  // cut at 22 falls inside that data, one at 19 inside the chunk length before it.
  const Bytes good = ilbm(16, 2, 4,
                          join({repeat(2, 1), repeat(2, 2), repeat(2, 3), repeat(2, 4),
                                repeat(2, 5), repeat(2, 6), repeat(2, 7), repeat(2, 8)}));
  Bytes noBody = good;
  noBody[43] = 'X';  // "BODY" becomes "BODX"
  // Sizes sit just past their limits where possible. A 576 x 144 picture needs 4 + 144 * 4 * 72 =
  // 41476 bytes, one more than the buffer offered, and 656 is the next multiple of 16 above the
  // screen width of 640.
  const DamageCase cases[] = {
      {"truncated pixel data", Bytes(good.begin(), good.end() - 3), 64, false, "truncated"},
      {"truncated header", Bytes(good.begin(), good.begin() + 22), 64, false, "truncated"},
      {"no header chunk length", Bytes(good.begin(), good.begin() + 19), 64, false, "not an ILBM"},
      {"no DY", noBody, 64, false, "no pixel data"},
      {"larger than the buffer", ilbm(576, 144, 4, {}), 41475, false, "cache buffer"},
      {"wider than the screen", ilbm(656, 1, 4, {}), 100000, false, "larger than the screen"},
      {"width not a multiple of 16", ilbm(24, 1, 4, {}), 64, false, "multiple of 16"},
      {"packet past the row", ilbm(16, 1, 4, {0x02, 1, 2, 3}), 64, false, "runs past"},
      {"more rows than the height", join({good, repeat(2, 9)}), 64, false, "runs on"},
      {"one plane for EGA/VGA", ilbm(16, 1, 1, repeat(2, 1)), 64, false, "planes"},
      {"full picture packet past the row", ilbm(640, 1, 4, join({repeat(79, 0), repeat(2, 0)})), 0,
       true, "runs past"},
      {"full picture narrower than the screen", ilbm(320, 350, 4, {}), 0, true, "does not fit"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.full) {
      int writes = 0;
      const std::string error =
          decodeFullPicture(c.file, 1, [&](uint32_t, uint8_t, const uint8_t*, size_t count) {
            writes += static_cast<int>(count);
          });
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
      // The overlong case has 79 good bytes and then a run of two where only one fits. The good
      // ones may have been written before the error is found, but nothing of the run may follow
      // them.
      EXPECT_LE(writes, 79);
    } else {
      Bytes buffer(c.bufferSize, 0xEE);
      const std::string error = decodeCachedPicture(c.file, 1, buffer);
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
      EXPECT_EQ(buffer.size(), c.bufferSize);
    }
  }
}

// IFF chunks of odd length are followed by a pad byte. Read as ByteRun1, the lone 0 would start a
// literal packet whose byte is missing, yet it must not count as damage once all rows are
// complete, unlike the whole extra packet in the case above.
TEST(PictureDecoder, AcceptsThePadByteOfAnOddBody) {
  Bytes buffer(64, 0);
  EXPECT_EQ(decodeCachedPicture(ilbm(16, 1, 1, join({repeat(2, 7), {0}})), 3, buffer), "");
}

// Components run from 0 to 100. For VGA they scale to 0 to 63 and are cut off, not rounded: 50 *
// 63 / 100 = 31.5 gives 31. For EGA they fall into four levels, and the pairs test both sides of
// each boundary.
TEST(Palettes, ConvertComponentsForVgaAndEga) {
  EXPECT_EQ(vgaComponent(100), 63);
  EXPECT_EQ(vgaComponent(50), 31);
  EXPECT_EQ(vgaComponent(0), 0);
  const std::pair<uint8_t, uint8_t> levels[] = {{0, 0},  {25, 0}, {26, 1}, {51, 1},
                                                {52, 2}, {76, 2}, {77, 3}, {100, 3}};
  for (const auto& [value, level] : levels) EXPECT_EQ(egaLevel(value), level) << int(value);
  // The upper bit of a level goes to the strong colour bits (red 4, green 2, blue 1), the lower
  // bit to the weak ones (32, 16, 8). Red 100 is level 3, 4 + 32; green 50 is level 1, 16;
  // together 52. Blue 60 is level 2, only the strong bit, 1.
  EXPECT_EQ(egaRegister(100, 50, 0), 52);
  EXPECT_EQ(egaRegister(100, 100, 100), 63);
  EXPECT_EQ(egaRegister(0, 0, 60), 1);
}

// The cache, the settings and the picture directory are globals that outlive a test, so SetUp puts
// them in a known state and TearDown restores the defaults for whatever runs next in the program.
class PictureCache : public ::testing::Test {
 protected:
  fs::path root = makeTempDir("cache");
  void SetUp() override {
    run = RunValues{};
    ui = ScreenState{};
    // With this at 0, showPicture still loads files and fills slots, which lets the cache tests
    // run without initgraph. It does not hold back showFullPicture, whose pixels are read from the
    // screen further down.
    drawPictures = 0;
    fs::create_directories(root / "EGAVGA");
    // Only the pictures the tests load successfully have files. B15.BBM and L1.LBM are left out on
    // purpose, because other tests expect the program to end when it looks for them.
    for (const char* file : {"B20.BBM", "B21.BBM", "B22.BBM", "B23.BBM"}) {
      writeFile(root / "EGAVGA" / file,
                ilbm(16, 1, 4, join({repeat(2, 1), repeat(2, 2), repeat(2, 3), repeat(2, 4)})));
    }
    // This also drops full pictures decoded under an earlier directory, so none is carried over
    // from one test to the next.
    setPictureRoot(root.string());
  }
  void TearDown() override {
    fs::remove_all(root);
    pictureCache.clear();
    drawPictures = 1;
    run = RunValues{};
    ui = ScreenState{};
  }
  std::vector<int> pictures() const {
    std::vector<int> out;
    for (const PictureSlot& slot : pictureCache) out.push_back(slot.picture);
    return out;
  }
  std::vector<int> ages() const {
    std::vector<int> out;
    for (const PictureSlot& slot : pictureCache) out.push_back(slot.age);
    return out;
  }
};

// imagesize takes inclusive corners, so 576 and 144 reserve 577 x 145 pixels, a little more than a
// 576 x 144 picture needs. The graphics mode has to be set before createPictureCache, which sizes
// the buffers by it: Hercules needs 576 * 9 / 8 = 648 columns. A request for 40 slots yields 31.
TEST_F(PictureCache, NewSlotsAreEmptyAndSizedForTheWidestPicture) {
  createPictureCache(3);
  EXPECT_EQ(pictures(), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(ages(), (std::vector<int>{999, 999, 999}));
  EXPECT_EQ(pictureCache[2].buffer.size(), imagesize(0, 0, 576, 144));
  ui.graphicsMode = herculesMode;
  createPictureCache(40);
  EXPECT_EQ(pictureCache.size(), 31u);
  EXPECT_EQ(pictureCache[0].buffer.size(), imagesize(0, 0, 648, 144));
}

// An age counts the loads since the slot's own load, not the showings, so a picture shown often is
// replaced as early as one shown once.
TEST_F(PictureCache, FillsInSlotOrderAndReplacesThePictureLoadedFirst) {
  createPictureCache(3);
  showPicture(0, 0, 5);
  showPicture(0, 0, 7);
  showPicture(0, 0, 9);
  EXPECT_EQ(pictures(), (std::vector<int>{5, 7, 9}));
  EXPECT_EQ(ages(), (std::vector<int>{2, 1, 0}));
  // A cached picture reads no file (this one is gone) and changes no age.
  fs::remove(root / "EGAVGA" / "B21.BBM");
  showPicture(0, 0, 7);
  EXPECT_EQ(ages(), (std::vector<int>{2, 1, 0}));
  // The cache is full with ages 2, 1, 0, so slot 0 is the oldest: picture 10 takes it with age 0,
  // and the other two grow older by one, to 2 and 1. Showing picture 7 just before did not protect
  // it; it is now next to go.
  showPicture(0, 0, 10);
  EXPECT_EQ(pictures(), (std::vector<int>{10, 7, 9}));
  EXPECT_EQ(ages(), (std::vector<int>{0, 2, 1}));
}

// Unlike drawPictures, this setting stops showPicture before it touches the cache, so both slots
// stay empty.
TEST_F(PictureCache, LoadsNothingWithPicturesSwitchedOff) {
  createPictureCache(2);
  ui.picturesOn = 0;
  showPicture(0, 0, 5);
  EXPECT_EQ(pictures(), (std::vector<int>{-1, -1}));
}

// EXPECT_EXIT runs its statement in a child process and matches the text against what that writes
// to stderr. The cache of this process therefore stays empty, and the second call looks for the
// file afresh. The damaged file promises two rows of four planes but holds a single plane row.
TEST_F(PictureCache, EndsTheProgramNamingAMissingOrDamagedFile) {
  createPictureCache(1);
  EXPECT_EXIT(showPicture(0, 0, 0), ::testing::ExitedWithCode(1), "EGAVGA/B15.BBM: missing");
  writeFile(root / "EGAVGA" / "B15.BBM", ilbm(16, 2, 4, repeat(2, 0)));
  EXPECT_EXIT(showPicture(0, 0, 0), ::testing::ExitedWithCode(1), "EGAVGA/B15.BBM: truncated");
}

// A full picture of `rows` rows of one colour.
Bytes fullPictureOf(int rows, int colour) {
  // A plane row is filled with 0xFF where the colour has that plane's bit: colour 5 (binary 0101)
  // fills planes 0 and 2 and leaves 1 and 3 at 0.
  Bytes body;
  for (int row = 0; row < rows; ++row)
    for (int plane = 0; plane < 4; ++plane)
      body = join({body, repeat(80, (colour >> plane & 1) != 0 ? 0xFF : 0)});
  return ilbm(640, rows, 4, body);
}

// A full picture is read and decoded at its first showing: a missing or a
// damaged file ends the program there. Shown again, it covers what was drawn
// since from what that decoding gave, without reading its file again (which
// may have changed or gone); a new picture directory reads it anew.
TEST_F(PictureCache, FullPicturesAreDecodedOnceAtTheirFirstShowing) {
  initgraph(driverVga);
  const fs::path file = root / "EGAVGA" / pictureFileName(fullPictureTable[0].file);
  // Takes one pixel from each of the top four rows, at columns 0, 200, 400 and 600, so that a
  // picture drawn only at its left edge would not pass.
  const auto rowColours = [] {
    std::vector<int> colours;
    for (int y = 0; y < 4; ++y) colours.push_back(getpixel(y * 200, y));
    return colours;
  };
  EXPECT_EXIT(showFullPicture(0), ::testing::ExitedWithCode(1), "EGAVGA/L1.LBM: missing");
  const Bytes good = fullPictureOf(2, 5);
  writeFile(file, Bytes(good.begin(), good.end() - 3));
  EXPECT_EXIT(showFullPicture(0), ::testing::ExitedWithCode(1), "EGAVGA/L1.LBM: truncated");
  // Colour 2 marks what the picture does not cover. The good file has only two rows, so rows 2 and
  // 3 must keep the bar's colour.
  setfillstyle(solidFill, 2);
  writeFile(file, good);
  for (int shown = 1; shown <= 2; ++shown) {
    // Without repainting, the pixels of the previous showing would still be there and the check
    // would pass even if nothing were drawn.
    bar(0, 0, 639, 349);
    showFullPicture(0);
    EXPECT_EQ(rowColours(), (std::vector<int>{5, 5, 2, 2})) << "shown " << shown << " times";
    // From here on the file holds three rows of colour 12. If the second showing read it again,
    // the result would be 12, 12, 12, 2 instead of 5, 5, 2, 2.
    writeFile(file, fullPictureOf(3, 12));
  }
  fs::remove(file);
  bar(0, 0, 639, 349);
  showFullPicture(0);
  EXPECT_EQ(rowColours(), (std::vector<int>{5, 5, 2, 2})) << "the file gone";
  // Each graphics mode decodes its own; another directory is read anew.
  ui.graphicsMode = egaMode;
  EXPECT_EXIT(showFullPicture(0), ::testing::ExitedWithCode(1), "EGAVGA/L1.LBM: missing");
  ui.graphicsMode = vgaMode;
  writeFile(file, fullPictureOf(3, 9));
  // The path is the same as before: the call itself discards the decoded pictures, whether or not
  // the directory differs. Without it the old colour 5 would appear, not the three rows of colour
  // 9.
  setPictureRoot(root.string());
  showFullPicture(0);
  EXPECT_EQ(rowColours(), (std::vector<int>{9, 9, 9, 2}));
}

TEST(PictureTables, NamesWithABlankMapToFilesWithout) {
  EXPECT_EQ(pictureFileName(pictureTable[20].file), "B9.BBM");
  EXPECT_EQ(pictureFileName(pictureTable[29].file), "B13.BBM");
  EXPECT_EQ(pictureFileName(pictureTable[44].file), "");
  EXPECT_EQ(pictureFileName(fullPictureTable[3].file), "");
}

// art/pictures.txt gives the build the sizes to rasterise at: every picture
// file once, at the size of the picture table.
TEST(PictureTables, ArtListHasEveryPictureFileAtItsSize) {
  std::ifstream in(std::string(TALVEK_SOURCE_DIR) + "/art/pictures.txt");
  std::map<std::string, std::pair<int, int>> listed;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string file;
    int palette = 0, x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(fields >> file >> palette >> x >> y >> w >> h) << line;
    EXPECT_TRUE(palette >= 0 && palette < 36 && palette != 4) << line;
    // emplace keeps the first entry and reports false for a repeated name, which makes a file
    // listed twice fail here with its name.
    EXPECT_TRUE(listed.emplace(file, std::pair{w, h}).second) << "twice: " << file;
  }
  std::map<std::string, std::pair<int, int>> expected;
  // Plain assignment accepts several table entries for one file, while entries for which
  // pictureFileName gives no name are left out. Comparing the two maps then finds missing files,
  // surplus files and wrong sizes alike.
  for (const PictureEntry& entry : pictureTable) {
    if (!pictureFileName(entry.file).empty()) {
      expected[pictureFileName(entry.file)] = {entry.width, entry.height};
    }
  }
  for (const FullPictureEntry& entry : fullPictureTable) {
    if (!pictureFileName(entry.file).empty()) expected[pictureFileName(entry.file)] = {640, 350};
  }
  EXPECT_EQ(listed, expected);
}

// --- Interoperation with netpbm ---

struct Rgb {
  int width = 0;
  int height = 0;
  Bytes rgb;
};

// Reads only binary PPM with 8-bit samples. A missing, short or different file gives an image of
// size 0 x 0, which the callers' comparisons turn into a failure.
Rgb readPpm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Rgb image;
  int maxValue = 0;
  in >> magic >> image.width >> image.height >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
  // general could swallow pixel bytes that happen to have such a value.
  in.get();
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()),
          static_cast<std::streamsize>(image.rgb.size()));
  if (magic != "P6" || maxValue != 255 || !in) return {};
  return image;
}

// The colour numbers our decoder gives for a picture file.
std::string decodeFile(const Bytes& file, bool full, int mode, IndexedImage& image) {
  if (full) return fullPicturePixels(file, mode, image);
  // Room for the 4-byte size and 350 rows of four planes at 90 bytes, 126004 bytes in all, which
  // covers the larger extent of both screen modes. The image is filled in even when decoding
  // failed, so callers must check the error first.
  Bytes buffer(4 + 350 * 4 * 90);
  const std::string error = decodeCachedPicture(file, mode, buffer);
  image = cachedPicturePixels(buffer, mode);
  return error;
}

// With show, also the PNG that talvek-art show renders from the file's colour
// map.
void expectIlbmtoppmAgrees(const fs::path& path, const fs::path& scratch, bool show) {
  // The number of planes decides the mode and the extension .LBM the full-picture decoder. A
  // failed ASSERT leaves only this function, so the caller's loop goes on with the next file.
  SCOPED_TRACE(path.string());
  const Bytes file = readFile(path);
  IlbmHeader header;
  ASSERT_EQ(readIlbmHeader(file, header), "");
  const int mode = header.planes == 1 ? 3 : 1;
  IndexedImage image;
  ASSERT_EQ(decodeFile(file, path.extension() == ".LBM", mode, image), "");
  const Bytes colours = ilbmColourMap(file);
  const fs::path ppm = scratch / "netpbm.ppm";
  ASSERT_TRUE(runCommand("ilbmtoppm -quiet '" + path.string() + "' > '" + ppm.string() + "'"));
  const Rgb theirs = readPpm(ppm);
  ASSERT_EQ(theirs.width, image.width);
  ASSERT_EQ(theirs.height, image.height);
  Bytes ours;
  // ilbmtoppm gives colours, not colour numbers, so ours are looked up in the file's own colour
  // map: number 5 takes bytes 15 to 17. The check comes first because a map too short for the
  // number would be read past its end.
  for (uint8_t index : image.pixels) {
    ASSERT_LT(3u * index + 2, colours.size());
    ours.insert(ours.end(), colours.begin() + 3 * index, colours.begin() + 3 * index + 3);
  }
  EXPECT_TRUE(ours == theirs.rgb);
  if (!show) return;
  const fs::path png = scratch / "show.png";
  const fs::path shown = scratch / "show.ppm";
  ASSERT_TRUE(runCommand(std::string(TALVEK_BUILD_DIR) + "/talvek-art show '" + path.string() +
                         "' '" + png.string() + "' && pngtopnm '" + png.string() + "' > '" +
                         shown.string() + "'"));
  EXPECT_TRUE(readPpm(shown).rgb == theirs.rgb);
}

const char* testSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<defs><linearGradient id='g'><stop offset='0' stop-color='#204080'/>"
    "<stop offset='1' stop-color='#e0c040'/></linearGradient></defs>"
    "<rect width='100' height='100' fill='url(#g)'/>"
    "<circle cx='50' cy='50' r='30' fill='#a02020' stroke='#000' stroke-width='3'/></svg>";

// Files the pipeline writes (test pictures made here, and whatever the build
// made from art/) read the same through ilbmtoppm as through our decoder.
TEST(ArtPipeline, FilesAreReadByIlbmtoppmWithTheSamePixels) {
  const fs::path dir = makeTempDir("art");
  std::ofstream(dir / "test.svg") << testSvg;
  const std::string tool = std::string(TALVEK_BUILD_DIR) + "/talvek-art";
  struct Made {
    const char* file;
    bool hercules;
    const char* options;
    int width;
    int height;
  };
  // The Hercules width is worked out from left to right in whole numbers: 112 * 9 / 8 = 126, then
  // / 16 * 16 rounds down to 112, since the decoder accepts only multiples of 16.
  const Made made[] = {{"B45.BBM", false, "--palette 9", 112, 72},
                       {"B45.BBM", true, "--hercules", 112 * 9 / 8 / 16 * 16, 72},
                       {"L1.LBM", false, "--palette 8", 640, 350},
                       {"L1.LBM", true, "--hercules", 720, 348}};
  std::vector<std::pair<fs::path, bool>> files;
  for (const Made& m : made) {
    const fs::path out = dir / (m.hercules ? "HERCULES" : "EGAVGA") / m.file;
    fs::create_directories(out.parent_path());
    const std::string png = (dir / "raster.png").string();
    ASSERT_TRUE(runCommand("rsvg-convert -w " + std::to_string(m.width) + " -h " +
                           std::to_string(m.height) + " -o '" + png + "' '" +
                           (dir / "test.svg").string() + "'"));
    ASSERT_TRUE(
        runCommand(tool + " convert " + m.options + " '" + png + "' '" + out.string() + "'"));
    files.emplace_back(out, true);
  }
  // Files left by the build are added only where their directory exists, so the test also runs
  // before any pictures were built. They skip the talvek-art show comparison.
  for (const char* sub : {"EGAVGA", "HERCULES"}) {
    const fs::path built = fs::path(TALVEK_BUILD_DIR) / "TALVEK" / sub;
    if (!fs::is_directory(built)) continue;
    for (const auto& entry : fs::directory_iterator(built)) files.emplace_back(entry.path(), false);
  }
  for (const auto& [file, show] : files) expectIlbmtoppmAgrees(file, dir, show);
  fs::remove_all(dir);
}

struct NetpbmCase {
  const char* name;
  int mode;
  int width;
  int height;
  int colours;
};

// Pictures written by ppmtoilbm with ByteRun1 and a fixed colour map decode
// to the colour numbers they were made from.
TEST(ArtPipeline, ReadsPicturesWrittenByPpmtoilbm) {
  const fs::path dir = makeTempDir("ppmtoilbm");
  const NetpbmCase cases[] = {{"EGA/VGA picture", 1, 48, 6, 16},
                              {"Hercules picture", 3, 32, 5, 2},
                              {"EGA/VGA full picture", 1, 640, 350, 16},
                              {"Hercules full picture", 3, 720, 348, 2}};
  for (const NetpbmCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream map, picture;
    // The colour map is itself a picture, one row with one pixel per colour. Its colours all
    // differ and stay in range (number 15 is 240, 15, 120), and the picture uses exactly these, so
    // ppmtoilbm can assign each pixel its number from the map without approximating.
    map << "P3\n" << c.colours << " 1\n255\n";
    for (int i = 0; i < c.colours; ++i)
      map << i * 16 << ' ' << 255 - i * 16 << ' ' << i * 8 << '\n';
    IndexedImage source{c.width, c.height, {}};
    picture << "P3\n" << c.width << ' ' << c.height << "\n255\n";
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // Long runs, short runs and noise, so that both packet kinds occur.
        const int index = (x < c.width / 2 ? x / 8 + y : (x * 7 + y * 3) % 5 * 3) % c.colours;
        // The same index goes into the expected pixels and, as its colour, into the PPM, both row
        // by row from the left. That shared order is what makes the final comparison of pixels
        // valid.
        source.pixels.push_back(static_cast<uint8_t>(index));
        picture << index * 16 << ' ' << 255 - index * 16 << ' ' << index * 8 << '\n';
      }
    }
    std::ofstream(dir / "map.ppm") << map.str();
    std::ofstream(dir / "in.ppm") << picture.str();
    const fs::path out = dir / "out.ilbm";
    ASSERT_TRUE(runCommand("ppmtoilbm -quiet -compress -map '" + (dir / "map.ppm").string() +
                           "' '" + (dir / "in.ppm").string() + "' > '" + out.string() + "'"));
    IndexedImage decoded;
    ASSERT_EQ(decodeFile(readFile(out), c.width >= 640, c.mode, decoded), "");
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_TRUE(decoded.pixels == source.pixels);
  }
  fs::remove_all(dir);
}

}  // namespace

namespace {

// The full picture `file` of the build, decoded in the graphics mode.
IndexedImage builtFullPicture(const char* sub, const char* file, int mode) {
  // An ASSERT cannot be used in a function that returns a value, so a failure is only recorded
  // here and the image is returned anyway. The caller must check its size before indexing into it.
  IndexedImage image;
  const fs::path path = fs::path(TALVEK_BUILD_DIR) / "TALVEK" / sub / file;
  EXPECT_EQ(fullPicturePixels(readFile(path), mode, image), "") << path;
  return image;
}

}  // namespace

// Every way into the underworld clears the work area at once, so its picture
// shows only in the band around it: the band holds the whole drawing, with
// most of the picture's colours, and nothing is drawn where the work area
// covers it.
TEST(ArtPipeline, UnderworldIsDrawnInTheBandAroundTheWorkArea) {
  struct Mode {
    const char* sub;
    int mode;
    // In Hercules, 720 columns stand for 640: 30 * 9 / 8 = 33.75 and 609 * 9 / 8 = 685.125 become
    // 34 and 685. Both columns still belong to the work area.
    int left, right;  // the work area's columns: 30 and 609 through scaleX
    int bottom;
    std::size_t colours;
  };
  // The Hercules picture is the same drawing in 348 rows: the street's top
  // rows come 2 rows higher there, under the work area's last rows.
  for (const Mode& m : {Mode{"EGAVGA", 1, 30, 609, 319, 8}, Mode{"HERCULES", 3, 34, 685, 317, 2}}) {
    const IndexedImage image = builtFullPicture(m.sub, "L2.LBM", m.mode);
    ASSERT_GT(image.width, m.right) << m.sub;
    int drawnInside = 0;
    // Counts pixels by colour number, 0 included, so the 2 colours required in Hercules mean that
    // the band holds both unlit and lit pixels.
    std::map<uint8_t, int> band;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint8_t colour = image.pixels[std::size_t(y * image.width + x)];
        if (x >= m.left && x <= m.right && y >= 30 && y <= m.bottom)
          drawnInside += colour != 0;
        else
          ++band[colour];
      }
    }
    EXPECT_EQ(drawnInside, 0) << m.sub << ": pixels under the work area";
    EXPECT_GE(band.size(), m.colours) << m.sub;
  }
}

// The end picture of the score limit is shown when a player with the
// highest title passes it and when a computer competitor reaches it, to a
// player who lost as well: its texts name no winner and no score.
TEST(ArtPipeline, ScoreLimitPictureNamesNoWinner) {
  const Bytes bytes = readFile(fs::path(TALVEK_SOURCE_DIR) / "art" / "L6.svg");
  const std::string svg(bytes.begin(), bytes.end());
  ASSERT_FALSE(svg.empty());
  std::string texts;
  // Collects what stands between the end of each opening text tag and its closing tag, so
  // attributes are not searched. The line break after each piece keeps words of neighbouring texts
  // from joining into a forbidden one.
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at)) {
    const std::size_t start = svg.find('>', at) + 1;
    const std::size_t end = svg.find("</text>", start);
    texts += svg.substr(start, end - start) + "\n";
    at = end;
  }
  // Finding a word that must be there shows that texts were collected at all; otherwise the
  // searches below would pass on an empty string. Those look for parts of words, so GEWINN also
  // catches GEWINNER.
  EXPECT_NE(texts.find("ENDE"), std::string::npos) << texts;
  for (const char* word : {"SIEGER", "GEWINN", "GEWONNEN", "PUNKTE", "1000"})
    EXPECT_EQ(texts.find(word), std::string::npos) << word << " in\n" << texts;
}
