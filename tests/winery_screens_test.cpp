// The winery and warehouse screens played on scripted keys: what they ask,
// what they write and what they leave in the state.
#include <gtest/gtest.h>

#include <string>

#include "app/new_game.h"
#include "cellar/cellar_book.h"
#include "cellar/cellar_screens.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "support/fixed_draws.h"
#include "support/lots.h"
#include "support/one_player.h"
#include "support/screen_texts.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"

namespace {

// The keys that turn the digit wheel to n: units first, then one place left.
std::string wheel(int32_t n) {
  std::string keys;
  // The loop runs at least once, so 0 becomes a bare ENTER. 1234 becomes four UP, LEFT, three UP,
  // LEFT, two UP, LEFT, one UP and ENTER.
  do {
    for (int d = 0; d < n % 10; ++d) keys += "UP ";
    n /= 10;
    if (n > 0) keys += "LEFT ";
  } while (n > 0);
  // The trailing space lets callers join wheels and key names without adding separators.
  return keys + "ENTER ";
}

// A test prepares gs, plays a screen function on a string of keys and turns what it drew into
// lines of the form x y "text". It then checks both these lines and the state the screen left. The
// key scripts follow the screens step by step, so a new question or pause in a screen shifts all
// keys after it.
class WineryScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUpOneHuman();
    setPictureRoot(TALVEK_BUILD_DIR "/TALVEK");
  }
  // The grapes have 80 degrees Oechsle; the sugaring and watering tests work out their results
  // from that number.
  static void ripeGrapes(int v, int32_t kg) { readyGrapes(v, kg, 80); }
  static WineLot registered(uint8_t variety, int32_t litres, uint8_t storageKind) {
    // The colour has to follow the variety, because the blending screen refuses to mix red with
    // white.
    return Lot(variety, litres).quality(kabinett).colourOfVariety().stored(storageKind);
  }
};

TEST_F(WineryScreenTest, MustThatDoesNotFitAsksForTheMaximum) {
  struct Case {
    const char* keys;
    bool yes;
  };
  // 1000 kg of ripe grapes give at least 750 litres for 500 litres of space.
  for (const Case c :
       {Case{"ENTER ENTER ENTER UP ENTER", true}, Case{"ENTER DOWN ENTER UP ENTER", false}}) {
    // The first pass changes cellar, space and grapes, so each answer starts from a fresh state.
    SetUp();
    ripeGrapes(riesling, 1000);
    gs.storageSpace[1] = 500;
    const std::string texts = drawnTexts(play(c.keys, [] { pressGrapes(1); }));
    EXPECT_TRUE(has(texts, "60 210 \"Riesling     :     1000 kg\""));
    EXPECT_TRUE(has(texts, "60 300 \"Speicherplatz:      500 Liter\""));
    EXPECT_TRUE(has(texts, "360 210 \"Maximum keltern?\""));
    EXPECT_EQ(has(texts, "360 225 \"500 Liter\""), c.yes);
    // With yes, the 500 litres fill the space and all 1000 kg are used up, though they would have
    // given more must. With no, nothing changes at all.
    EXPECT_EQ(gs.cellar[1][1].litres, c.yes ? 500 : 0);
    EXPECT_EQ(gs.storageSpace[1], c.yes ? 0 : 500);
    EXPECT_EQ(gs.grapeKg[riesling][1], c.yes ? 0 : 1000);
  }
}

// 1000 kg of ripe grapes at the lowest yield give 750 litres: a must that
// exactly fills the space is pressed without the question, one litre less
// space asks it, and so does a single litre of space.
TEST_F(WineryScreenTest, MustThatExactlyFillsTheSpaceIsPressedWithoutTheQuestion) {
  const struct {
    int32_t space;
    const char* keys;
    bool asked;
  } cases[] = {{750, "ENTER ENTER UP ENTER", false},
               {749, "ENTER ENTER ENTER UP ENTER", true},
               {1, "ENTER ENTER ENTER UP ENTER", true}};
  for (const auto& c : cases) {
    SetUp();
    ripeGrapes(riesling, 1000);
    gs.storageSpace[1] = c.space;
    // The yield is drawn at random. Fixing it at the lowest value is what makes 750 litres an
    // exact fit and 749 one too few.
    const FixedDraws lowest;
    const std::string texts = drawnTexts(play(c.keys, [] { pressGrapes(1); }));
    EXPECT_EQ(has(texts, "360 210 \"Maximum keltern?\""), c.asked) << c.space;
    // The amount pressed equals the space in every row: at 750 because the must just fits, at 749
    // and 1 because it is cut to what fits.
    EXPECT_TRUE(has(texts, "360 225 \"" + std::to_string(c.space) + " Liter\"")) << c.space;
    EXPECT_EQ(gs.cellar[1][1].litres, c.space);
    EXPECT_EQ(gs.storageSpace[1], 0);
  }
}

TEST_F(WineryScreenTest, PressingMessages) {
  ripeGrapes(burgunder, 100);
  gs.storageSpace[1] = 0;
  // No free capacity at all: nothing pressed and nothing said.
  std::string texts = drawnTexts(play("DOWN DOWN DOWN ENTER UP ENTER", [] { pressGrapes(1); }));
  EXPECT_EQ(texts.find("Maximum keltern?"), std::string::npos);
  EXPECT_EQ(texts.find("Gekelterte Menge"), std::string::npos);
  EXPECT_EQ(gs.grapeKg[burgunder][1], 100);

  // Riesling has no grapes and the cellar is full: only the first message.
  for (int l = 1; l <= lotSlots; ++l) gs.cellar[1][l] = registered(riesling, 100, inBarrel);
  texts = drawnTexts(play("ENTER ENTER UP ENTER", [] { pressGrapes(1); }));
  EXPECT_TRUE(has(texts, "360 210 \"Keine Trauben vorhanden!\""));
  EXPECT_EQ(texts.find("Lager ist voll!"), std::string::npos);
  // Burgunder still has its 100 kg and the free space is still 0. The full cellar is reported this
  // time, while the first run with the same space but free slots said nothing, so the slots are
  // checked before the space.
  texts = drawnTexts(play("DOWN DOWN DOWN ENTER ENTER UP ENTER", [] { pressGrapes(1); }));
  EXPECT_TRUE(has(texts, "360 210 \"Lager ist voll!\""));
}

TEST_F(WineryScreenTest, PressingFromTheWineryMenuWritesTheAmount) {
  ripeGrapes(trollinger, 400);
  gs.storageSpace[1] = 1500;
  // The menu takes no player argument and works on the current player, unlike pressGrapes(1) in
  // the tests above.
  gs.currentPlayer = 1;
  // "Wein", Trollinger, confirm the amount, back twice.
  MenuAfter after = MenuAfter::leave;
  // The result starts as leave, so the check for stay at the end proves that the menu returned it.
  const std::string texts = drawnTexts(
      play("ENTER UP UP ENTER ENTER UP ENTER UP ENTER", [&] { after = showWineryMenu(); }));
  EXPECT_TRUE(has(texts, "150 220 \"Was möchten Sie gerne keltern?\""));
  const int32_t litres = gs.cellar[1][1].litres;
  // The draw is left free here. 400 kg give 300 litres at the lowest yield of 750 for 1000 kg and
  // at most 320, so the remaining checks use the amount actually pressed.
  EXPECT_GE(litres, 300);
  EXPECT_LE(litres, 320);
  EXPECT_TRUE(has(texts, "360 225 \"" + std::to_string(litres) + " Liter\""));
  EXPECT_EQ(gs.storageSpace[1], 1500 - litres);
  EXPECT_EQ(after, MenuAfter::stay);
}

TEST_F(WineryScreenTest, SektScreen) {
  // 250 litres count as two full hundreds, 2 x 7 = 14 DM. That is exactly the capital, so the
  // purchase succeeds and leaves 0.
  gs.sektCostPer100 = 7;
  gs.capital[1] = 14;
  gs.score[1] = 10;
  gs.cellar[1][3] = registered(burgunder, 250, inBottle);
  gs.cellar[1][3].priceHome = 9;
  // The age is set so that the detail screen can show it was reset: the finished Sekt is 0 months
  // old.
  gs.cellar[1][3].ageMonths = 4;
  gs.cellar[1][4] = registered(burgunder, 250, inBarrel);
  // Lot 4 is in the barrel: silently not offered. Lot 3 made into Sekt.
  std::string texts = drawnTexts(
      play("ENTER " + wheel(4) + "ENTER " + wheel(3) + "ENTER DOWN ENTER", [] { makeSekt(1); }));
  EXPECT_TRUE(has(texts, "100 310 \"Welche Nummer ?\""));
  EXPECT_TRUE(has(texts, "50 250 \"Kosten pro 100 Liter : 7 DM\""));
  EXPECT_TRUE(has(texts, "50 265 \"Kosten gesamt        : 14 DM\""));
  EXPECT_TRUE(has(texts, "50 290 \"Sekt herstellen? \"\n100 305 \"Ja\"\n100 320 \"Nein\""));
  EXPECT_EQ(texts.find("Lagernummer       : 4"), std::string::npos);
  EXPECT_EQ(gs.capital[1], 0);
  EXPECT_EQ(gs.score[1], 20);
  // The colours live in the shared ui state, so a screen that changed them must put them back
  // before the next one draws.
  EXPECT_EQ(::ui.textColour, 15);

  texts = drawnTexts(play("", [] { showLotDetail(1, 3); }));
  for (const char* line :
       {"50 80 \"Weinart           : Sekt\"", "50 110 \"Lagerlänge        : 0 Monate\"",
        "50 200 \"Kohlensäurezusatz : Ja\""})
    EXPECT_TRUE(has(texts, line)) << line;

  // The first Sekt used up the money. 300 litres would cost 21 DM with a capital of 0, so the
  // screen refuses and the lot stays a Kabinett.
  gs.cellar[1][5] = registered(riesling, 300, inBottle);
  gs.cellar[1][5].priceHome = 9;
  texts = drawnTexts(play("ENTER " + wheel(5) + "ENTER ENTER DOWN ENTER", [] { makeSekt(1); }));
  EXPECT_TRUE(has(texts, "50 290 \"Zu wenig Geld !!\""));
  EXPECT_EQ(gs.cellar[1][5].qualityClass, kabinett);
}

TEST_F(WineryScreenTest, SugaringShowsThePreviewAndTheResult) {
  ripeGrapes(riesling, 2000);
  gs.capital[1] = 5000;
  // 10 % at 10 DM each cost 100 DM. They raise the must from 80 to 88 degrees and the 2000 kg to
  // 2020 kg.
  gs.sugarCostPerPercent = 10;
  const std::string texts =
      drawnTexts(play("ENTER " + wheel(10) + "ENTER ENTER", [] { sugarMust(1); }));
  // Two questions and their answers are drawn at the same place, 360 255, one after the other.
  // Both are found because the recorded texts keep what was later drawn over.
  for (const char* line :
       {"325 65 \"Riesling       : 2000\"", "540 50 \"Oechsle°\"", "540 65 \" 80\"",
        "325 160 \"Kosten pro % : 10 DM\"", "325 175 \"Um wieviel % Anzuckern ? \"",
        "360 210 \"Traubenmenge : 2020 kg\"", "360 255 \"Wirklich Panschen\"",
        "360 240 \"Panschwert   : 10 %\"", "360 255 \"Panschart    : Angezuckert\""})
    EXPECT_TRUE(has(texts, line)) << line;
  EXPECT_EQ(gs.capital[1], 4900);
  EXPECT_EQ(gs.grapeOechsle[riesling][1], 88);
}

TEST_F(WineryScreenTest, WateringWritesItsResultWithoutUnit) {
  ripeGrapes(burgunder, 1000);
  gs.capital[1] = 5000;
  // 25 % at 3 DM each cost 75 DM. Water works against the degrees: the weight grows from 1000 to
  // 1250 kg and the must falls from 80 to 60 degrees.
  gs.waterCostPerPercent = 3;
  const std::string texts =
      drawnTexts(play("DOWN DOWN DOWN ENTER " + wheel(25) + "ENTER ENTER", [] { waterMust(1); }));
  // The weight is written twice, with kg at column 360 and without a unit at column 330. The
  // closing quote right after 1250 in the second text is what proves that the unit is absent.
  for (const char* line :
       {"325 175 \"Um wieviel % Anwässern ? \"", "540 110 \" 80\"",
        "360 210 \"Traubenmenge : 1250 kg\"", "360 240 \"Panschart    : Angewässert\"",
        "330 210 \"Traubenmenge : 1250\"", "330 225 \"Oechslegrad  : 60\"",
        "330 240 \"Panschwert   : 25 %\"", "330 255 \"Panschart    : Wasseranreicherung\""})
    EXPECT_TRUE(has(texts, line)) << line;
  EXPECT_EQ(gs.capital[1], 4925);
  EXPECT_EQ(gs.mustAdulterationKind[burgunder][1], 2);
}

TEST_F(WineryScreenTest, MustScreenMessages) {
  struct Case {
    void (*screen)(int);
    uint8_t adulterated;
    int32_t kg;
    const char* message;
  };
  // Each screen is tried without grapes and with grapes the other method has already treated: 2 is
  // watered must given to sugarMust, 1 is sugared must given to waterMust. The texts are matched
  // to the character, including the blank before some exclamation marks.
  const Case cases[] = {
      {sugarMust, 0, 0, "320 210 \"Kein Traubenmost mehr !\""},
      {waterMust, 0, 0, "320 210 \"Kein Traubenmost mehr!\""},
      {sugarMust, 2, 500, "320 210 \"Traubenmost ist schon gezuckert!\""},
      {waterMust, 1, 500, "320 210 \"Traubenmost ist schon gepanscht !\""},
  };
  for (const Case& c : cases) {
    SetUp();
    ripeGrapes(silvaner, c.kg);
    // The mark is set after SetUp and the grapes, since the reset would clear it.
    gs.mustAdulterationKind[silvaner][1] = c.adulterated;
    gs.capital[1] = 5000;
    // Without grapes the screen never asks for a percentage, so the wheel keys are left out; with
    // treated grapes the percentage is entered first.
    const std::string keys =
        c.kg == 0 ? "DOWN DOWN ENTER ENTER" : "DOWN DOWN ENTER " + wheel(5) + "ENTER";
    const Case current = c;
    const std::string texts = drawnTexts(play(keys, [&] { current.screen(1); }));
    EXPECT_TRUE(has(texts, c.message)) << c.message;
    // A refusal costs nothing, whichever reason it has.
    EXPECT_EQ(gs.capital[1], 5000);
  }
}

TEST_F(WineryScreenTest, BlendingScreens) {
  // 300 litres are blended with 1200. The result holds 1500 litres, and the degree of 25 is 300 as
  // a percentage of 1200, not of the whole.
  gs.cellar[1][1] = registered(riesling, 300, inBarrel);
  gs.cellar[1][2] = registered(silvaner, 1200, inBarrel);
  const std::string pick1 = "ENTER " + wheel(1) + "ENTER ";
  const std::string pick2 = "ENTER " + wheel(2) + "ENTER ";
  std::string texts =
      drawnTexts(play("ENTER " + pick1 + "ENTER " + pick2 + "ENTER", [] { blendBarrelWines(1); }));
  EXPECT_TRUE(has(texts, "50 190 \"Bitte den 1. Faß-Wein auswählen !\""));
  EXPECT_TRUE(has(texts, "50 300 \"Bitte den 2. Faß-Wein auswählen !\""));
  EXPECT_TRUE(has(texts, "50 250 \"Diesen Wein vermischen?\""));
  EXPECT_TRUE(has(texts, "50 115 \"Menge          : 1500\""));
  EXPECT_TRUE(has(texts, "50 130 \"Panschgrad     : 25\""));
  // The blend stays in the first slot chosen and the second slot is emptied completely, ready for
  // another lot.
  EXPECT_EQ(gs.cellar[1][2], WineLot{});
  EXPECT_EQ(::ui.textColour, 15);
  EXPECT_EQ(::ui.menuBackColour, 0);

  // Slot 1 now holds the white blend and Portugieser is red, so the pair is refused for its
  // colours.
  gs.cellar[1][3] = registered(portugieser, 400, inBarrel);
  texts = drawnTexts(play("ENTER " + pick1 + "ENTER " + "ENTER " + wheel(3) + "ENTER ENTER",
                          [] { blendBarrelWines(1); }));
  EXPECT_TRUE(has(texts, "50 300 \"Bitte nur Weißweine oder Rotweine!\""));

  // The same pair with the red wine marked as sugared: the screen now names the adulteration,
  // although the colours still do not match.
  gs.cellar[1][3].adulterationKind = 1;
  texts = drawnTexts(play("ENTER " + pick1 + "ENTER " + "ENTER " + wheel(3) + "ENTER ENTER",
                          [] { blendBarrelWines(1); }));
  EXPECT_TRUE(has(texts, "50 310 \"Nicht möglich - Weine sind Verpanscht!\""));
  texts = drawnTexts(play("ENTER " + pick1 + "ENTER " + "ENTER " + wheel(3) + "DOWN ENTER ENTER",
                          [] { blendBarrelWines(1); }));
  EXPECT_TRUE(has(texts, "50 310 \"Das geht leider nicht!\""));
  // None of the three refused attempts touched the first wine; it still has the 1500 litres of the
  // first blend.
  EXPECT_EQ(gs.cellar[1][1].litres, 1500);

  // One wine only: blending is not offered.
  gs.cellar[1][3] = WineLot{};
  texts = drawnTexts(play("DOWN DOWN ENTER ENTER UP ENTER", [] { showAdulterationMenu(1); }));
  EXPECT_TRUE(has(texts, "50 300 \"Nicht genug Weine auf Lager!\""));
}

TEST_F(WineryScreenTest, BuyingBottlesAndSpace) {
  gs.currentPlayer = 1;
  gs.capital[1] = 40000;
  gs.warehouseWorkers[1] = 1;
  // Bottles are sold in full tens: of the 1234 asked for 1230 arrive, 123 x 2 = 246 DM, and the
  // screen shows 4230. The space costs 1000 x 7 = 7000 DM, which leaves 40000 - 246 - 7000 =
  // 32754.
  gs.bottles[1] = 3000;
  gs.bottlePricePer10[1] = 2;
  gs.storageSpace[1] = 1500;
  gs.storagePricePerLitre[1] = 7;
  gs.titleLevel[1] = 1;
  // The title brings its own trailing blank and the name is padded, so the heading is expected
  // with the blanks after OTTO.
  gs.titleName[1][1] = "Herr ";
  gs.playerName[1] = "OTTO    ";
  // Bottles 1234, space 1000, then 20000 bottles (past the worker limit).
  MenuAfter after = MenuAfter::leave;
  const std::string texts =
      drawnTexts(play("DOWN ENTER " + wheel(1234) + "DOWN DOWN ENTER " + wheel(1000) +
                          "DOWN ENTER " + wheel(20000) + "ENTER UP ENTER",
                      [&] { after = showWarehouse(); }));
  EXPECT_TRUE(has(texts, "50 50 \"Herr OTTO    \""));
  EXPECT_TRUE(has(texts, "60 240 \"Preis für 10 Flaschen :        2 DM\""));
  EXPECT_TRUE(has(texts, "60 225 \"Flaschen         :     4230 Stück\""));
  EXPECT_TRUE(has(texts, "60 240 \"Speicherplatz    :     2500 Liter\""));
  EXPECT_TRUE(has(texts, "60 210 \"Kapital          :    32754 DM\""));
  // 20000 bottles would cost 4000 DM, which the remaining money covers; it is the single worker
  // that makes the screen refuse.
  EXPECT_TRUE(has(texts, "200 290 \"Zu wenig Geld/Lagerarbeiter!!\""));
  EXPECT_TRUE(has(texts, "60 255 \"Abfüllbare Weine :        0 Weine\""));
  EXPECT_EQ(gs.costInvestment[1], 246 + 7000);
  EXPECT_EQ(after, MenuAfter::stay);
}

TEST_F(WineryScreenTest, BottlingStartsOverUntilZero) {
  // The 600 litres of lot 2 take 600 bottles and leave 400. Lot 4 then needs 401 and is refused by
  // a single bottle.
  gs.bottles[1] = 1000;
  gs.storageSpace[1] = 0;
  gs.cellar[1][1] = registered(riesling, 200, inBottle);
  gs.cellar[1][2] = registered(trollinger, 600, inBarrel);
  gs.cellar[1][2].ageMonths = 3;
  gs.cellar[1][3] = registered(portugieser, 300, inBarrel);
  gs.cellar[1][3].qualityClass = federweisser;
  // Lot 3 is refused for its age while there are still 400 bottles for its 300 litres, so a lack
  // of bottles cannot be the reason.
  gs.cellar[1][3].ageMonths = 2;
  gs.cellar[1][4] = registered(silvaner, 401, inBarrel);
  gs.cellar[1][5] = Lot(registered(burgunder, 100, inBottle)).quality(sekt).sparkling(2);
  // A bottled lot starts over; lot 2 is bottled; the Federweisser is too
  // old; 401 litres are one more than the bottles left.
  const std::string texts =
      drawnTexts(play(wheel(1) + wheel(2) + wheel(3) + "ENTER " + wheel(4) + "ENTER " + "ENTER",
                      [] { bottleWine(1); }));
  EXPECT_TRUE(has(texts, "50 30 \"Folgende Weine kann man abfüllen :\""));
  // Rows stand 9 pixels apart, slot n at 41 + 9 x n: slot 2 at 59, slot 5 at 86, slot 11 at 140.
  // Empty slots are listed as well, so a lot's row never moves.
  for (const char* row : {"50 59 \" 2\"\n95 59 \"Trollinger\"\n210 59 \"Kabinett\"\n"
                          "342 59 \"    3\"\n420 59 \" Ja\"\n470 59 \"     600\"",
                          "50 50 \" 1\"\n95 50 \"Riesling\"\n210 50 \"Kabinett\"\n"
                          "342 50 \"    0\"\n420 50 \"Nein\"",
                          "50 140 \"11\"\n210 140 \"unangemeldet!\"\n342 140 \"    0\"\n"
                          "420 140 \"----\"\n470 140 \"       0\""})
    EXPECT_TRUE(has(texts, row)) << row;
  EXPECT_TRUE(has(texts, "60 260 \"Flaschenanzahl :     400 Stück\""));
  EXPECT_TRUE(has(texts, "75 300 \"Zu spät für den Federweißer!\""));
  EXPECT_TRUE(has(texts, "75 300 \"Zu wenig Flaschen!\""));
  EXPECT_TRUE(has(texts, "210 86 \"Sekt\""));
  EXPECT_EQ(gs.cellar[1][2].storageKind, inBottle);
  // Bottling gives back the barrel space, one litre for each litre bottled: from 0 to 600.
  EXPECT_EQ(gs.storageSpace[1], 600);
  EXPECT_EQ(gs.cellar[1][3].storageKind, inBarrel);
}

}  // namespace
