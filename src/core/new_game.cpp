// Placeholder set-up: one player in Rheinpfalz, no questions asked.
#include "core/new_game.h"

#include "core/game_state.h"
#include "platform/cp437.h"

void askNewGame() {
  gs.newGame = 1;
  gs.gameReady = 1;
}

void enterPlayers() {
  gs.playerCount = 1;
  for (int p = 1; p <= playerSlots; ++p) {
    gs.titleLevel[p] = 1;
    gs.playerName[p] = "        ";
    gs.playerSex[p] = " ";
  }
  gs.playerName[1] = "SPIELER1";
}

void buildNameTables() {}

void chooseRegions() { gs.region[1] = rheinpfalz; }
