/*
 * Pins down the cellar inspection from its rules up to its screens. Single functions are checked
 * first: which lots fail, then the arithmetic of fines, bribes and skipped lots. The other tests
 * play runWineInspection by scripted keys, then read the trace of drawn text and the shared state
 * gs, above all the capital and cellar of player 1. The state has to be filled before the script
 * runs, and SetUp is called again where one test plays several inspections, because seizures and
 * payments stay in gs.
 */
#include "events/inspection.h"

#include "events/events_screens.h"
#include "support/events_fixture.h"
#include "support/fixed_draws.h"

namespace {

using Inspection = EventsTest;

// Kind 1 is sugar and kind 2 water here. Tafelwein may have a degree of up to 10, while 1 % is
// already too much for Qualitaetswein; unregistered wine passes even at 20 %.
TEST_F(Inspection, WhichLotsFail) {
  struct Case {
    const char* what;
    WineLot lot;
    bool fails;
  };
  // Kabinett at this degree would fail in bottles, so the pass expected below comes from the
  // storage kind alone.
  WineLot barrel = bottled(kabinett, 500, 1, 5);
  barrel.storageKind = inBarrel;
  const Case cases[] = {
      {"Kabinett sugared by 3 %", bottled(kabinett, 500, 1, 3), true},
      {"Qualitaetswein watered by 1 %", bottled(qualitaetswein, 500, 2, 1), true},
      {"Kabinett marked but degree 0", bottled(kabinett, 500, 1, 0), false},
      {"Tafelwein by 10 %", bottled(tafelwein, 500, 2, 10), false},
      {"Tafelwein by 11 %", bottled(tafelwein, 500, 2, 11), true},
      {"unregistered", bottled(unregistered, 500, 1, 20), false},
      {"in the barrel", barrel, false},
      {"empty", bottled(kabinett, 0, 1, 20), false},
      {"never adulterated", bottled(kabinett, 500, 0, 20), false},
  };
  for (const Case& c : cases) EXPECT_EQ(failsInspection(c.lot), c.fails) << c.what;
}

TEST_F(Inspection, FinesAndBribes) {
  // Whole hundreds of litres * degree * factor: 1 * 5 * 30 = 150. Below 100 litres that product is
  // 0 and 1000 per title level is due instead, so level 4 pays 4000.
  EXPECT_EQ(inspectionFine(bottled(kabinett, 150, 1, 5), 30, 1), 150);
  EXPECT_EQ(inspectionFine(bottled(kabinett, 50, 1, 20), 39, 4), 4000);
  // A fortune of wine does not wrap the fine.
  EXPECT_EQ(inspectionFine(bottled(kabinett, 2000000000, 1, 255), 39, 1), 2147483647);

  struct Bribe {
    int32_t capital, offered, paid;
  };
  // A bribe is cut to capital + 10000, but not below 0: a capital of 5000 allows 15000 of the
  // 50000 offered, -10000 allows nothing.
  for (const Bribe b : {Bribe{5000, 50000, 15000}, Bribe{5000, 0, 0}, Bribe{40000, 20000, 20000},
                        Bribe{-10000, 5000, 0}, Bribe{-20000, 0, 0}, Bribe{-20000, 9999999, 0}}) {
    EXPECT_EQ(boundedBribe(b.capital, b.offered), b.paid) << b.capital << " " << b.offered;
  }
  struct First {
    int32_t bribe;
    int64_t pricePerLot;
    int lot;
  };
  // The first lot inspected is bribe / price + 1 in whole numbers, held to 20: 20000 / 7000 skips
  // 2 lots and starts at lot 3, while 6999 skips none.
  for (const First f :
       {First{0, 7000, 1}, First{20000, 7000, 3}, First{6999, 7000, 1}, First{18 * 7000, 7000, 19},
        First{19 * 7000, 7000, 20}, First{9999999, 6001, 20}}) {
    EXPECT_EQ(firstLotAfterBribe(f.bribe, f.pricePerLot), f.lot) << f.bribe;
  }
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    seedRandom(seed);
    const int64_t price = drawPricePerLot(3);
    EXPECT_GE(price, 3 * 6001);
    EXPECT_LE(price, 3 * 8000);
  }
}

// The fine factor Random(30) + 10 and the price per skipped lot
// (Random(2000) + 6001) * title at their ends, and the fine's screen lines
// where they are written.
TEST_F(Inspection, FineFactorAndPricePerLotAtBothEnds) {
  for (const int highest : {0, 1}) {
    const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
    EXPECT_EQ(drawFineFactor(), highest ? 39 : 10);
    EXPECT_EQ(drawPricePerLot(3), highest ? 3 * 8000 : 3 * 6001);
    // A lowest draw gives 0 whatever its range, so the ranges themselves are compared as well.
    EXPECT_EQ(draws.asked(), (std::vector<int32_t>{30, 2000}));
  }
  struct Case {
    WineLot lot;
    int32_t factorDraw;
    const char* fineLine;
    const char* lotLine;
  };
  // Draws 0 and 29 mean factors 10 and 39: 1 * 5 * 10 = 50 and 1 * 5 * 39 = 195, while 99 litres
  // cost the flat 1000. The Tafelwein line leaves the lot number unpadded.
  const Case cases[] = {
      {bottled(spaetlese, 150, 1, 5), 0, R"(130 240 "      50 DM")",
       R"(130 260 "Lagernummer  7 wird beschlagnahmt !")"},
      {bottled(spaetlese, 150, 1, 5), 29, R"(130 240 "     195 DM")",
       R"(130 260 "Lagernummer  7 wird beschlagnahmt !")"},
      {bottled(tafelwein, 99, 2, 11), 29, R"(130 240 "    1000 DM")",
       R"(130 260 "Lagernummer 7 wird beschlagnahmt !")"},
  };
  for (const Case& c : cases) {
    SetUp();
    gs.cellar[1][7] = c.lot;
    const FixedDraws draws({c.factorDraw}, FixedDraws::Then::fail);
    const std::string trace = play("DOWN ENTER ENTER ENTER", runWineInspection);
    const std::string texts = drawnTexts(trace);
    // The fine's two lines are cleared first, in colour 0.
    std::string blocks;
    for (int i = 0; i < 23; ++i) blocks += "█";
    EXPECT_TRUE(has(trace, "text 130 240 0 left \"" + blocks + "\"")) << trace;
    EXPECT_TRUE(has(trace, R"(text 130 260 0 left "Lagernummer ██ wird beschlagnahmt !")"));
    EXPECT_TRUE(has(texts, c.fineLine)) << texts;
    EXPECT_TRUE(has(texts, c.lotLine)) << texts;
    EXPECT_TRUE(has(texts, R"(130 220 "Sie haben gepanscht!")")) << texts;
    EXPECT_TRUE(has(texts, R"(230 200 " 7")")) << texts;
    EXPECT_TRUE(has(texts, R"(130 230 "Ihre Strafe beläuft sich auf :")")) << texts;
    EXPECT_EQ(gs.cellar[1][7].litres, 0);
  }
}

TEST_F(Inspection, NeinInspectsAllTwentyLots) {
  gs.cellar[1][20] = bottled(tafelwein, 1000, 2, 20);
  gs.cellar[1][7] = bottled(spaetlese, 1000, 1, 4);
  gs.cellar[1][8] = bottled(spaetlese, 1000, 0, 0);
  startHeadlessWithScript("DOWN ENTER ENTER ENTER ENTER");
  takeTestTrace();
  runWineInspection();
  const std::string trace = takeTestTrace();
  // One pause belongs to each lot, empty ones included, so the count shows that no slot was passed
  // over.
  size_t pauses = 0;
  for (size_t at = trace.find("pause 400"); at != std::string::npos;
       at = trace.find("pause 400", at + 1))
    ++pauses;
  EXPECT_EQ(pauses, 20u);
  EXPECT_EQ(gs.cellar[1][7].litres, 0);
  EXPECT_EQ(gs.cellar[1][20].litres, 0);
  EXPECT_EQ(gs.cellar[1][8].litres, 1000);
  EXPECT_NE(trace.find("\"Lagernummer  7 wird beschlagnahmt !\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("\"Lagernummer 20 wird beschlagnahmt !\""), std::string::npos);
  EXPECT_NE(trace.find("\"Die nächste Weinprüfung kommt gewiß !\""), std::string::npos);
  // The factor is random here, so the bound uses the smallest, 10: at least 400 for lot 7 and 2000
  // for lot 20.
  EXPECT_LE(gs.capital[1], 40000 - 10 * 10 * 4 - 10 * 10 * 20);
}

TEST_F(Inspection, CoffeeWithoutBribeAndABribeThatSkipsEverything) {
  gs.cellar[1][1] = bottled(kabinett, 1000, 1, 4);
  // "Ja", a bribe of 0 on the wheel, the fine, the farewell.
  std::string texts = shownTexts(play("ENTER ENTER ENTER ENTER", runWineInspection));
  EXPECT_TRUE(has(texts, "ihm, daß Sie DM 40000")) << texts;
  EXPECT_TRUE(has(texts, "Es wird nun geprüft :"));
  EXPECT_EQ(gs.cellar[1][1].litres, 0);

  SetUp();
  gs.capital[1] = 5000;
  gs.cellar[1][1] = bottled(kabinett, 1000, 1, 4);
  // "Ja", then 0099999 on the wheel: the bribe is cut to 15000, which at
  // level 1 skips at most 2 lots. The caret starts under the units.
  texts = shownTexts(
      play("ENTER DOWN LEFT DOWN LEFT DOWN LEFT DOWN LEFT DOWN ENTER ENTER", runWineInspection));
  // 5000 - 15000, so no fine was taken either. A lot costs at most 8000 at level 1, which is why
  // the bribe covers lot 1 on every draw.
  EXPECT_EQ(gs.capital[1], -10000);
  EXPECT_EQ(gs.cellar[1][1].litres, 1000);  // lot 1 was skipped
  EXPECT_TRUE(has(texts, "Es wird nun geprüft :"));

  SetUp();
  gs.capital[1] = 9000000;
  gs.cellar[1][20] = bottled(kabinett, 1000, 1, 4);
  // UP sets the units to 1, six steps left reach the millions, and UP makes 1000001. This ends the
  // visit before lot 20, which firstLotAfterBribe alone would still leave to be inspected.
  texts =
      shownTexts(play("ENTER UP LEFT LEFT LEFT LEFT LEFT LEFT UP ENTER ENTER", runWineInspection));
  EXPECT_EQ(gs.capital[1], 9000000 - 1000001);
  EXPECT_FALSE(has(texts, "Es wird nun geprüft :")) << texts;
  EXPECT_TRUE(has(texts, "Bis demnächst! "));
  EXPECT_EQ(gs.cellar[1][20].litres, 1000);
}

}  // namespace
