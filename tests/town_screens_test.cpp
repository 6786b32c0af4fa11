// The town's screens played with scripted keys over a prepared state: what
// they write and what they leave in the state.
#include "town/town_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "app/new_game.h"
#include "cellar/cellar_screens.h"
#include "cellar/registration.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "support/lots.h"
#include "support/screen_texts.h"
#include "support/test_pictures.h"
#include "town/sabotage.h"
#include "ui/screen_state.h"

namespace {

// Scripted key strings are played through the real town screens, and the outcome is checked in two
// places: the trace of drawn text that play() returns, and the values left in the global gs.
// SetUp() puts the globals back to a small two-player game, and a test then adds the lots, prices
// and fees it needs. The scripts count cursor steps from where a menu opens, so a changed menu
// order or start position sends later keys to the wrong entry. Amounts are typed digit by digit:
// LEFT goes one decimal place up and UP raises that digit, so LEFT LEFT and five UPs enter 500.
class TownScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screens work on these globals, which outlive a test, so leftovers of an earlier test
    // would change prices, menus and cash here.
    gs = GameState{};
    run = RunValues{};
    ui = ScreenState{};
    gs.gameReady = 1;
    gs.playerCount = 2;
    for (int p = 1; p <= playerSlots; ++p) gs.playerSex[p] = "M";
    buildNameTables();
    gs.currentPlayer = 1;
    for (int p = 1; p <= playerSlots; ++p) gs.titleLevel[p] = 1;
    // Names are padded to eight characters, and the padding is drawn too: the expected texts below
    // have five blanks after OTTO, four of them from the name.
    gs.playerName[1] = "OTTO    ";
    gs.playerName[2] = "KARL    ";
    gs.playerName[3] = "SPIELER3";
    gs.playerName[4] = "SPIELER4";
    gs.region[1] = rheinpfalz;
    gs.region[2] = franken;
    gs.month = 1;
    gs.year = 1977;
    // The cash figures expected below start from this amount unless a test sets its own.
    gs.capital[1] = 20000;
    test_pictures::useBlankPictures();
  }
};

TEST_F(TownScreens, RegistrationListClosesUpAndRegistersAKabinett) {
  gs.cellar[1][2] = barrelWine(riesling, 250, 72, 3);
  gs.cellar[1][2].priceHome = 0;
  gs.cellar[1][4] = barrelWine(silvaner, 900, 64, 0);  // pressed this month: not listed
  gs.cellar[1][7] = barrelWine(burgunder, 400, 80, 2);
  gs.registrationFee[kabinett] = 3;
  // Legal, lot 2, Kabinett, Ja, then the confirmation; leave the screen.
  const std::string keys = "ENTER UP UP ENTER DOWN DOWN ENTER ENTER ENTER DOWN DOWN ENTER";
  const std::string trace = play(keys, [] { showRegistrationOffice(1); });
  // Rows are 12 apart, so lot 2 stands in the first row at 105 and lot 7 directly below it at 117,
  // although slots 3 to 6 lie between them.
  EXPECT_TRUE(has(trace, "text 50 105 15 left \" 2\"")) << trace;
  EXPECT_TRUE(has(trace, "text 50 117 15 left \" 7\""));
  EXPECT_FALSE(has(trace, "text 50 141 15 left \" 7\"")) << "no gap for the unlisted slots";
  EXPECT_TRUE(has(trace, "text 70 260 0 left \"Anmeldegebühr           :     3 DM/100 Liter\""));
  // Only whole hundreds of litres are charged: 250 litres count as 2, times 3 DM gives 6 DM, and
  // the cash falls from 20000 to 19994.
  EXPECT_TRUE(has(trace, "text 70 275 1 left \"Anmeldegebühr gesamt    :     6 DM\""));
  EXPECT_TRUE(has(trace, "text 70 270 0 left \"Ihr Wein wurde angemeldet !\""));
  EXPECT_EQ(gs.cellar[1][2].qualityClass, kabinett);
  EXPECT_EQ(gs.capital[1], 19994);
  EXPECT_EQ(gs.costFees[1], 6);
}

TEST_F(TownScreens, IllegalRegistrationFeeWithoutLeadingBlanks) {
  gs.cellar[1][1] = barrelWine(riesling, 1000, 72, 3);
  gs.cellar[1][1].adulterationKind = 2;
  gs.cellar[1][1].adulterationDegree = 20;
  gs.illegalFeePerDegree = 12;
  gs.month = 11;  // out of season for a Kabinett: the fee is lost
  const std::string keys = "DOWN ENTER UP ENTER DOWN DOWN ENTER ENTER ENTER DOWN DOWN ENTER";
  const std::string trace = play(keys, [] { showRegistrationOffice(1); });
  EXPECT_TRUE(has(trace, "text 70 260 0 left \"Anmeldegebühr           :   40 DM/100 Liter\""));
  // 1000 litres are ten hundreds at 40 DM. The amount follows the colon after a single blank,
  // whereas the legal form above has five blanks before its 6.
  EXPECT_TRUE(has(trace, "text 70 275 1 left \"Anmeldegebühr gesamt    : 400 DM\""));
  EXPECT_TRUE(has(trace, "text 70 270 0 left \"Dies ist nicht möglich !\""));
  EXPECT_EQ(gs.cellar[1][1].qualityClass, unregistered);
  // The 400 DM are gone although the lot stays unregistered.
  EXPECT_EQ(gs.capital[1], 19600);
}

TEST_F(TownScreens, WholesaleAsksTheAmountBeforeTheContract) {
  // A reference to the slot itself, so the checks after play() see what the screen wrote there.
  WineLot& lot = gs.cellar[1][3];
  lot.litres = 300;
  lot.variety = riesling;
  lot.qualityClass = kabinett;
  lot.storageKind = inBottle;
  lot.priceExport[kanada] = 20;
  gs.exportDuty[1] = 15;
  // "Wein verkaufen", lot 3, Kanada, 500 litres: no partner (confirmed);
  // then with an amount of 0: no message; then leave.
  const std::string kanada500 = "ENTER UP UP UP ENTER DOWN ENTER LEFT LEFT UP UP UP UP UP ENTER ";
  const std::string kanada0 = "ENTER UP UP UP ENTER DOWN ENTER ENTER ";
  std::string trace =
      play(kanada500 + "ENTER " + kanada0 + "DOWN ENTER", [] { showWholesaleSale(1); });
  EXPECT_TRUE(has(trace, "text 50 305 0 left \"Wieviel verkaufen ? \""));
  const size_t refusal = trace.find("\"Sie haben hier keinen Handelspartner!\"");
  // This has to stop the test: with npos the search below would start at npos + 1, which wraps to
  // 0, and would pass without a single refusal having been drawn.
  ASSERT_NE(refusal, std::string::npos);
  EXPECT_EQ(trace.find("\"Sie haben hier keinen Handelspartner!\"", refusal + 1), std::string::npos)
      << "an amount of 0 shows nothing";
  EXPECT_EQ(lot.litres, 300);

  // The second visit continues on the same state. With the partner present no refusal needs
  // confirming, so this script has one ENTER less before it leaves.
  gs.tradesWithCanada[1] = 1;
  play(kanada500 + "DOWN ENTER", [] { showWholesaleSale(1); });
  EXPECT_EQ(lot.litres, 0) << "500 litres cut to the lot";
  // 300 litres at 20 DM bring 6000 DM. The duty of 15 percent takes 900, which leaves 20000 + 6000
  // - 900 = 25100 in cash.
  EXPECT_EQ(gs.incomeThisMonth[1], 6000);
  EXPECT_EQ(gs.costExportDuty[1], 900);
  EXPECT_EQ(gs.capital[1], 25100);
}

TEST_F(TownScreens, RetailRefusesTheOwnRegionAndClosedOnes) {
  WineLot& lot = gs.cellar[1][1];
  lot.litres = 500;
  lot.qualityClass = tafelwein;
  lot.storageKind = inBottle;
  lot.priceRegion[franken] = 12;
  gs.retailOpen[rheinhessen] = 0;
  gs.retailOpen[franken] = 1;
  const std::string pick = "ENTER UP ENTER ";
  // The region cursor opens on the player's own region: plain ENTER picks that one, DOWN a closed
  // one, UP the open Franken. The two refusals take an extra ENTER to confirm before the lot is
  // picked again.
  const std::string keys = pick + "ENTER ENTER " + pick + "DOWN ENTER ENTER " + pick +
                           "UP ENTER LEFT LEFT UP UP UP UP UP ENTER DOWN ENTER";
  const std::string trace = play(keys, [] { showRetailSale(1); });
  EXPECT_TRUE(has(trace, "text 300 230 0 left \"Weinpreis in Württtemberg  :     0 DM/L.\""));
  EXPECT_TRUE(has(trace, "text 30 305 0 left \"Der Handel im eigenen Land ist nicht gestattet!\""));
  EXPECT_TRUE(has(trace, "text 30 305 0 left \"Diesen Monat nicht möglich!\""));
  EXPECT_EQ(lot.litres, 0);
  // 500 litres at 12 DM add 6000 to the 20000, with no duty taken off as in the export sale.
  EXPECT_EQ(gs.capital[1], 26000);
}

TEST_F(TownScreens, AdvertisingMarksABookedMediumAndRefusesWithoutCash) {
  // Prices are indexed by medium first and player second, the reverse of the cellar's player and
  // slot.
  gs.adPrice[2][1] = 300;
  gs.adPrice[7][1] = 30000;
  gs.cellar[1][1].litres = 100;
  gs.cellar[1][1].priceHome = 100;
  // Lokale Zeitung, 20 units; again (nothing happens); Europaeisches
  // Fernsehen, 1 unit: too little cash; back.
  const std::string keys =
      "DOWN ENTER LEFT UP UP ENTER DOWN ENTER UP UP ENTER UP ENTER ENTER UP ENTER";
  const std::string trace = play(keys, showAdvertisingOffice);
  EXPECT_TRUE(has(trace, "text 50 75 15 left \"*\""));
  EXPECT_TRUE(has(trace, "text 60 75 1 left \"Lokale Zeitung      :      300 DM\""));
  EXPECT_TRUE(has(trace, "text 70 220 15 left \"Kein Geld mehr!!\""));
  // One booking of 20 units at 300 DM costs 6000. A second charge for the repeated order would
  // leave 8000, and the 30000 DM for television exceed the 14000 left.
  EXPECT_EQ(gs.capital[1], 14000);
  EXPECT_EQ(gs.costAdvertising[1], 6000);
  EXPECT_EQ(gs.advertBooked[7][1], 0);
  // The local paper's divisor is at most 13 and its multiplier at least 2, so 20 units raise the
  // price by 2 percent or more whatever is drawn.
  EXPECT_GT(gs.cellar[1][1].priceHome, 100) << "20 units reach every divisor of the local paper";
}

// The three visits meet the conditions in the order they are tested: month, title, cash. Plenty of
// cash in the first two shows that it does not make up for the others.
TEST_F(TownScreens, UnderworldRefusals) {
  gs.month = 6;
  gs.capital[1] = 9000000;
  std::string trace = play("ENTER", showSabotage);
  EXPECT_TRUE(has(trace, "text 256 175 15 left \"Zu früh im Jahr!\""));
  gs.month = 7;
  trace = play("ENTER", showSabotage);
  EXPECT_TRUE(has(trace, "text 256 175 15 left \"Nicht als `Herr ` !\"")) << trace;
  gs.titleLevel[1] = 2;
  gs.capital[1] = 49999;
  trace = play("ENTER", showSabotage);
  EXPECT_TRUE(has(trace, "text 256 230 15 left \"Kein Geld!\""));
  // A refused visitor does not pay the entry fee.
  EXPECT_EQ(gs.capital[1], 49999);
}

TEST_F(TownScreens, AnAgentPoisonsTheRivalsBarrels) {
  gs.month = 9;
  gs.titleLevel[1] = 2;
  gs.capital[1] = 50000;
  gs.warehouseWorkers[2] = 0;  // nobody on guard
  gs.score[2] = 500;
  gs.cellar[2][5] = barrelWine(riesling, 700, 80, 2);
  gs.storageSpace[2] = 800;
  // Ja; poison; victim KARL (slot 2); fee 20000 (cut to 10000); then the
  // same action again (no screen), then "Lieber nichts".
  const std::string keys =
      "ENTER ENTER DOWN ENTER LEFT LEFT LEFT LEFT UP UP ENTER ENTER ENTER DOWN ENTER UP ENTER";
  const std::string trace = play(keys, showSabotage);
  EXPECT_TRUE(has(trace, "text 256 220 1 left \"Weinbauer OTTO     möchten Sie\""));
  EXPECT_TRUE(has(trace, "text 250 295 15 left \"Effektivität : 100 %\""));
  EXPECT_TRUE(has(trace, "text 266 265 15 left \"Faßweine vergiften  *\""));
  // The entry takes all 50000. The agent's fee is then cut to cash plus 10000, here 0 + 10000, so
  // the player ends 10000 in debt.
  EXPECT_EQ(gs.capital[1], -10000);
  EXPECT_EQ(gs.cellar[2][5].litres, 0);
  // The 700 litres poured away become free barrel space again: 800 + 700.
  EXPECT_EQ(gs.storageSpace[2], 1500);
  // An effectiveness of 100 is worth 10 points, and they go to the saboteur because his 0 is below
  // the victim's 500.
  EXPECT_EQ(gs.score[1], 10) << "the weaker one gets the points";
  EXPECT_EQ(gs.poisonOrdered[1], 1);
}

TEST_F(TownScreens, ComputerSabotageTellsTheVictimAndScoresForSlotFour) {
  gs.score[4] = 100;
  gs.bottles[1] = 3000;
  gs.vineyardCondition[1] = 90;
  const std::string trace = play("ENTER ENTER", computerDevastatesVineyard);
  EXPECT_TRUE(has(trace, "text 60 250 1 left \"SPIELER4 verwüstet von\""));
  EXPECT_TRUE(has(trace, "text 60 265 1 left \"OTTO     den Weinberg!\""));
  EXPECT_TRUE(has(trace, "text 250 280 1 left \"sein Werk !\""));
  EXPECT_LT(gs.vineyardCondition[1], 90);
  EXPECT_GE(gs.vineyardCondition[1], 39);
  // The strength is drawn at random, so it is read back from the damage. Starting from 90 with at
  // most 51 lost, the condition cannot be cut off at 0 and the difference is the exact percentage.
  const int percent = 90 - gs.vineyardCondition[1];
  EXPECT_TRUE(
      has(trace, "text 250 295 1 left \"Effektivität : " + std::to_string(percent) + " %\""));
  // Slot 4 scores although its 100 points exceed the victim's 0, unlike sabotage between players.
  // The division drops the remainder: 47 percent give 4 points.
  EXPECT_EQ(gs.score[4], 100 + percent / 10);
}

}  // namespace
