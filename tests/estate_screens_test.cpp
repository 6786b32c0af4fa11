// The estate screens played with scripted keys: where each path leads.
#include "estate/estate_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "app/new_game.h"
#include "estate/vineyard.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "support/estate_fixture.h"
#include "support/one_player.h"
#include "support/screen_texts.h"
#include "support/test_pictures.h"
#include "town/town_screens.h"
#include "ui/screen_state.h"

namespace {

// Every test, and every table row that calls SetUp again, starts from the same one-player game.
// The figures fit together: 10 ha hold 1000 vines, which at 5 DM each cost exactly the 5000 DM in
// hand. The globals run and ui are cleared too, because answers left by an earlier screen could
// steer the next.
class EstateScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    setUpOnePlayer(rheinpfalz);
    run = RunValues{};
    ui = ScreenState{};
    gs.year = 1975;
    gs.month = 2;
    gs.landOwned[1] = 10;
    gs.capital[1] = 5000;
    gs.vinePrice[riesling][rheinpfalz] = 5;
    test_pictures::useBlankPictures();
  }
};

// The picture the vineyard screen chooses, on the state of the rules' tests
// (EstateTest).
TEST_F(EstateTest, VineyardPictureFollowsTheSeasonAndTheGrapes) {
  struct Case {
    const char* what;
    int v;
    int16_t month;
    int32_t vines, kg, ready;
    uint8_t ripe, overripe;
    int16_t picture;
  };
  // Several rows sit on either side of a limit. With 900 kg hanging, 49 % ripe in July still gives
  // 47, while 50 % in September gives 49; beside 50 ripe, 25 overripe keeps 49 and 26 gives 52.
  // The ready flag counts from August: it gives 45 then, but leaves 47 in July. Missing vines win
  // over the crop, hence 0 despite 5000 kg.
  const Case cases[] = {
      {"no vines", riesling, 8, 0, 5000, 0, 60, 0, 0},
      {"March", riesling, 3, 100, 0, 0, 0, 0, 45},
      {"April", riesling, 4, 100, 0, 0, 0, 0, 46},
      {"May", burgunder, 5, 100, 0, 0, 0, 0, 46},
      {"June white", riesling, 6, 100, 900, 0, 15, 0, 47},
      {"June red", trollinger, 6, 100, 900, 0, 15, 0, 48},
      {"June without crop", riesling, 6, 100, 0, 0, 0, 0, 45},
      {"read and waiting at the press", riesling, 9, 100, 900, 1, 0, 0, 45},
      {"read and waiting in August", riesling, 8, 100, 900, 1, 0, 0, 45},
      {"marked read in July, still hanging", riesling, 7, 100, 900, 1, 0, 0, 47},
      {"June, whatever the ripeness", riesling, 6, 100, 900, 0, 60, 55, 47},
      {"read and pressed", riesling, 9, 100, 0, 1, 0, 0, 45},
      {"December on the vine", burgunder, 12, 100, 900, 0, 90, 60, 56},
      {"mostly overripe", silvaner, 10, 100, 900, 0, 90, 51, 53},
      {"ripe, little overripe", riesling, 9, 100, 900, 0, 50, 25, 49},
      {"ripe, much overripe", portugieser, 9, 100, 900, 0, 50, 26, 52},
      {"unripe in July", riesling, 7, 100, 900, 0, 49, 0, 47},
      {"no crop in autumn", riesling, 10, 100, 0, 0, 0, 0, 45},
  };
  for (const Case& c : cases) {
    SetUp();
    gs.month = c.month;
    gs.vineCount[c.v][1] = c.vines;
    gs.grapeKg[c.v][1] = c.kg;
    gs.grapesReady[c.v][1] = c.ready;
    gs.ripePct[c.v][1] = c.ripe;
    gs.overripePct[c.v][1] = c.overripe;
    EXPECT_EQ(chooseVineyardPicture(c.v), c.picture) << c.what;
  }
}

// Only a refusal on the first pass leads back to the main menu; once vines
// were bought, the planting screen always ends on the vineyard screen.
TEST_F(EstateScreens, PlantingEndsOnTheVineyardOrTheMainMenu) {
  // Each LEFT moves one digit up, so three and an UP enter 1000, two enter 100, and a bare ENTER
  // leaves zero. In the third row 100 vines cost 500 DM; the remaining 4500 no longer cover 5000
  // for another 1000, so that refusal comes on a later pass and yields stay.
  const struct {
    const char* what;
    int32_t capital;
    const char* keys;
    MenuAfter after;
    int32_t vines;
  } cases[] = {
      {"too little money at once", 100, "LEFT LEFT LEFT UP ENTER ENTER", MenuAfter::leave, 0},
      {"nothing bought", 5000, "ENTER", MenuAfter::stay, 0},
      {"100 bought, then too little money", 5000,
       "LEFT LEFT UP ENTER  LEFT LEFT LEFT UP ENTER ENTER", MenuAfter::stay, 100},
      {"1000 entered, the land full", 5000, "LEFT LEFT LEFT UP ENTER ENTER", MenuAfter::stay, 1000},
  };
  for (const auto& c : cases) {
    SetUp();
    gs.capital[1] = c.capital;
    MenuAfter after = MenuAfter::stay;
    play(c.keys, [&] { after = plantVines(riesling); });
    EXPECT_EQ(after, c.after) << c.what;
    EXPECT_EQ(gs.vineCount[riesling][1], c.vines) << c.what;
  }
  // The last case: 1000 cost 5000 DM, the cut plants all 1000 and the
  // rebuilt screen says the land is full.
  EXPECT_EQ(gs.capital[1], 0);
}

TEST_F(EstateScreens, VarietyListBackReturnsToTheVineyard) {
  // "Rebsorte anpflanzen", "Zurück    ", then "Zurück" on the vineyard.
  MenuAfter after = MenuAfter::leave;
  const std::string trace =
      play("DOWN DOWN ENTER UP ENTER UP ENTER", [&] { after = showVineyard(); });
  EXPECT_EQ(after, MenuAfter::stay);
  // One heading belongs to the first drawing and one to the return from the variety list; a single
  // one would mean that the list had ended the vineyard screen.
  size_t screens = 0;
  for (size_t at = trace.find("Rebsorten-Info"); at != std::string::npos;
       at = trace.find("Rebsorten-Info", at + 1))
    ++screens;
  EXPECT_EQ(screens, 2u);
}

// Carries the menu result out of readRiesling, which returns nothing. It keeps its value between
// tests, so read it only after a play in the same test.
MenuAfter afterReading = MenuAfter::leave;

// The weather screen is an argument, so it has finished before readGrapes starts; a script needs
// its keys first.
void readRiesling() { afterReading = readGrapes(riesling, showWeatherAndGrapes(riesling)); }

TEST_F(EstateScreens, NothingReadStaysOnTheVineAndAReadVarietyIsNotReadAgain) {
  gs.month = 9;
  gs.vineCount[riesling][1] = 1000;
  gs.grapeKg[riesling][1] = 10000;
  gs.ripePct[riesling][1] = 60;
  gs.overripePct[riesling][1] = 25;
  play("ENTER UP ENTER", readRiesling);  // " Trauben lesen", "Gar keine"
  EXPECT_EQ(gs.grapesReady[riesling][1], 0);
  EXPECT_EQ(gs.grapeKg[riesling][1], 10000);
  EXPECT_EQ(afterReading, MenuAfter::stay);

  play("ENTER DOWN DOWN ENTER ENTER", readRiesling);  // "Reife + überreife Trauben"
  // 60 % of the 10000 kg are ripe and the overripe 25 % are a part of those, so reading both kinds
  // leaves 6000 kg, not 8500.
  EXPECT_EQ(gs.grapeKg[riesling][1], 6000);
  EXPECT_EQ(gs.grapeHarvestKind[riesling][1], harvestBoth);

  // One ENTER is enough now: the screen reports the kind and the amount, and the harvest question
  // is not drawn, so the 6000 kg cannot be cut a second time.
  const std::string again = play("ENTER", readRiesling);
  EXPECT_NE(again.find("\"Leseart           : Reif/überreif gelesen\""), std::string::npos);
  EXPECT_NE(again.find("\"Ihre Traubenmenge :     6000 Stück\""), std::string::npos);
  EXPECT_EQ(again.find("Was möchten Sie lesen"), std::string::npos);
  EXPECT_EQ(gs.grapeKg[riesling][1], 6000);
}

TEST_F(EstateScreens, AVarietyWithoutVinesHasNothingToRead) {
  // September lies in the reading season, so the month is not what withholds the offer.
  gs.month = 9;
  const std::string trace = play("ENTER", readRiesling);
  EXPECT_NE(trace.find("\"Keine Reben !\""), std::string::npos);
  EXPECT_EQ(trace.find("Trauben lesen"), std::string::npos);
}

// Grapes without vines (a save can hold them): "Keine Reben !", and the
// answer given last on the harvest screen decides whether they are read.
TEST_F(EstateScreens, AVarietyWithoutVinesKeepsTheLastHarvestAnswer) {
  // A leftover answer of 1 opens the harvest question although there are no vines; 2 skips it, so
  // that script holds just the ENTER for the wait.
  const struct {
    double lastAnswer;
    const char* keys;
    bool asked;
  } cases[] = {
      {1.0, "ENTER UP ENTER", true},  // the wait, then "Gar keine"
      {2.0, "ENTER", false},
  };
  for (const auto& c : cases) {
    SetUp();
    gs.month = 9;
    gs.grapeKg[riesling][1] = 100;
    // Must follow SetUp, which resets run and with it the answer under test.
    run.harvestChoice = c.lastAnswer;
    const std::string trace = play(c.keys, readRiesling);
    EXPECT_NE(trace.find("\"Keine Reben !\""), std::string::npos) << c.lastAnswer;
    EXPECT_EQ(trace.find("Was möchten Sie lesen") != std::string::npos, c.asked) << c.lastAnswer;
    EXPECT_EQ(run.harvestChoice, c.lastAnswer);
  }
}

TEST_F(EstateScreens, MachineTradeOutsideSpringEndsTheScreen) {
  gs.month = 4;
  MenuAfter after = MenuAfter::leave;
  const std::string trace = play("ENTER ENTER", [&] { after = tradeHarvestMachines(); });
  EXPECT_NE(trace.find("\"Nur im Frühjahr möglich!\""), std::string::npos);
  EXPECT_EQ(after, MenuAfter::stay);
}

TEST_F(EstateScreens, JobCentreDismissesSilentlyOnlyWhatIsThere) {
  // Four UPs exceed these three helpers, so the first attempt has to leave all 3 for the second to
  // dismiss.
  gs.harvestHelpers[1] = 3;
  // "Arbeiter entlassen", "Erntehelfer", 4: refused; then 3; "Zurück".
  const std::string trace =
      play("DOWN ENTER DOWN ENTER UP UP UP UP ENTER  DOWN ENTER DOWN ENTER UP UP UP ENTER UP ENTER",
           showJobCentre);
  EXPECT_EQ(gs.harvestHelpers[1], 0);
  EXPECT_NE(trace.find("\"Wieviel Erntehelfer? \""), std::string::npos);
  EXPECT_NE(trace.find("\"Erntehelfer            :       3\""), std::string::npos);
  EXPECT_NE(trace.find("\"Erntehelfer            :       0\""), std::string::npos);
}

}  // namespace
