// New game set-up: the question for a new or saved game, the players with
// their salutations and names, the name tables and the region choice.
#include "app/new_game.h"

#include "app/credits.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "save/load_game.h"
#include "state/game_state.h"
#include "ui/picture_names.h"
#include "ui/picture_tables.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"
#include "ui/toolkit.h"

namespace {

constexpr int headingColour = 1;
// The value of a name not yet entered: askNewGame and enterPlayers fill every slot with it,
// editName refuses it, and enterPlayers looks for it to find the unused slots.
const std::string eightBlanks(8, ' ');
const std::string fourBlanks(4, ' ');

// Title level 1 is entry 0. Each title ends in a blank because the player's name is appended
// directly, as in "Herr ANNA". The female table must keep the same order, since one level indexes
// both.
constexpr const char* maleTitles[titleLevels] = {"Herr ",
                                                 "Weinbauer ",
                                                 "Großweinbauer ",
                                                 "Talvek ",
                                                 "Großtalvek ",
                                                 "Kellereivorsteher ",
                                                 "Kellereimeister ",
                                                 "Weindirektor ",
                                                 "Landesvorsteher ",
                                                 "Ministerialrat ",
                                                 "Vizevorsitzender ",
                                                 "Vorsitzender "};
constexpr const char* femaleTitles[titleLevels] = {"Frau ",
                                                   "Weinbäuerin ",
                                                   "Großweinbäuerin ",
                                                   "Talvekin ",
                                                   "Großtalvekin ",
                                                   "Kellereivorsteherin ",
                                                   "Kellereimeisterin ",
                                                   "Weindirektorin ",
                                                   "Landesvorsteherin ",
                                                   "Ministerialrätin ",
                                                   "Vizevorsitzende ",
                                                   "Vorsitzende "};
constexpr const char* regionNames[regionCount] = {"Rheinpfalz", "Rheinhessen", "Wuerttemberg",
                                                  "Franken"};
constexpr const char* monthNames[12] = {"Januar ",    "Februar ", "März ",     "April ",
                                        "Mai ",       "Juni ",    "Juli ",     "August ",
                                        "September ", "Oktober ", "November ", "Dezember "};
// Four groups of five, each in the order sunny, overcast, cloudy, rainy, stormy: mild, cool, mild
// with night frost, cold with night frost. Weather 13 is entry 12, "Wolkig - mild - Nachtfröste".
constexpr const char* weatherTexts[20] = {
    "Sonnig - milde Temperaturen",     "Bedeckt - milde Temperaturen",
    "Wolkig - milde Temperaturen",     "Regnerisch - milde Temperaturen",
    "Stürmisch - milde Temperaturen",  "Sonnig - kühle Temperaturen",
    "Bedeckt - kühle Temperaturen",    "Wolkig - kühle Temperaturen",
    "Regnerisch - kühle Temperaturen", "Stürmisch - kühle Temperaturen",
    "Sonnig - mild - Nachtfröste",     "Bedeckt - mild - Nachtfröste",
    "Wolkig - mild - Nachtfröste",     "Regnerisch - mild - Nachtfröste",
    "Stürmisch - mild - Nachtfröste",  "Sonnig - kühl - Nachtfröste",
    "Bedeckt - kühl - Nachtfröste",    "Wolkig - kalt - Nachtfröste",
    "Regnerisch - kalt - Nachtfröste", "Stürmisch - kalt - Nachtfröste"};
constexpr const char* lotNames[21] = {"Riesling",
                                      "M.-Thurgau",
                                      "Silvaner",
                                      "Burgunder",
                                      "Portugieser",
                                      "Trollinger",
                                      "unangemeldet!",
                                      "Tafelwein",
                                      "Qualitätswein b.A.",
                                      "Kabinett",
                                      "Spätlese",
                                      "Auslese",
                                      "Beerenauslese",
                                      "Trockenbeereausl.",
                                      "Eiswein",
                                      "Federweisser",
                                      "Sekt",
                                      "Weißwein",
                                      "Rotwein",
                                      "In der Flasche",
                                      "Im Faß"};

// Region pictures in menu order: Rheinpfalz, Rheinhessen, Württemberg, Franken.
constexpr int16_t regionPicture[regionCount] = {pic::regionRheinpfalz, pic::regionRheinhessen,
                                                pic::regionWuerttemberg, pic::regionFranken};

// The question in the heading colour, then "Ja" (or the yes text given) and
// "Nein" beneath it at (x, y) and 15 lower, the marker 10 to the left.
bool askQuestion(int16_t qx, int16_t qy, const char* question, int16_t x, int16_t y,
                 const char* yes) {
  setcolor(headingColour);
  drawText(qx, qy, question);
  return askYesNo(static_cast<int16_t>(x - 10), x, y, 15, yes);
}

// Rows are 20 apart from 160, so player 1 stands at 160 and player 4 at 220.
int16_t rowY(int p) { return static_cast<int16_t>(160 + 20 * (p - 1)); }

// Salutations take the odd field numbers and names the even ones: player 2 has fields 3 and 4.
// Only the exact capitals "FRAU" or "HERR" end the loop, so the four blanks a player starts with
// are refused too. enterPlayers later derives the sex from this text.
void editSalutation(int p, std::string& salutation, int16_t fieldCount) {
  const auto field = static_cast<int16_t>(2 * p - 1);
  do {
    ui.textExitKey = 0;
    ui.textBuffer = salutation;
    enterText(ui.textBuffer, 4, 310, rowY(p), ui.textExitKey, field, 'Z');
    salutation = ui.textBuffer.substr(0, 4);
    nextTextField(fieldCount);
    // nextTextField has already run for the refused entry, so the field number is put back before
    // the next round.
    if (salutation != "FRAU" && salutation != "HERR") ui.textFieldNo = field;
  } while (salutation != "FRAU" && salutation != "HERR");
}

// Works like editSalutation, but refuses only eight blanks. The entry goes straight into the game
// state and keeps its padding until enterPlayers cuts it.
void editName(int p, int16_t fieldCount) {
  const auto field = static_cast<int16_t>(2 * p);
  do {
    ui.textExitKey = 0;
    ui.textBuffer = gs.playerName[p];
    enterText(ui.textBuffer, 8, 370, rowY(p), ui.textExitKey, field, 'Z');
    gs.playerName[p] = ui.textBuffer.substr(0, 8);
    nextTextField(fieldCount);
    if (gs.playerName[p] == eightBlanks) ui.textFieldNo = field;
  } while (gs.playerName[p] == eightBlanks);
}

// Draws all four rows whatever the number of players; the rows beyond gs.playerCount keep showing
// "Computer".
void drawNameForm() {
  settextstyle(0, 0, 0);
  setcolor(headingColour);
  std::string heading;
  for (const char letter : std::string("NAMENSVERGABE")) {
    // Character 250 is the raised dot of code page 437. It goes before each letter but the first,
    // so the 13 letters become 25 characters.
    if (!heading.empty()) heading += static_cast<char>(250);
    heading += letter;
  }
  drawText(220, 60, heading);
  drawText(200, 120, "               Frau,");
  drawText(200, 135, "               Herr:   Name:");
  for (int p = 1; p <= playerSlots; ++p)
    drawText(200, rowY(p), "Spieler " + std::to_string(p) + ":");
  setcolor(0);
  for (int p = 1; p <= playerSlots; ++p) {
    showTextField(8, 370, rowY(p), "Computer");
    showTextField(4, 310, rowY(p), "Ihr ");
  }
}

// Needs the title tables, so buildNameTables must have run. The first picture is Rheinpfalz, to
// match the top menu row, before any preview is asked for.
void chooseRegionOf(int p) {
  clearWorkArea();
  setPalette(pal::report);
  showPicture(35, 35, pic::regionRheinpfalz);
  showPicture(380, 35, playerPicture(p));
  fillArea(50, 300, 610, 315, 0);
  setcolor(headingColour);
  drawText(50, 300, gs.titleName[gs.titleLevel[p]][p] + gs.playerName[p] + ",");
  drawText(50, 310, "wählen sie bitte ihr Anbaugebiet !"_cp);
  setcolor(ui.textColour);
  drawText(450, 160, "Rheinpfalz ");
  drawText(450, 180, "Rheinhessen");
  drawText(450, 200, "Württemberg"_cp);
  drawText(450, 220, "Franken    ");
  setMenuCursor(440, 160, 20, 4);
  // The menu counts from 0 and gs.region from 1: Franken, the fourth row, gives 3 and is stored as
  // 4, its index in gs.regionName.
  gs.region[p] = static_cast<uint8_t>(chooseMenuItemWithPreview(previewRegion) + 1);
}

// Wipes the menu and the prompt, then lists the players in blocks 45 high. With four players the
// blocks start at 140, 185, 230 and 275, and the last line is drawn at 315.
void showChosenRegions() {
  fillArea(420, 160, 610, 230, 0);
  fillArea(50, 300, 610, 320, 0);
  int16_t y = 140;
  for (int p = 1; p <= gs.playerCount; ++p) {
    settextstyle(0, 0, 0);
    setcolor(headingColour);
    drawText(450, y, gs.titleName[gs.titleLevel[p]][p]);
    drawText(450, static_cast<int16_t>(y + 10), gs.playerName[p]);
    drawText(450, static_cast<int16_t>(y + 20), "talvekt in");
    drawText(450, static_cast<int16_t>(y + 30), gs.regionName[gs.region[p]]);
    setcolor(ui.textColour);
    line(scaleX(440), y + 40, scaleX(540), y + 40);
    y = static_cast<int16_t>(y + 45);
  }
}

}  // namespace

std::string cutAtFirstBlank(const std::string& name) {
  // The added blank makes the search succeed for a name without one: for eight letters it finds
  // position 8, and substr stops at the end of the name although 9 characters are asked for.
  const size_t blank = (name + " ").find(' ');
  return name.substr(0, blank + 1);
}

// Asks again until a game is ready, so leaving the load dialog without one leads back to the
// question. Each round resets title level, name and sex of all four slots, and a new game starts
// from these values.
void askNewGame() {
  drawCreditNames();
  do {
    gs.newGame = 0;
    for (int p = 1; p <= playerSlots; ++p) {
      gs.titleLevel[p] = 1;
      gs.playerName[p] = eightBlanks;
      gs.playerSex[p] = " ";
    }
    // The version now stands at 195 over the one the credits left at 200.
    drawCreditBlock(195);
    if (askQuestion(256, 270, "Ein neues Spiel?", 304, 290, "Ja  ")) {
      gs.newGame = 1;
      gs.gameReady = 1;
    } else {
      showLoadDialog();
      // The titles depend on the loaded players' number and sex, so they can be built only now.
      // For a new game runProgram does it after enterPlayers.
      if (gs.gameReady == 1) buildNameTables();
    }
  } while (gs.gameReady != 1);
}

// Must run before buildNameTables, which reads the player count and sexes set here.
void enterPlayers() {
  clearWorkArea();
  showPicture(30, 65, pic::startBanner);
  setPalette(pal::startScreen);
  setcolor(headingColour);
  drawText(240, 225, "Wieviele Mitspieler?");
  setcolor(ui.textColour);
  const char* counts[4] = {"Ein  Spieler", "Zwei Spieler", "Drei Spieler", "Vier Spieler"};
  for (int i = 0; i < 4; ++i) drawText(272, static_cast<int16_t>(245 + 15 * i), counts[i]);
  // The menu counts from 0: "Drei Spieler" gives 2 and is stored as 3.
  gs.playerCount = static_cast<int16_t>(chooseFromMenu(262, 245, 15, 4) + 1);

  clearWorkArea();
  OneBased<std::string, playerSlots> salutation;
  for (int p = 1; p <= playerSlots; ++p) {
    gs.playerName[p] = eightBlanks;
    salutation[p] = fourBlanks;
  }
  drawNameForm();
  const auto fieldCount = static_cast<int16_t>(2 * gs.playerCount);
  ui.textBuffer = std::string(40, ' ');
  // Answering no starts again at field 1, with the salutations and names already typed as the
  // starting text of their fields.
  do {
    ui.textFieldNo = 1;
    for (int p = 1; p <= gs.playerCount; ++p) {
      editSalutation(p, salutation[p], fieldCount);
      editName(p, fieldCount);
    }
    // The exit key doubles as the loop's flag here: yes sets it to Escape and ends the loop, no
    // sets it to 0.
    ui.textExitKey =
        askQuestion(236, 250, "Alle Angaben korrekt?", 304, 270, "Ja") ? key::escape : 0;
    fillArea(230, 245, 450, 300, 0);
  } while (ui.textExitKey != key::escape);

  for (int p = 1; p <= gs.playerCount; ++p) {
    gs.playerSex[p] = salutation[p] == "FRAU" ? "W" : "M";
    // Cut only once the entries are confirmed, so that another round of the form still starts from
    // the names as they were typed.
    gs.playerName[p] = cutAtFirstBlank(gs.playerName[p]);
  }
  for (int p = 1; p <= playerSlots; ++p) {
    // Only slots beyond the player count still hold eight blanks, because editName refuses them:
    // with two players, slots 3 and 4 become "SPIELER3" and "SPIELER4".
    if (gs.playerName[p] == eightBlanks) gs.playerName[p] = "SPIELER" + std::to_string(p);
  }
}

// Fills the tables, which count from 1, from the arrays above, which count from 0, converting
// UTF-8 to code page 437. Titles are filled only for players up to gs.playerCount. Does nothing
// while no game is ready.
void buildNameTables() {
  if (gs.gameReady == 0) return;
  for (int p = 1; p <= gs.playerCount; ++p) {
    // Any sex other than "W" gets the male titles.
    const auto& titles = gs.playerSex[p] == "W" ? femaleTitles : maleTitles;
    for (int t = 1; t <= titleLevels; ++t) gs.titleName[t][p] = utf8ToCp437(titles[t - 1]);
  }
  for (int r = 1; r <= regionCount; ++r) gs.regionName[r] = utf8ToCp437(regionNames[r - 1]);
  for (int m = 1; m <= 12; ++m) gs.monthName[m] = utf8ToCp437(monthNames[m - 1]);
  for (int w = 1; w <= 20; ++w) gs.weatherText[w] = utf8ToCp437(weatherTexts[w - 1]);
  for (int k = 1; k <= 21; ++k) gs.lotNameTable[k] = utf8ToCp437(lotNames[k - 1]);
}

// A no repeats the choice for every player, not just one.
void chooseRegions() {
  do {
    for (int p = 1; p <= gs.playerCount; ++p) chooseRegionOf(p);
    showChosenRegions();
    settextstyle(0, 0, 0);
  } while (!askQuestion(160, 245, "Korrekt ?", 180, 270, "Ja  "));
}

void previewRegion(int marked) {
  setPalette(pal::report);
  // The marked row counts from 0 and indexes the table directly, without the 1 that chooseRegionOf
  // adds; it must stay within 0 to 3.
  showPicture(35, 35, regionPicture[marked]);
}
