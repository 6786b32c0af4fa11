// A small game for the event tests: two human players in Rheinpfalz and
// Rheinhessen, two computer slots, blank pictures, and the screens' trace.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/new_game.h"
#include "lots.h"
#include "platform/host.h"
#include "screen_texts.h"
#include "state/game_state.h"
#include "state/random.h"
#include "test_pictures.h"
#include "ui/screen_state.h"

// Game, run values and screen state are globals, so SetUp replaces all three before each test; a
// value left over from one event would otherwise change the next.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    run = RunValues{};
    ui = ScreenState{};
    gs.gameReady = 1;
    gs.playerCount = 2;
    gs.playerSex[1] = "W";
    gs.playerSex[2] = "M";
    buildNameTables();
    gs.playerName[1] = "ANNA ";
    gs.playerName[2] = "KARL ";
    gs.region[1] = rheinpfalz;
    gs.region[2] = rheinhessen;
    gs.region[3] = rheinhessen;
    gs.region[4] = franken;
    // Runs over every slot, so the computer players have money, land and a title as well.
    for (int p = 1; p <= playerSlots; ++p) {
      gs.titleLevel[p] = 1;
      gs.capital[p] = 40000;
      gs.score[p] = 10;
      gs.landOwned[p] = 10;
    }
    gs.year = 1978;
    gs.month = 7;
    gs.currentPlayer = 1;
    // A fixed seed makes the random draws repeat from run to run.
    seedRandom(1);
    test_pictures::useBlankPictures();
  }
  // Builds a bottled Riesling lot; without the last two arguments its adulteration kind and degree
  // are both 0.
  static WineLot bottled(uint8_t quality, int32_t litres, uint8_t kind = 0, uint8_t degree = 0) {
    return Lot(riesling, litres)
        .colourOfVariety()
        .quality(quality)
        .stored(inBottle)
        .adulterated(kind, degree);
  }
};
