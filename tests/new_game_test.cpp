#include "app/new_game.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/host.h"
#include "state/game_state.h"
#include "support/test_pictures.h"

namespace {

// One player fills in the form: a salutation that is neither "FRAU" nor
// "HERR" is refused and edited again, small letters are accepted, and "Nein"
// to "Alle Angaben korrekt?" runs through the kept values once more.
TEST(EnterPlayers, OnePlayerFormNamesTheComputerSlots) {
  gs = GameState{};
  test_pictures::useBlankPictures();
  startHeadlessWithScript(
      "ENTER "                        // "Ein  Spieler"
      "\"ab\" ENTER \"frau\" ENTER "  // refused, then accepted
      "\"otto\" ENTER "               // the name
      "DOWN ENTER "                   // "Nein": the form again
      "ENTER ENTER "                  // both fields kept
      "ENTER");                       // "Ja"
  enterPlayers();
  EXPECT_EQ(gs.playerCount, 1);
  EXPECT_EQ(gs.playerSex[1], "W");
  EXPECT_EQ(gs.playerName[1], "OTTO ");
  for (int p = 2; p <= playerSlots; ++p) {
    EXPECT_EQ(gs.playerName[p], "SPIELER" + std::to_string(p));
  }
}

// The region menu previews the chosen region after every move, and only
// then: Rheinpfalz 39, Rheinhessen 37, Württemberg 41, Franken 35, each under
// the palette of the report.
TEST(ChooseRegions, EveryMovePreviewsTheChosenRegion) {
  gs = GameState{};
  gs.playerCount = 1;
  gs.gameReady = 1;
  gs.titleLevel[1] = 1;
  gs.playerName[1] = "OTTO ";
  buildNameTables();
  test_pictures::useBlankPictures();
  startHeadlessWithScript("DOWN \"A\" DOWN DOWN DOWN UP ENTER ENTER");
  takeTestTrace();
  chooseRegions();
  EXPECT_EQ(gs.region[1], 4);

  std::istringstream lines(takeTestTrace());
  std::string previews;
  bool inMenu = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"Franken    \"") != std::string::npos) inMenu = true;
    if (line.find("\"Korrekt ?\"") != std::string::npos) break;
    if (inMenu && (line.starts_with("palette") || line.starts_with("picture")))
      previews += line + "\n";
  }
  EXPECT_EQ(previews,
            "palette 5\npicture 37 35 35\n"    // down: Rheinhessen ("A" shows nothing)
            "palette 5\npicture 41 35 35\n"    // down: Württemberg
            "palette 5\npicture 35 35 35\n"    // down: Franken
            "palette 5\npicture 39 35 35\n"    // down, round to Rheinpfalz
            "palette 5\npicture 35 35 35\n");  // up, round to Franken
}

}  // namespace
