/*
 * Maps picture numbers to file names and sizes, and stored names to names on disk. The numbers
 * from picture_names.h index the tables directly, and pictureFileName then strips the entry's name
 * before a path is built from it. The decoders take a picture's size from its file, not from the
 * sizes given here.
 */
#include "ui/picture_tables.h"

#include "ui/picture_names.h"

// An entry's position is its number, so inserting or removing one shifts all later pictures; entry
// 44 holds its place for that reason. File numbers need not follow the order: 47 is B48 and 48 is
// B47. pictureCount must match the list, since a higher count would leave null names.
const PictureEntry pictureTable[pictureCount] = {
    {"B15.BBM", 288, 88},   // 0
    {"B16.BBM", 400, 128},  // 1
    {"B17.BBM", 400, 128},  // 2
    {"B18.BBM", 256, 104},  // 3
    {"B19.BBM", 160, 200},  // 4
    {"B20.BBM", 288, 144},  // 5
    {"B44.BBM", 144, 128},  // 6
    {"B21.BBM", 192, 88},   // 7
    {"B40.BBM", 160, 144},  // 8
    {"B22.BBM", 128, 88},   // 9
    {"B23.BBM", 320, 176},  // 10
    {"B24.BBM", 288, 144},  // 11
    {"B25.BBM", 288, 128},  // 12
    {"B42.BBM", 208, 144},  // 13
    {"B43.BBM", 160, 144},  // 14
    {"B26.BBM", 144, 264},  // 15
    {"B27.BBM", 144, 176},  // 16
    {"B28.BBM", 208, 88},   // 17
    {"B29.BBM", 352, 104},  // 18
    {"B39.BBM", 256, 88},   // 19
    {"B9 .BBM", 464, 144},  // 20
    {"B10.BBM", 464, 144},  // 21
    {"B11.BBM", 464, 144},  // 22
    {"B12.BBM", 464, 144},  // 23
    {"B38.BBM", 128, 88},   // 24
    {"B37.BBM", 128, 128},  // 25
    {"B30.BBM", 288, 88},   // 26
    {"B31.BBM", 320, 104},  // 27
    {"B32.BBM", 336, 176},  // 28
    {"B13.BBM", 576, 144},  // 29
    {"B33.BBM", 256, 120},  // 30
    {"B34.BBM", 144, 176},  // 31
    {"B35.BBM", 336, 176},  // 32
    {"B41.BBM", 160, 144},  // 33
    {"B36.BBM", 144, 176},  // 34
    {"B1 .BBM", 304, 192},  // 35
    {"B2 .BBM", 160, 80},   // 36
    {"B3 .BBM", 304, 192},  // 37
    {"B4 .BBM", 160, 80},   // 38
    {"B5 .BBM", 304, 192},  // 39
    {"B6 .BBM", 160, 84},   // 40
    {"B7 .BBM", 304, 192},  // 41
    {"B8 .BBM", 160, 84},   // 42
    {"B14.BBM", 576, 128},  // 43
    {"       ", 576, 128},  // 44: no file, never shown
    {"B45.BBM", 112, 72},   // 45
    {"B46.BBM", 112, 72},   // 46
    {"B48.BBM", 112, 72},   // 47
    {"B47.BBM", 112, 72},   // 48
    {"B49.BBM", 112, 72},   // 49
    {"B50.BBM", 112, 72},   // 50
    {"B51.BBM", 112, 72},   // 51
    {"B52.BBM", 112, 72},   // 52
    {"B53.BBM", 112, 72},   // 53
    {"B54.BBM", 112, 72},   // 54
    {"B55.BBM", 112, 72},   // 55
    {"B56.BBM", 112, 72},   // 56
};

const FullPictureEntry fullPictureTable[fullPictureCount] = {
    {"L1.LBM"},  // 0: background of the game
    {"L2.LBM"},  // 1
    {"L5.LBM"},  // 2
    {"  .LBM"},  // 3: no file, never shown
    {"L4.LBM"},  // 4: title
    {"L3.LBM"},  // 5: title
    {"L6.LBM"},  // 6: end picture, score limit
    {"L7.LBM"},  // 7: end picture, year 2060
};

// storedName must not be null. Blanks are dropped wherever they stand.
std::string pictureFileName(const char* storedName) {
  std::string name;
  for (const char* c = storedName; *c != '\0'; ++c) {
    if (*c != ' ') name += *c;
  }
  // "  .LBM" shrinks to ".LBM" and an all-blank name to nothing; both count as having no file.
  if (name.empty() || name.front() == '.') return {};
  return name;
}

int16_t playerPicture(int p) {
  constexpr int16_t bySlot[4] = {pic::playerSlot1, pic::playerSlot2, pic::playerSlot3,
                                 pic::playerSlot4};
  // p must be 1 to 4, as nothing checks it here. The picture numbers do not rise with the slot:
  // slot 1 gives 40, slot 2 gives 38.
  return bySlot[p - 1];
}
