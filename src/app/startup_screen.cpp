// The start-up: the text-mode settings screen, graphics start, the picture
// cache with its preload, and the two title pictures.
#include "app/startup_screen.h"

#include "app/credits.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "save/save_buffer.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int pictureCacheSlots = 31;

// The settings screen compares only the code of a key, so a plain key with
// the code of a function key's scan code (";" is 59 like F1) acts like it.

constexpr int textRed = 4;
constexpr int textWhite = 15;

void writeAt(int column, int row, int colour, const std::string& text) {
  textcolor(colour);
  gotoxy(column, row);
  consoleWrite(text);
}

// The cursor is parked in the top left corner behind a black block.
void parkCursor() { writeAt(1, 1, 0, std::string(1, static_cast<char>(219))); }

int readSettingsKey() {
  gotoxy(1, 1);
  int key = readkey();
  if (key == 0) key = readkey();
  return key;
}

// The parked cursor leaves the colour black, so the last line is written in
// white again.
[[noreturn]] void endAtSettings(const std::string& line) {
  textcolor(textWhite);
  endProgram({line});
}

std::string modeText(int driver) {
  switch (driver) {
    case driverHercules:
      return "HERCULES.";
    case driverEga:
      return "EGA.";
    default:
      return "VGA.";
  }
}

int nextMode(int driver) {
  switch (driver) {
    case driverHercules:
      return driverEga;
    case driverEga:
      return driverVga;
    default:
      return driverHercules;
  }
}

// Shown when the chosen mode differs from the detected one.
void confirmOtherMode() {
  clrscr();
  writeAt(5, 5, textRed, "W A R N U N G !");
  writeAt(5, 8, textWhite, "Der ermittelte Grafikmodus und der von Ihnen "_cp);
  writeAt(5, 9, textWhite, "gewählte Grafikmodus stimmen nicht überein."_cp);
  writeAt(5, 10, textWhite, "Für Hard- bzw. Softwareschäden wird keine"_cp);
  writeAt(5, 11, textWhite, "Haftung übernommen."_cp);
  writeAt(5, 14, textWhite, "[ F10 ]    Start des Programmes auf eigene Gefahr!");
  writeAt(5, 16, textWhite, "[ ESC ]    Programm beenden.");
  parkCursor();
  for (;;) {
    const int key = readSettingsKey();
    if (key == scan::f10) return;
    if (key == key::escape) endAtSettings("Programm beendet.");
  }
}

// Switches a setting and writes its mark: the value that differs from the
// start value is red.
void toggleMark(uint8_t& flag, bool onIsDefault, int column, int row) {
  flag = flag == 1 ? 0 : 1;
  const bool isDefault = (flag == 1) == onIsDefault;
  writeAt(column, row, isDefault ? textWhite : textRed, flag == 1 ? "ein." : "aus.");
}

}  // namespace

int showSettingsScreen() {
  ui.picturesOn = 1;
  ui.beeperOn = 1;
  run.driveBFlag = 0;
  clrscr();
  const int detected = detectgraph();
  if (detected != driverEga && detected != driverHercules && detected != driverVga) {
    endProgram({"Keine VGA/EGA bzw. HERCULES-Karte gefunden.", "", "Programm beendet."});
  }
  int chosen = detected;
  writeAt(5, 1, 11, "Talvek              VERSION 3.0");
  writeAt(5, 3, 11, makerNotice);
  writeAt(5, 7, textWhite, "Ermittelter Grafikmodus ist " + modeText(detected));
  writeAt(5, 10, 9, "Parametereingabe:");
  writeAt(5, 12, textWhite, "[ F1 ]       Grafik ein.");
  writeAt(5, 14, textWhite, "[ F2 ]       Grafikmodus " + modeText(detected));
  writeAt(5, 16, textWhite, "[ F3 ]       Pieper ein.");
  writeAt(5, 18, textWhite, "[ F4 ]       Laufwerk B: aus.");
  writeAt(5, 21, textWhite, "[ F10 ]      Start.");
  writeAt(5, 23, textWhite, "[ ESC ]      Beenden.");
  for (;;) {
    parkCursor();
    int key = 0;
    do {
      key = readSettingsKey();
    } while (key != key::escape && (key < scan::f1 || key > scan::f6) && key != scan::f10);
    switch (key) {
      case key::escape:
        endAtSettings("Programm beendet!");
      case scan::f1:
        toggleMark(ui.picturesOn, true, 25, 12);
        break;
      case scan::f2: {
        chosen = nextMode(chosen);
        const char* shown = chosen == driverHercules ? "HERCULES."
                            : chosen == driverEga    ? "EGA.     "
                                                     : "VGA.     ";
        writeAt(30, 14, chosen == detected ? textWhite : textRed, shown);
        break;
      }
      case scan::f3:
        toggleMark(ui.beeperOn, true, 25, 16);
        break;
      case scan::f4:
        toggleMark(run.driveBFlag, false, 30, 18);
        break;
      case scan::f10:
        if (chosen != detected) confirmOtherMode();
        return chosen;
      default:  // F5 and F6 do nothing
        break;
    }
  }
}

namespace {

void startGraphics(int driver) {
  ui.graphicsMode = driver == driverVga ? vgaMode : driver == driverEga ? egaMode : herculesMode;
  initgraph(driver);
  settextstyle(0, 0, 0);
}

// An extended key is read whole, so that its scan code does not answer the
// next wait as well.
void waitForAnyKey() { readWholeKey(); }

}  // namespace

void runStartupScreen() {
  checkBreakOff();
  const int driver = showSettingsScreen();
  drawPictures = 0;
  run.lastSaveNumber = "1 ";
  ui.menuBackColour = 0;
  ui.textColour = 15;
  startGraphics(driver);
  allocateSaveBuffer();
  createPictureCache(pictureCacheSlots);
  setPalette(pal::black);
  for (int16_t n = pic::regionFranken; n <= pic::playerSlot3; ++n) showPicture(0, 0, n);
  drawPictures = 1;
  showFullPicture(fullpic::title1);
  setPalette(pal::title1);
  waitForAnyKey();
  setPalette(pal::black);
  showFullPicture(fullpic::title2);
  setPalette(pal::title2);
  waitForAnyKey();
  setPalette(pal::black);
  showFullPicture(fullpic::background);
  showPicture(30, 65, pic::startBanner);
  setPalette(pal::startScreen);
}
