// A fresh game state with one human player, the common start of the screen
// tests.
#pragma once

#include "app/new_game.h"
#include "state/game_state.h"

// A ready game of one male human player, the name tables built.
inline void setUpOneHuman() {
  gs = GameState{};
  gs.gameReady = 1;
  gs.playerCount = 1;
  gs.playerSex[1] = "M";
  buildNameTables();
}

// The same as player 1, "Herr OTTO", at the first title, in region r.
inline void setUpOnePlayer(uint8_t r) {
  setUpOneHuman();
  gs.currentPlayer = 1;
  gs.titleLevel[1] = 1;
  gs.playerName[1] = "OTTO ";
  gs.region[1] = r;
  gs.weather[r] = 11;
}
