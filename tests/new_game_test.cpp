#include "core/new_game.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/host.h"
#include "test_pictures.h"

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

}  // namespace
