// A small game for the event tests: two human players in Rheinpfalz and
// Rheinhessen, two computer slots, blank pictures, and the screens' trace.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/game_state.h"
#include "core/new_game.h"
#include "core/random.h"
#include "platform/host.h"
#include "test_pictures.h"

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    run = RunValues{};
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
    for (int p = 1; p <= playerSlots; ++p) {
      gs.titleLevel[p] = 1;
      gs.capital[p] = 40000;
      gs.score[p] = 10;
      gs.landOwned[p] = 10;
    }
    gs.year = 1978;
    gs.month = 7;
    gs.currentPlayer = 1;
    seedRandom(1);
    test_pictures::useBlankPictures();
  }
  // Runs a screen with the script; returns the texts it drew, one a line.
  template <typename F>
  static std::string play(const std::string& script, F screen) {
    startHeadlessWithScript(script);
    takeTestTrace();
    screen();
    std::string texts;
    std::istringstream lines(takeTestTrace());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("text ")) texts += line.substr(line.find('"')) + "\n";
    }
    return texts;
  }
  static bool has(const std::string& texts, const std::string& text) {
    return texts.find("\"" + text + "\"\n") != std::string::npos;
  }
  static WineLot bottled(uint8_t quality, int32_t litres, uint8_t kind = 0, uint8_t degree = 0) {
    WineLot l;
    l.litres = litres;
    l.variety = riesling;
    l.colour = whiteWine;
    l.qualityClass = quality;
    l.storageKind = inBottle;
    l.adulterationKind = kind;
    l.adulterationDegree = degree;
    return l;
  }
};
