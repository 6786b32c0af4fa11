// The contact sheet: every picture under its palette, inside the background
// frame at the place its screen shows it, drawn by the game's own code, with
// its number and file name below.
#include <filesystem>
#include <iostream>

#include "art_tool.h"
#include "platform/png_writer.h"
#include "ui/picture_tables.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"

namespace {

// Six cells of 640 pixels make the sheet 3840 wide, and each row takes 350 + 12 = 362 pixels with
// its caption.
constexpr int columns = 6;
constexpr int cellWidth = 640;
constexpr int cellHeight = 350;
constexpr int captionHeight = 12;

// Searches the table in order, so the first entry wins if several share a file name; -1 means the
// file is not listed.
int pictureNumber(const std::string& file) {
  for (int n = 0; n < pictureCount; ++n) {
    if (pictureFileName(pictureTable[n].file) == file) return n;
  }
  return -1;
}

// The same search in the full-screen table. A result of 0 or more also selects the drawing routine
// in drawCell and the "full" prefix in captionOf.
int fullPictureNumber(const std::string& file) {
  for (int n = 0; n < fullPictureCount; ++n) {
    if (pictureFileName(fullPictureTable[n].file) == file) return n;
  }
  return -1;
}

// The error_code overload makes a failed lookup count as absent instead of throwing.
bool present(const std::string& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(picturePath(file), error);
}

// The screen with one picture, as the player sees it.
RgbImage drawCell(const PictureListing& entry) {
  // The screen still holds the previous cell's caption, so it is wiped first.
  cleardevice();
  const int full = fullPictureNumber(entry.file);
  // The frame goes down before the smaller picture, which would otherwise be covered by it.
  if (full < 0 && present("L1.LBM")) showFullPicture(0);
  if (present(entry.file)) {
    if (full >= 0) {
      showFullPicture(static_cast<int16_t>(full));
    } else {
      showPicture(static_cast<int16_t>(entry.x), static_cast<int16_t>(entry.y),
                  static_cast<int16_t>(pictureNumber(entry.file)));
    }
  }
  // Set after the drawing, so that the entry's own palette is in force when the screen is
  // captured.
  setPalette(static_cast<int16_t>(entry.palette));
  return shownScreen();
}

std::string captionOf(const PictureListing& entry, const std::filesystem::path& artDir) {
  const int full = fullPictureNumber(entry.file);
  std::string caption =
      full >= 0 ? "full " + std::to_string(full) : std::to_string(pictureNumber(entry.file));
  caption += " " + entry.file + "  palette " + std::to_string(entry.palette);
  // L1.LBM has the stem L1, so its source drawing would be L1.svg in artDir.
  const std::string stem = std::filesystem::path(entry.file).stem().string();
  if (!present(entry.file)) {
    caption += "  (missing)";
  } else if (std::error_code error; !std::filesystem::exists(artDir / (stem + ".svg"), error)) {
    caption += "  (placeholder)";
  }
  return caption;
}

// The caption in white on dark grey, in the game's 8 x 8 font: the text is
// drawn on the cleared screen and its pixels copied.
void drawCaption(RgbImage& sheet, int left, int top, const std::string& caption) {
  cleardevice();
  setcolor(15);
  outtextxy(0, 0, caption);
  const std::vector<uint8_t>& screen = frameBuffer();
  const int screenWidth = getmaxx() + 1;
  for (int y = 0; y < captionHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      // Sheet rows 2 to 9 take font rows 0 to 7, leaving two blank rows above and below. Text
      // beyond 80 characters (640 / 8) is cut off.
      const bool ink =
          y >= 2 && y < 10 && screen[static_cast<size_t>(y - 2) * screenWidth + x] != 0;
      const size_t at = (static_cast<size_t>(top + y) * sheet.width + left + x) * 3;
      for (int k = 0; k < 3; ++k) sheet.rgb[at + k] = ink ? 255 : 48;
    }
  }
}

void copyCell(RgbImage& sheet, int left, int top, const RgbImage& cell) {
  // Stops at the smaller of cell and image, so a large image cannot spill into its neighbours.
  for (int y = 0; y < cellHeight && y < cell.height; ++y) {
    for (int x = 0; x < cellWidth && x < cell.width; ++x) {
      const size_t from = (static_cast<size_t>(y) * cell.width + x) * 3;
      const size_t to = (static_cast<size_t>(top + y) * sheet.width + left + x) * 3;
      for (int k = 0; k < 3; ++k) sheet.rgb[to + k] = cell.rgb[from + k];
    }
  }
}

}  // namespace

bool writeContactSheet(const std::string& gameDir, const std::string& listPath,
                       const std::vector<PictureListing>& list, const std::string& outPath,
                       std::string& error) {
  const std::filesystem::path artDir = std::filesystem::path(listPath).parent_path();
  ui.graphicsMode = 1;
  ui.picturesOn = 1;
  drawPictures = 1;
  initgraph(driverVga);
  setPictureRoot(gameDir);
  createPictureCache(1);
  // Rounds up: 13 pictures give (13 + 5) / 6 = 3 rows, and an empty list gives none.
  const int rows = (static_cast<int>(list.size()) + columns - 1) / columns;
  RgbImage sheet{columns * cellWidth, rows * (cellHeight + captionHeight), {}};
  // Zero is black, which is what unused cells in the last row keep.
  sheet.rgb.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 0);
  for (size_t i = 0; i < list.size(); ++i) {
    // Picture 7 lands in column 1 of row 1, at left 640 and top 362.
    const int left = static_cast<int>(i % columns) * cellWidth;
    const int top = static_cast<int>(i / columns) * (cellHeight + captionHeight);
    copyCell(sheet, left, top, drawCell(list[i]));
    drawCaption(sheet, left, top + cellHeight, captionOf(list[i], artDir));
  }
  closegraph();
  return writePng(outPath, sheet, error);
}
