// The line editor for names and file numbers, and the display of fields
// that are not edited.
#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "platform/input.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {
// Edits one line of text in a framed row of fixed-width cells, and draws a similar row without
// editing. enterText copies the caller's string into a TextField, reads keys until Enter, Escape
// or a move to another form field sets exitKey, then writes the cells back. The helpers change the
// buffer and redraw the part affected, so that cells, cursor and screen stay in step. In a form,
// the shared ui.textFieldNo decides which call takes the keys.
constexpr int longestText = 40;  // string[40]

// Code page 437 umlauts.
constexpr int smallUe = 129;
constexpr int smallAe = 132;
constexpr int capitalAe = 142;
constexpr int smallOe = 148;
constexpr int capitalOe = 153;
constexpr int capitalUe = 154;

// The field being edited: its cells 1..length hold exactly length characters.
struct TextField {
  int x = 0;
  int y = 0;
  int length = 0;
  std::string cells;
  int pos = 1;
};

// Cells count from 1 and stand 9 pixels apart: with x = 100, cell 1 starts at 109 and cell 3 at
// 127.
int cellX(const TextField& field, int i) { return field.x + 9 * i; }

char& cell(TextField& field, int i) { return field.cells[static_cast<std::size_t>(i - 1)]; }

// The fill ends at y + 7, above the cursor line at y + 9, so redrawing a cell leaves the cursor
// standing.
void drawCell(TextField& field, int i) {
  setfillstyle(solidFill, 15);
  bar(cellX(field, i), field.y, cellX(field, i) + 8, field.y + 7);
  setcolor(0);
  outtextxy(cellX(field, i), field.y, std::string(1, cell(field, i)));
}

void drawCellsFrom(TextField& field, int first) {
  for (int i = first; i <= field.length; ++i) drawCell(field, i);
}

void drawUnderline(const TextField& field, int colour) {
  setcolor(colour);
  line(cellX(field, field.pos), field.y + 9, cellX(field, field.pos) + 7, field.y + 9);
}

// The old underline is wiped in the fill colour before pos changes, because drawUnderline takes
// its place from pos.
void moveCursor(TextField& field, int newPos) {
  drawUnderline(field, 15);
  field.pos = newPos;
  drawUnderline(field, 0);
}

void drawField(TextField& field) {
  const int right = field.x + 10 + 9 * field.length;
  setfillstyle(solidFill, 15);
  bar(field.x + 7, field.y - 2, right, field.y + 11);
  setcolor(4);
  rectangle(field.x + 7, field.y - 2, right, field.y + 11);
  setcolor(0);
  for (int i = 1; i <= field.length; ++i)
    outtextxy(cellX(field, i), field.y, std::string(1, cell(field, i)));
  drawUnderline(field, 0);
}

// Draws over the cursor row and the frame in the fill colour 15, so that the text alone stays on
// the screen.
void closeField(const TextField& field) {
  const int right = field.x + 10 + 9 * field.length;
  setcolor(15);
  line(field.x + 9, field.y + 9, field.x + 9 * field.length + 9, field.y + 9);
  rectangle(field.x + 7, field.y - 2, right, field.y + 11);
}

// Lower-case letters pass in mode Z because overwrite capitalises them afterwards. An unknown mode
// accepts no character, which leaves just the editing keys working.
bool acceptedInMode(int c, char mode) {
  const bool digit = c >= '0' && c <= '9';
  switch (mode) {
    case 'Z':
    case 'z':
      return (c >= ' ' && c <= 'z') || c == smallUe || c == smallAe || c == capitalAe ||
             c == smallOe || c == capitalOe || c == capitalUe;
    case 'N':
    case 'n':
      return digit || c == '+' || c == ',' || c == '-' || c == '.';
    case 'G':
    case 'g':
      return digit;
    default:
      return false;
  }
}

int capitalised(int c) {
  if (c == smallAe) return capitalAe;
  if (c == smallOe) return capitalOe;
  if (c == smallUe) return capitalUe;
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  return c;
}

// Steps left first and then removes the cell now under the cursor: from pos 4 it goes to 3 and
// erases index 2. The blank added at the end keeps the buffer at length characters.
void backspace(TextField& field) {
  if (field.pos <= 1) return;
  moveCursor(field, field.pos - 1);
  field.cells.erase(static_cast<std::size_t>(field.pos - 1), 1);
  field.cells.push_back(' ');
  drawCellsFrom(field, field.pos);
}

// Pushes the rest right and drops the last character: "ABC " with pos 2 becomes "A BC" with pos 3.
// In the last cell it does nothing.
void insertBlank(TextField& field) {
  if (field.pos >= field.length) return;
  field.cells.insert(static_cast<std::size_t>(field.pos - 1), 1, ' ');
  field.cells.pop_back();
  drawCellsFrom(field, field.pos);
  moveCursor(field, field.pos + 1);
}

void deleteAtCursor(TextField& field) {
  field.cells.erase(static_cast<std::size_t>(field.pos - 1), 1);
  field.cells.push_back(' ');
  drawCellsFrom(field, field.pos);
}

// In the last cell the cursor stays put, so further typing replaces that character.
void overwrite(TextField& field, int c) {
  cell(field, field.pos) = static_cast<char>(capitalised(c));
  drawCell(field, field.pos);
  if (field.pos < field.length) moveCursor(field, field.pos + 1);
}

// Up and down leave a field of a form towards the previous or next field.
void extendedKey(TextField& field, int code, int16_t& exitKey, int16_t fieldNo) {
  switch (code) {
    case scan::left:
      if (field.pos > 1) moveCursor(field, field.pos - 1);
      break;
    case scan::right:
      if (field.pos < field.length) moveCursor(field, field.pos + 1);
      break;
    case scan::home:
      moveCursor(field, 1);
      break;
    case scan::end:
      moveCursor(field, field.length);
      break;
    case scan::insert:
      insertBlank(field);
      break;
    case scan::del:
      deleteAtCursor(field);
      break;
    case scan::up:
    case scan::down:
      if (fieldNo == 0) break;
      // The field number is stepped here because enterText adds its own 1 only when Enter itself
      // was read.
      ui.textFieldNo = static_cast<int16_t>(ui.textFieldNo + (code == scan::up ? -1 : 1));
      exitKey = key::enter;
      break;
    default:
      break;
  }
}
}  // namespace

void enterText(std::string& text, int16_t maxLen, int16_t x, int16_t y, int16_t& exitKey,
               int16_t fieldNo, char mode) {
  // Once a field was left with Escape, later calls given the same exitKey return at once and leave
  // their text untouched.
  if (exitKey == key::escape) return;
  if (fieldNo != 0 && fieldNo != ui.textFieldNo) return;

  TextField field;
  field.x = scaleX(x);
  field.y = y;
  // The buffer holds at most 40 characters; a longer field would edit past it.
  field.length = std::clamp<int>(maxLen, 1, longestText);
  field.cells = text;
  // Pads with blanks or cuts, so that each position from 1 to length has a character behind it.
  field.cells.resize(static_cast<std::size_t>(field.length), ' ');
  drawField(field);

  do {
    // A key typed ahead while the field was drawn is thrown away.
    // Whole, so that an extended key's scan code is not taken as a letter.
    if (keypressed()) readWholeKey();
    const int c = readkey();
    if (c == key::backspace) {
      backspace(field);
    } else if (c == key::enter) {
      exitKey = key::enter;
      if (fieldNo != 0) ++ui.textFieldNo;
    } else if (c == key::escape) {
      exitKey = key::escape;
    } else if (c == 0) {
      extendedKey(field, readkey(), exitKey, fieldNo);
    } else if (acceptedInMode(c, mode)) {
      overwrite(field, c);
    }
  } while (exitKey != key::enter && exitKey != key::escape);

  // An Enter left standing would end the next field's loop after a single key; Escape is kept for
  // the caller to see.
  if (exitKey == key::enter) exitKey = 0;
  // The text is stored after Escape too, and with its padding, so it comes back exactly
  // field.length characters long.
  text = field.cells;
  closeField(field);
}

void showTextField(int16_t len, int16_t x, int16_t y, const std::string& text) {
  const int left = scaleX(x);
  setfillstyle(solidFill, 15);
  bar(left + 7, y - 2, left + 9 * len + 10, y + 10);
  // Longer text is cut at len, and shorter text leaves the rest of the box empty.
  const int shown = std::min<int>(len, static_cast<int>(text.size()));
  for (int i = 1; i <= shown; ++i)
    outtextxy(left + 9 * i, y, std::string(1, text[static_cast<std::size_t>(i - 1)]));
}
