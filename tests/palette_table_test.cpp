// The palette table: the rows the game relies on, and the frame colours that
// every screen over the background picture has to keep.
#include "ui/palette_table.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Row = std::array<uint8_t, 48>;

Row vgaHalf(int k) {
  Row row{};
  for (int i = 0; i < 48; ++i) row[static_cast<size_t>(i)] = paletteTable[k][i];
  return row;
}

Row egaHalf(int k) {
  Row row{};
  for (int i = 0; i < 48; ++i) row[static_cast<size_t>(i)] = paletteTable[k][48 + i];
  return row;
}

bool sameColour(int a, int b, int colour) {
  for (int half : {0, 48})
    for (int c = 0; c < 3; ++c)
      if (paletteTable[a][half + 3 * colour + c] != paletteTable[b][half + 3 * colour + c])
        return false;
  return true;
}

}  // namespace

TEST(PaletteTable, FixedRowsHoldTheirColours) {
  const Row background = {0,  0,  0,  27, 52, 27, 27, 39, 27, 27, 27, 14, 14, 14, 14, 27,
                          27, 27, 52, 39, 27, 77, 52, 39, 14, 27, 64, 14, 27, 52, 89, 77,
                          64, 77, 64, 52, 64, 14, 14, 52, 14, 14, 64, 52, 14, 89, 64, 14};
  const Row endPictures = {95, 95, 95, 0,  0,  0,  33, 64, 64, 33, 33, 64, 0,  33, 64, 0,
                           33, 33, 0,  33, 64, 33, 64, 95, 95, 64, 64, 95, 33, 33, 64, 0,
                           0,  64, 33, 33, 33, 33, 33, 64, 64, 64, 0,  33, 0,  0,  0,  64};
  EXPECT_EQ(vgaHalf(8), background);
  EXPECT_EQ(egaHalf(8), background);
  EXPECT_EQ(vgaHalf(0), endPictures);
  EXPECT_EQ(egaHalf(0), endPictures);
  EXPECT_EQ(vgaHalf(4), Row{});
  EXPECT_EQ(egaHalf(4), Row{});
}

// The background frame stays on screen while the screens set their own
// palettes; only the title, certificate, end and black palettes replace it.
TEST(PaletteTable, FrameColoursAreTheSameUnderEveryScreenPalette) {
  for (int k = 0; k < paletteCount; ++k) {
    if (k == 0 || k == 1 || k == 2 || k == 4 || k == 10) continue;
    for (int colour : {0, 1, 2, 3, 14, 15})
      EXPECT_TRUE(sameColour(k, 8, colour)) << "palette " << k << " colour " << colour;
  }
}

// The underworld picture stays around the sabotage screens under palette 16.
TEST(PaletteTable, UnderworldColoursAreKeptBySabotagePalette) {
  for (int colour : {0, 1, 2, 3, 4, 5, 8, 9, 14, 15})
    EXPECT_TRUE(sameColour(16, 8, colour)) << "colour " << colour;
}

// The estate and the player pictures appear under both palettes.
TEST(PaletteTable, MainMenuAndRegionPalettesAgree) {
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_TRUE(sameColour(5, 30, colour)) << "colour " << colour;
}
