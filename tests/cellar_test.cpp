/*
 * Checks how stored wine ages and expires at the month start, when a cellar slot becomes free
 * again, and what the cellar screens draw. The tests work on the global gs: lots are placed in
 * gs.cellar[player][slot], both counted from 1, then ageCellar() or a screen runs and the state or
 * the drawn text is read back. Screen tests feed a string of keys to play() and search the result
 * of drawnTexts(), whose lines hold x, y and the quoted text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/new_game.h"
#include "cellar/cellar_book.h"
#include "cellar/cellar_screens.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "support/lots.h"
#include "support/one_player.h"
#include "support/screen_texts.h"
#include "ui/pictures.h"
#include "ui/screen_state.h"

namespace {

class CellarTest : public ::testing::Test {
 protected:
  // gs is global, so without this reset the lots of one test would still lie in the cellar of the
  // next.
  void SetUp() override { gs = GameState{}; }
  // The amount is fixed at 500 litres, which the ageing tests use to recognise a lot that was
  // kept.
  static WineLot lot(uint8_t variety, uint8_t qualityClass, uint8_t storageKind, int16_t age,
                     int16_t sparklingAge = 0) {
    return storedLot(variety, 500, qualityClass, storageKind, age, sparklingAge);
  }
};

// Pairs of cases sit on both sides of a limit: a barrel lot going from 6 to 7 months stays, one
// going from 7 to 8 is cleared. For Sekt only the Sekt age moves, from 35 to 36, while the
// ordinary age stays at 20.
TEST_F(CellarTest, AgeingAndExpiry) {
  struct Case {
    const char* what;
    WineLot before;
    bool kept;
    int16_t age, sparklingAge;  // after the month start, if kept
  };
  const Case cases[] = {
      {"barrel at its seventh month start", lot(riesling, 0, inBarrel, 6), true, 7, 0},
      {"barrel at its eighth month start", lot(riesling, 3, inBarrel, 7), false, 0, 0},
      {"bottled the month before", lot(riesling, 3, inBottle, 7), true, 8, 0},
      {"Federweisser turning 2", lot(trollinger, federweisser, inBarrel, 1), true, 2, 0},
      {"Federweisser turning 3", lot(trollinger, federweisser, inBarrel, 2), false, 0, 0},
      {"bottled Riesling reaching 400", lot(riesling, 4, inBottle, 399), true, 400, 0},
      {"bottled Riesling reaching 401", lot(riesling, 4, inBottle, 400), false, 0, 0},
      {"bottled Burgunder reaching 37", lot(burgunder, 3, inBottle, 36), false, 0, 0},
      {"bottled Silvaner reaching 60", lot(silvaner, 3, inBottle, 59), true, 60, 0},
      {"bottled Eiswein never expires", lot(burgunder, eiswein, inBottle, 999), true, 1000, 0},
      {"Sekt within its shelf life", lot(burgunder, sekt, inBottle, 20, 35), true, 20, 36},
      {"Sekt past its shelf life", lot(burgunder, sekt, inBottle, 20, 36), false, 0, 0},
      // A damaged save: a bottled lot without a variety has no shelf life.
      {"bottled without a variety", lot(0, 3, inBottle, 5), true, 6, 0},
  };
  for (const Case& c : cases) {
    // The whole slot is overwritten, so a lot cleared in one case has no effect on the next.
    gs.cellar[2][5] = c.before;
    ageCellar();
    const WineLot& after = gs.cellar[2][5];
    if (c.kept) {
      EXPECT_EQ(after.litres, 500) << c.what;
      EXPECT_EQ(after.ageMonths, c.age) << c.what;
      EXPECT_EQ(after.sparklingAgeMonths, c.sparklingAge) << c.what;
    } else {
      // An expired lot has to equal a fresh one in every compared field; 0 litres alone would not
      // make the slot free for findFreeLot().
      EXPECT_EQ(after, WineLot{}) << c.what;
    }
  }
}

// Each variety's shelf life in the bottle, for still wine by its age and
// for Sekt by its Sekt age: reaching the limit keeps the lot, passing it
// clears it.
TEST_F(CellarTest, ShelfLifeOfEveryVariety) {
  // Indexed by variety number less one, so the order must follow the variety numbers: Riesling
  // first with 400, Silvaner third with 60.
  constexpr int16_t limit[varietyCount] = {400, 200, 60, 36, 36, 60};
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    for (const bool asSekt : {false, true}) {
      for (const int16_t after : {limit[v - 1], static_cast<int16_t>(limit[v - 1] + 1)}) {
        // Starts one month short, since ageCellar() adds the last one: Riesling at 399 reaches 400
        // and stays, at 400 it reaches 401 and goes.
        const int16_t before = static_cast<int16_t>(after - 1);
        // The Sekt lot keeps a low ordinary age of 5, so only its Sekt age can bring it to the
        // limit.
        gs.cellar[3][9] =
            asSekt ? lot(v, sekt, inBottle, 5, before) : lot(v, auslese, inBottle, before);
        ageCellar();
        const bool kept = gs.cellar[3][9].litres == 500;
        EXPECT_EQ(kept, after == limit[v - 1])
            << "variety " << int{v} << (asSekt ? ", Sekt age " : ", age ") << after;
      }
    }
  }
}

// findFreeLot() returns 0 for a full cellar. Selling the last litre does not free a slot at once;
// the next ageCellar() clears it.
TEST_F(CellarTest, SoldOutSlotIsFreeOnlyAfterTheMonthStart) {
  for (int l = 1; l <= lotSlots; ++l) gs.cellar[1][l] = lot(riesling, 3, inBottle, 10);
  EXPECT_EQ(findFreeLot(1), 0);
  gs.cellar[1][7].litres = 0;  // sold out this month; keeps its class
  gs.cellar[1][12].litres = 0;
  EXPECT_EQ(findFreeLot(1), 0);
  ageCellar();
  EXPECT_EQ(gs.cellar[1][7], WineLot{});
  // Slot 12 was sold out as well, so the answer 7 also shows that the lowest free number wins.
  EXPECT_EQ(findFreeLot(1), 7);
  EXPECT_EQ(findFreeLot(2), 1);
  // Refills the two freed slots, which leaves slot 20 as the only empty one.
  gs.cellar[1][7] = gs.cellar[1][12] = gs.cellar[1][1];
  gs.cellar[1][20] = WineLot{};
  EXPECT_EQ(findFreeLot(1), 20) << "the last slot";
}

// One litre is the smallest amount that is not sold out, so such a lot must still age and not be
// cleared.
TEST_F(CellarTest, ASingleLitreAgesToo) {
  gs.cellar[1][1] = lot(riesling, kabinett, inBottle, 4);
  gs.cellar[1][1].litres = 1;
  gs.cellar[1][2] = lot(riesling, sekt, inBottle, 4, 6);
  gs.cellar[1][2].litres = 1;
  ageCellar();
  EXPECT_EQ(gs.cellar[1][1].ageMonths, 5);
  EXPECT_EQ(gs.cellar[1][2].sparklingAgeMonths, 7);
}

// Uses the last slot of every player, so a loop over players or slots that ends one too early is
// noticed.
TEST_F(CellarTest, AgeingCoversAllPlayers) {
  for (int p = 1; p <= playerSlots; ++p) gs.cellar[p][20] = lot(silvaner, 2, inBottle, 3);
  ageCellar();
  for (int p = 1; p <= playerSlots; ++p) EXPECT_EQ(gs.cellar[p][20].ageMonths, 4);
}

class CellarScreenTest : public CellarTest {
 protected:
  // Replaces the base SetUp() without calling it, so the starting state is the one setUpOneHuman()
  // leaves.
  void SetUp() override {
    setUpOneHuman();
    setPictureRoot(TALVEK_BUILD_DIR "/TALVEK");
  }
};

// A lot's row stands at y = 30 + 12 times its number: lot 3 at 66, lot 4 at 78, lot 20 at 270.
TEST_F(CellarScreenTest, LotListRows) {
  WineLot bottled = lot(riesling, spaetlese, inBottle, 14);
  bottled.priceHome = 23;
  bottled.litres = 1500;
  gs.cellar[1][3] = bottled;
  gs.cellar[1][4] = lot(trollinger, trockenbeerenauslese, inBarrel, 5);
  gs.cellar[1][5] = lot(burgunder, sekt, inBottle, 12, 3);
  const std::string texts = drawnTexts(play("", [] { drawLotList(1); }));
  for (const char* row : {
           "20 20 \"Nr.  Rebe           Weinart       Lagerlänge  Faß?     Preis     Menge\"\n",
           "20 66 \" 3\"\n65 66 \"Riesling\"\n180 66 \"Spätlese\"\n312 66 \"  14\"\n"
           "390 66 \"Nein\"\n460 66 \"   23\"\n530 66 \"  1500\"\n",
           "180 78 \"Trockenbeerea\"\n312 78 \"   5\"\n390 78 \"  Ja\"\n",
           "312 90 \"   3\"\n",  // a Sekt shows its Sekt age
           // An empty slot: no grape name, the unregistered class, no storage.
           "20 270 \"20\"\n65 270 \"\"\n180 270 \"unangemeldet!\"\n312 270 \"   0\"\n"
           "390 270 \"----\"\n",
       })
    EXPECT_NE(texts.find(row), std::string::npos) << row;
}

TEST_F(CellarScreenTest, LotDetail) {
  struct Case {
    int16_t age;
    const char* ageLine;
  };
  // The closing quote belongs to the expected text; without it "1 Monat" would also match "1
  // Monate".
  for (const Case c : {Case{1, "1 Monat\""}, Case{0, "0 Monate\""}, Case{2, "2 Monate\""}}) {
    WineLot kept = lot(silvaner, kabinett, inBarrel, c.age);
    kept.colour = whiteWine;
    kept.harvestKind = harvestBoth;
    kept.nobleRot = 1;
    gs.cellar[2][9] = kept;
    const std::string texts = drawnTexts(play("", [] { showLotDetail(2, 9); }));
    EXPECT_NE(texts.find("50 50 \"Lagernummer       : 9\""), std::string::npos);
    EXPECT_NE(texts.find(std::string("50 110 \"Lagerlänge        : ") + c.ageLine),
              std::string::npos)
        << c.age;
    for (const char* line :
         {"50 65 \"Rebsorte          : Silvaner\"", "50 95 \"Weinsorte         : Weißwein\"",
          "50 125 \"Lagerart          : Im Faß\"", "50 155 \"vorhandene Menge  : 500 Liter\"",
          "50 215 \"Wie gelesen? Reif/Überreif\"", "50 230 \"Edelfäulnis? Ja\""})
      EXPECT_NE(texts.find(line), std::string::npos) << line;
  }
  // Compares the complete output, so an empty slot may draw its number and the notice but nothing
  // else.
  EXPECT_EQ(drawnTexts(play("", [] { showLotDetail(2, 10); })),
            "50 50 \"Lagernummer       : 10\"\n50 150 \"Noch kein Eintrag!\"\n");
}

TEST_F(CellarScreenTest, CellarBookDetailNumbers) {
  // Slot 20 is the last one, and dialling 25 is expected to open it.
  gs.cellar[1][20] = lot(riesling, kabinett, inBottle, 30);
  // "Nähere Informationen", 25 on the wheel, confirm the detail, "Zurueck".
  const std::string shown = drawnTexts(
      play("ENTER UP UP UP UP UP LEFT UP UP ENTER ENTER DOWN ENTER", [] { showCellarBook(1); }));
  EXPECT_NE(shown.find("\"Lagernummer       : 20\""), std::string::npos);
  EXPECT_NE(shown.find("60 310 \"Welche Nummer?\""), std::string::npos);

  // Confirming the untouched wheel gives 0; the remaining keys leave the menu.
  const std::string none = drawnTexts(play("ENTER ENTER DOWN ENTER", [] { showCellarBook(1); }));
  EXPECT_NE(none.find("\"Welche Nummer?\""), std::string::npos);
  EXPECT_EQ(none.find("Lagernummer"), std::string::npos) << "0 shows nothing";
}

TEST_F(CellarScreenTest, CellarBookRestoresTheNormalStyle) {
  play("DOWN ENTER", [] { showCellarBook(1); });
  EXPECT_EQ(::ui.textColour, 15);
  EXPECT_EQ(::ui.menuBackColour, 0);
}

TEST_F(CellarScreenTest, VarietyMenu) {
  struct Case {
    const char* keys;
    int chosen;
  };
  // Six varieties are followed by "Zurück" as choice 7, and UP from the first row wraps round to
  // it. Rows are 12 apart, the last argument: the third at 100 + 24, the seventh at 100 + 72.
  for (const Case c : {Case{"ENTER", 1}, Case{"DOWN DOWN DOWN ENTER", 4}, Case{"UP ENTER", 7}}) {
    int chosen = 0;
    const std::string texts =
        drawnTexts(play(c.keys, [&] { chosen = chooseVariety(300, 100, 12); }));
    EXPECT_EQ(chosen, c.chosen) << c.keys;
    EXPECT_NE(texts.find("300 124 \"Silvaner\""), std::string::npos);
    EXPECT_NE(texts.find("300 172 \"Zurück    \""), std::string::npos);
  }
}

}  // namespace
