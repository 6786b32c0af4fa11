// The state the estate's rules are tested on: one player in the Rheinpfalz
// in January 1975, 10 ha and 40 000 DM.
#pragma once

#include <gtest/gtest.h>

#include "state/game_state.h"

class EstateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.currentPlayer = 1;
    gs.region[1] = rheinpfalz;
    gs.year = 1975;
    gs.month = 1;
    gs.landOwned[1] = 10;
    gs.capital[1] = 40000;
  }
};
