// A fresh game state with one human player, "Herr OTTO", in region r, with
// the name tables built: the common start of the screen tests.
#pragma once

#include "core/game_state.h"
#include "core/new_game.h"

inline void setUpOnePlayer(uint8_t r) {
  gs = GameState{};
  gs.gameReady = 1;
  gs.playerCount = 1;
  gs.playerSex[1] = "M";
  buildNameTables();
  gs.currentPlayer = 1;
  gs.titleLevel[1] = 1;
  gs.playerName[1] = "OTTO ";
  gs.region[1] = r;
  gs.weather[r] = 11;
}
