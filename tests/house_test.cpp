/*
 * Checks the rules around the players of a game: the staff an estate lacks, what happens to the
 * slots when a player leaves, how typed names are cut, and the name tables. Nearly all tests work
 * on the global gs, which the code under test reads or changes in place, so each of them resets it
 * before filling in what it needs. Player slots count from 1.
 */
#include <gtest/gtest.h>

#include "app/new_game.h"
#include "platform/cp437.h"
#include "state/game_state.h"
#include "town/job_centre.h"
#include "turn/main_menu.h"
#include "turn/remove_player.h"

namespace {

struct StaffCase {
  const char* name;
  int32_t storage, bottles;
  int16_t workers, helpers;
  int32_t vines;
  int32_t missingWorkers, missingHelpers;
};

class StaffCheck : public ::testing::TestWithParam<StaffCase> {};

TEST_P(StaffCheck, CountsTheMissingStaff) {
  const StaffCase c = GetParam();
  gs = GameState{};
  gs.storageSpace[1] = c.storage;
  gs.bottles[1] = c.bottles;
  gs.warehouseWorkers[1] = c.workers;
  gs.harvestHelpers[1] = c.helpers;
  // All the vines go to one variety; the other counts stay as the reset left them.
  gs.vineCount[riesling][1] = c.vines;
  const MissingStaff missing = missingStaff(1);
  EXPECT_EQ(missing.warehouseWorkers, c.missingWorkers);
  EXPECT_EQ(missing.harvestHelpers, c.missingHelpers);
}

// The helper rows fit one helper for each 200 vines, rounded up: 1000 vines need 5 and 1001 need
// 6. The storage rows fit one worker for each 5000, rounded up, less the one employed: 40000 needs
// 8, so 7 are missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaffCheck,
    ::testing::Values(StaffCase{"NewEstatePasses", 1500, 3000, 1, 0, 0, 0, 0},
                      StaffCase{"RoundedUpQuotientAddsNoRemainder", 7500, 3000, 1, 0, 0, 1, 0},
                      StaffCase{"PositiveRemainderAddsOne", 6000, 3000, 1, 0, 0, 1, 0},
                      StaffCase{"ExactStorage", 40000, 3000, 1, 0, 0, 7, 0},
                      // 200 helpers would be needed; the job centre hires 100 at most.
                      StaffCase{"ManyVines", 1500, 3000, 1, 0, 40000, 0, 100},
                      StaffCase{"ThousandVines", 1500, 3000, 1, 0, 1000, 0, 5},
                      StaffCase{"ThousandAndOneVines", 1500, 3000, 1, 0, 1001, 0, 6},
                      StaffCase{"BottlesNeedWorkersToo", 1500, 45000, 1, 0, 0, 2, 0}),
    [](const auto& param) { return std::string(param.param.name); });

class RemovePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.playerCount = 3;
    // Each value is a multiple of its slot number, so a value found after a removal tells which
    // slot it came from: a capital of 3000 was slot 3's.
    for (int p = 1; p <= 4; ++p) {
      gs.playerName[p] = "P" + std::to_string(p);
      gs.score[p] = static_cast<int16_t>(100 * p);
      gs.region[p] = static_cast<uint8_t>(p);
      gs.capital[p] = 1000 * p;
      gs.vineCount[silvaner][p] = 10 * p;
      gs.cellar[p][5].litres = 7 * p;
      gs.titleName[12][p] = "T" + std::to_string(p);
      gs.historyIncome[3][p] = 11 * p;
    }
    gs.nextAuctionMonth[2] = 42;
  }
};

TEST_F(RemovePlayer, SecondOfThreeLetsTheThirdMoveDown) {
  gs.currentPlayer = 2;
  const Leaving leaving = removePlayer();
  EXPECT_EQ(gs.playerCount, 2);
  EXPECT_EQ(leaving, Leaving::nextMovedDown);
  EXPECT_EQ(gs.playerName[2], "P3");
  EXPECT_EQ(gs.capital[2], 3000);
  EXPECT_EQ(gs.vineCount[silvaner][2], 30);
  EXPECT_EQ(gs.cellar[2][5].litres, 21);
  EXPECT_EQ(gs.titleName[12][2], "T3");
  EXPECT_EQ(gs.historyIncome[3][2], 33);
  // The freed slot: a computer with the leaving player's score and region.
  EXPECT_EQ(gs.playerName[3], "SPIELER3");
  EXPECT_EQ(gs.score[3], 200);
  EXPECT_EQ(gs.region[3], 2);
  // Unlike score and region, the capital in the freed slot is still the one slot 3 had.
  EXPECT_EQ(gs.capital[3], 3000);
  // The auction month belongs to its index and does not move down with the players.
  EXPECT_EQ(gs.nextAuctionMonth[2], 42);
  EXPECT_EQ(gs.playerName[1], "P1");
}

TEST_F(RemovePlayer, FirstOfThreeGivesTheFreedSlotTheSecondsScore) {
  gs.currentPlayer = 1;
  removePlayer();
  EXPECT_EQ(gs.playerName[1], "P2");
  EXPECT_EQ(gs.playerName[2], "P3");
  // The leaving player's own score was 100; the freed slot gets 200 and region 2, which slot 2
  // held before the move.
  EXPECT_EQ(gs.score[3], 200);
  EXPECT_EQ(gs.region[3], 2);
}

TEST_F(RemovePlayer, LastPlayerOnlyBecomesAComputerSlot) {
  gs.currentPlayer = 3;
  const Leaving leaving = removePlayer();
  EXPECT_EQ(gs.playerCount, 2);
  EXPECT_EQ(leaving, Leaving::lastPlayer);
  EXPECT_EQ(gs.playerName[3], "SPIELER3");
  // Nobody moves down, so slot 3 keeps its own score.
  EXPECT_EQ(gs.score[3], 300);
}

TEST(PlayerNames, AreCutAfterTheirFirstBlank) {
  // The blank itself is kept, so a name that starts with one shrinks to that blank alone.
  const std::pair<const char*, const char*> cases[] = {
      {"ANNA    ", "ANNA "}, {"KLAUS ST", "KLAUS "}, {"MARGRETE", "MARGRETE"}, {" OTTO   ", " "}};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(cutAtFirstBlank(typed), kept) << typed;
}

TEST(NameTables, FollowTheSexOfEachHumanSlot) {
  gs = GameState{};
  gs.gameReady = 1;
  gs.playerCount = 2;
  gs.playerSex[1] = "W";
  gs.playerSex[2] = " ";  // anything but "W" gives the male forms
  buildNameTables();
  EXPECT_EQ(gs.titleName[10][1], "Ministerialrätin "_cp);
  EXPECT_EQ(gs.titleName[1][1], "Frau ");
  EXPECT_EQ(gs.titleName[10][2], "Ministerialrat ");
  EXPECT_EQ(gs.titleName[1][3], "");  // computer slots get no titles
  EXPECT_EQ(gs.monthName[3], "März "_cp);
  EXPECT_EQ(gs.regionName[3], "Wuerttemberg");
  EXPECT_EQ(gs.lotNameTable[21], "Im Faß"_cp);
}

TEST(NameTables, AreLeftAloneBeforeAGameIsReady) {
  gs = GameState{};
  // A player is present but gameReady is not set, so that flag alone holds the tables back.
  gs.playerCount = 1;
  buildNameTables();
  EXPECT_EQ(gs.monthName[1], "");
}

}  // namespace
