#include "save/load_game.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "save/save_files.h"
#include "save/save_record.h"
#include "state/game_state.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int slotCount = 10;
// Room for the directory beside its caption inside the work area.
constexpr std::size_t shownDirectoryLength = 39;

enum class Dialog { save, load };

// Long paths lose their beginning on the screen; files are always read and
// written through the whole path.
std::string shownDirectory(const std::string& dir) {
  const std::string text = utf8ToCp437(dir);
  if (text.size() <= shownDirectoryLength) return text;
  return "..." + text.substr(text.size() - (shownDirectoryLength - 3));
}

std::string slotPath(const std::string& dir, std::optional<int> digit) {
  return dir + "/" + saveFileName(digit);
}

// Where a slot is found among the places: the first that holds it as a
// file, else the first that holds anything of its name, else the first.
struct FoundSlot {
  std::size_t place = 0;
  SaveSlotEntry entry;
};
FoundSlot findSlot(const std::vector<std::string>& places, std::optional<int> digit) {
  FoundSlot found;
  bool named = false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const SaveSlotEntry entry = inspectSaveSlot(slotPath(places[i], digit));
    if (entry.kind == SaveSlotEntry::file) return {i, entry};
    if (entry.kind == SaveSlotEntry::directory && !named) {
      found = {i, entry};
      named = true;
    }
  }
  return found;
}

// The listing of the slots in places, the first of them named above it.
// An entry found in another place is marked " *", and a line below the
// list names that place.
void drawListing(Dialog dialog, const std::vector<std::string>& places) {
  clearWorkArea();
  setcolor(1);
  drawText(50, 60,
           dialog == Dialog::save ? "S p i e l s t a n d  -  S p e i c h e r n"
                                  : "S p i e l s t a n d  -  L a d e n");
  drawText(50, 80, "Einträge aus dem Verzeichnis: "_cp + shownDirectory(places.front()));
  std::size_t otherPlace = 0;
  for (int n = 0; n < slotCount; ++n) {
    const auto y = static_cast<int16_t>(100 + 12 * n);
    const FoundSlot found = findSlot(places, n);
    const std::string mark = found.place == 0 ? "" : " *";
    if (found.place != 0) otherPlace = found.place;
    const std::string name = "Spielstand " + std::to_string(n);
    const SaveSlotEntry& entry = found.entry;
    switch (entry.kind) {
      case SaveSlotEntry::missing: {
        // The save dialog gives the last entry one blank less.
        const bool extraBlank = dialog == Dialog::load || n < slotCount - 1;
        drawText(50, y, name + (extraBlank ? " " : "") + "    nicht vorhanden.");
        break;
      }
      case SaveSlotEntry::directory:
        // Where the date would stand, so that it does not cover the name.
        drawText(50, y, name);
        drawText(180, y, "< DIR >" + mark);
        break;
      case SaveSlotEntry::file:
        drawText(50, y, name);
        drawText(180, y,
                 " Datum: " + rightAligned(entry.day, 2) + "." + rightAligned(entry.month, 2) +
                     "." + rightAligned(entry.year % 100, 4) +
                     "   Zeit: " + rightAligned(entry.hour, 2) + ":" +
                     rightAligned(entry.minute, 2) + " Uhr" + mark);
        break;
    }
  }
  if (otherPlace != 0) {
    drawText(50, 232, "* aus dem Verzeichnis: " + shownDirectory(places[otherPlace]));
  }
}

// Neither a writable game directory nor a home to keep the saves in.
void showNoPlace(Dialog dialog) {
  clearWorkArea();
  setcolor(1);
  drawText(50, 60,
           dialog == Dialog::save ? "S p i e l s t a n d  -  S p e i c h e r n"
                                  : "S p i e l s t a n d  -  L a d e n");
  drawText(50, 260, "Kein Verzeichnis für Spielstände gefunden!"_cp);
  drawText(50, 280, "Weder HOME noch XDG_DATA_HOME ist gesetzt.");
  drawText(50, 300,
           dialog == Dialog::save ? "Speichern wurde abgebrochen!" : "Laden wurde abgebrochen!");
  waitForEnter();
  clearWorkArea();
}

// The number and the confirmation; the number field leaves in its checked
// form. Returns the answer.
std::string runForm(std::string& number, std::optional<int>& digit) {
  drawText(50, 280, "Spielstand Nr.:          max. 9");
  drawText(50, 300, "OK? (J/N)");
  showTextField(2, 180, 280, number);
  showTextField(4, 180, 300, "    ");
  std::string answer = "    ";
  ui.textFieldNo = 1;
  digit = checkSaveNumber(number).digit;
  for (;;) {
    ui.textExitKey = 0;
    ui.textBuffer = number;
    enterText(ui.textBuffer, 2, 180, 280, ui.textExitKey, 1, 'G');
    number = ui.textBuffer.substr(0, 2);
    nextTextField(2);
    const SaveNumber checked = checkSaveNumber(number);
    number = checked.field;
    digit = checked.digit;
    setcolor(1);
    showTextField(2, 180, 280, number);
    if (checked.tooLarge) {
      // The next pass skips the answer and comes back to the number.
      ui.textFieldNo = 3;
      continue;
    }
    ui.textBuffer = answer;
    enterText(ui.textBuffer, 4, 180, 300, ui.textExitKey, 2, 'Z');
    answer = ui.textBuffer.substr(0, 4);
    nextTextField(2);
    if (answer[0] != ' ') ui.textExitKey = key::escape;
    if (ui.textExitKey == key::escape) return answer;
  }
}

void showOutcome(Dialog dialog, SaveFileResult result, const std::string& number) {
  clearWorkArea();
  if (result == SaveFileResult::ok) {
    dumpStateForTests(dialog == Dialog::save ? "saved" : "loaded");
    settextjustify(centreText, topText);
    drawText(320, 175,
             dialog == Dialog::save ? "Speichern war erfolgreich!" : "Laden war erfolgreich!");
    settextjustify(leftText, topText);
    waitForEnter();
    clearWorkArea();
    run.lastSaveNumber = number;
  } else {
    if (dialog == Dialog::load) {
      gs.gameReady = 0;
      gs.newGame = 1;
    }
    drawText(50, 260, failureText(result));
    drawText(50, 280, "Bei weiteren Versuchen bitte auf korrekte Angaben achten.");
    drawText(50, 300,
             dialog == Dialog::save ? "Speichern wurde abgebrochen!" : "Laden wurde abgebrochen!");
    waitForEnter();
    clearWorkArea();
  }
}

void runDialog(Dialog dialog) {
  if (dialog == Dialog::load) {
    gs.gameReady = 1;
    gs.newGame = 0;
  } else {
    clearWorkArea();
  }
  // A save goes into one place; a load finds a save in any place.
  std::vector<std::string> places;
  if (dialog == Dialog::save) {
    if (std::string dir = saveDirectory(); !dir.empty()) places.push_back(dir);
  } else {
    places = loadDirectories();
  }
  if (places.empty()) {
    showNoPlace(dialog);
    if (dialog == Dialog::load) {
      gs.gameReady = 0;
      gs.newGame = 1;
    }
    return;
  }
  drawListing(dialog, places);
  std::string number = run.lastSaveNumber.size() == 2 ? run.lastSaveNumber : "1 ";
  std::optional<int> digit;
  const std::string answer = runForm(number, digit);
  if (answer[0] != 'J') {
    clearWorkArea();
    if (dialog == Dialog::load) {
      gs.gameReady = 0;
      gs.newGame = 1;
    }
    return;
  }
  // Two blanks name the file without a digit, which the listing never shows.
  const std::string path = slotPath(places[findSlot(places, digit).place], digit);
  const SaveFileResult result = dialog == Dialog::save ? writeSaveFile(path) : readSaveFile(path);
  showOutcome(dialog, result, number);
}

}  // namespace

// For the tests only: with TALVEK_STATE_DUMP set, every successful save,
// load and resume appends the saved values of the state, as the record's bytes in hex,
// to that file, so that a test can compare a game before saving and after
// loading it in another run.
void dumpStateForTests(const char* event) {
  const char* file = std::getenv("TALVEK_STATE_DUMP");
  if (file == nullptr || file[0] == '\0') return;
  std::vector<uint8_t> record(saveRecordSize);
  packSaveRecord(gs, record);
  std::string line = std::string(event) + " ";
  static const char digits[] = "0123456789abcdef";
  for (const uint8_t byte : record) {
    line += digits[byte >> 4];
    line += digits[byte & 15];
  }
  if (FILE* out = std::fopen(file, "a")) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
  }
}

void showSaveDialog() { runDialog(Dialog::save); }

void showLoadDialog() { runDialog(Dialog::load); }
