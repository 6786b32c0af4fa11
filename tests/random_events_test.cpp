#include "sim/random_events.h"

#include "support/events_fixture.h"

namespace {

class RandomEvents : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    gs.bottles[1] = 3000;
    gs.storageSpace[1] = 1500;
    gs.warehouseWorkers[1] = 1;
  }
  static void grapesOnTheVine(int q, int v, int32_t kg, uint8_t oechsle) {
    gs.grapeKg[v][q] = kg;
    gs.grapesReady[v][q] = 0;
    gs.grapeOechsle[v][q] = oechsle;
  }
};

TEST_F(RandomEvents, Nothing1975ButTheHeading) {
  gs.year = 1975;
  startHeadlessWithScript("");
  takeTestTrace();
  runRandomEvents();
  const std::string trace = takeTestTrace();
  EXPECT_NE(trace.find("\"Frau ANNA  :\""), std::string::npos) << trace;
  EXPECT_EQ(trace.find("picture"), std::string::npos);
  EXPECT_EQ(trace.find("wait"), std::string::npos);
}

// Each event number with the season or estate that keeps it quiet and the
// one that lets it happen: whether its first line is shown.
TEST_F(RandomEvents, ConditionsAtTheirBoundaries) {
  struct Case {
    const char* what;
    int n;
    int month;
    void (*setUp)();
    const char* firstLine;
    bool happens;
  };
  const Case cases[] = {
      {"storm in June", 17, 6, [] { grapesOnTheVine(1, 1, 1000, 50); }, "Durch ein sehr heftiges",
       false},
      {"storm in July", 17, 7, [] {}, "Durch ein sehr heftiges", true},
      {"storm in August", 17, 8, [] {}, "Durch ein sehr heftiges", true},
      {"storm in September", 17, 9, [] {}, "Durch ein sehr heftiges", false},
      {"drought in May", 37, 5, [] {}, "Es gab eine Trockenperiode", false},
      {"drought in June", 58, 6, [] {}, "Es gab eine Trockenperiode", true},
      {"rain in June", 41, 6, [] {}, "Es gab überraschend viele", false},
      {"rain in July", 41, 7, [] {}, "Es gab überraschend viele", true},
      {"frost in August", 43, 8, [] {}, "Über Nacht hat es ganz", false},
      {"frost in September", 43, 9, [] {}, "Über Nacht hat es ganz", true},
      {"heat in September", 60, 9, [] {}, "Überraschende Hitzewelle !", true},
      {"heat in October", 45, 10, [] {}, "Überraschende Hitzewelle !", false},
      {"disease with 10 vines", 5, 3, [] { gs.vineCount[riesling][1] = 10; },
       "an einer Krankheit !", false},
      {"disease with 11 vines", 5, 3, [] { gs.vineCount[riesling][1] = 11; },
       "an einer Krankheit !", true},
      {"ditch without helper", 25, 3, [] { gs.harvestMachines[1] = 1; },
       "Einer Ihrer Erntehelfer  ", false},
      {"ditch with helper", 25, 3,
       [] {
         gs.harvestMachines[1] = 1;
         gs.harvestHelpers[1] = 1;
       },
       "Einer Ihrer Erntehelfer  ", true},
      {"theft without worker", 21, 3, [] { gs.warehouseWorkers[1] = 0; },
       "Ihr Lagerarbeiter machte ", false},
      {"theft with too little space", 21, 3, [] { gs.storageSpace[1] = 99; },
       "Ihr Lagerarbeiter machte ", false},
      {"tramps in an empty cellar", 49, 3, [] {}, "Ein paar Penner brechen in", false},
      {"tramps with barrel wine", 49, 3,
       [] {
         gs.cellar[1][4] = bottled(tafelwein, 300);
         gs.cellar[1][4].storageKind = inBarrel;
       },
       "Ein paar Penner brechen in", true},
      {"burglary with 0 bottles", 19, 3, [] { gs.bottles[1] = 0; }, "0 Flaschen gingen", true},
      {"local competition, lot 1..5 empty", 29, 3, [] {}, "Sie stellen einen Ihrer  ", false},
      {"a quiet number", 2, 3, [] {}, "Sie gewinnen im Lotto !", false},
      {"lottery", 1, 3, [] {}, "Sie gewinnen im Lotto !", true},
  };
  for (const Case& c : cases) {
    SetUp();
    gs.month = static_cast<int16_t>(c.month);
    c.setUp();
    const std::string texts = shownTexts(play("ENTER ENTER", [&c] { runRandomEvent(c.n); }));
    EXPECT_EQ(has(texts, c.firstLine), c.happens) << c.what << "\n" << texts;
    if (!c.happens) {
      EXPECT_TRUE(texts.empty()) << c.what;
    }
    if (c.n == 49 && c.happens) {
      EXPECT_EQ(gs.cellar[1][4].litres, 300) << "barrel wine untouched";
    }
  }
}

TEST_F(RandomEvents, EstateEffects) {
  gs.vineCount[riesling][1] = 11;
  grapesOnTheVine(1, riesling, 1000, 60);
  loseVinesToDisease(1, riesling, 9);
  EXPECT_EQ(gs.vineCount[riesling][1], 11);  // 11 * 9 div 100 = 0
  EXPECT_EQ(gs.grapeKg[riesling][1], 910);
  gs.grapesReady[silvaner][1] = 1;
  gs.grapeKg[silvaner][1] = 500;  // read: waits at the press
  loseGrapesToStorm(1, 10);
  EXPECT_EQ(gs.grapeKg[riesling][1], 819);
  EXPECT_EQ(gs.grapeKg[silvaner][1], 500);

  gs.storageSpace[1] = 300;
  EXPECT_FALSE(workerMakesOff(1, 400));
  EXPECT_TRUE(workerMakesOff(1, 300));
  EXPECT_EQ(gs.storageSpace[1], 0);
  EXPECT_EQ(gs.warehouseWorkers[1], 0);

  gs.machineCondition[1] = 75;
  gs.harvestHelpers[1] = 2;
  sinkMachine(1, 1500);
  EXPECT_EQ(gs.machineCondition[1], 37);
  EXPECT_EQ(gs.harvestHelpers[1], 1);
  EXPECT_EQ(gs.capital[1], 38500);

  gs.vineyardCondition[1] = 5;
  shakeVineyard(1, 9);
  EXPECT_EQ(gs.vineyardCondition[1], 0);
  EXPECT_EQ(gs.vineCount[riesling][1], 11);  // 11 * 9 div 100 = 0 again
}

TEST_F(RandomEvents, ShedRepairGrowsWithTheTitle) {
  gs.titleLevel[1] = 12;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    gs.capital[1] = 0;
    seedRandom(seed);
    shownTexts(play("ENTER", [] { runRandomEvent(23); }));
    EXPECT_LE(gs.capital[1], -12000);
    EXPECT_GE(gs.capital[1], -72000);
    EXPECT_EQ(gs.capital[1] % 12, 0);
  }
}

TEST_F(RandomEvents, WineEffects) {
  gs.cellar[1][1] = bottled(kabinett, 1000);
  gs.cellar[1][1].oechsle = 250;
  gs.cellar[1][2] = bottled(kabinett, 1000);
  gs.cellar[1][2].oechsle = 80;
  gs.cellar[1][3] = bottled(kabinett, 1000);
  gs.cellar[1][3].storageKind = inBarrel;
  correctOechsleBook(1, 6);
  EXPECT_EQ(gs.cellar[1][1].oechsle, 250);  // 256 would wrap in 8 bits
  EXPECT_EQ(gs.cellar[1][2].oechsle, 86);
  trampsDrink(1, 11);
  EXPECT_EQ(gs.cellar[1][1].litres, 890);
  EXPECT_EQ(gs.cellar[1][3].litres, 1000);

  // A lot with 1 quality point loses the drawn 2 or 3 and keeps 0.
  gs.cellar[1][1].qualityPoints = 1;
  for (int l = 2; l <= 5; ++l) gs.cellar[1][l] = gs.cellar[1][1];
  const std::string texts = shownTexts(play("ENTER", [] { runRandomEvent(31); }));
  EXPECT_TRUE(has(texts, "und verliert 2") || has(texts, "und verliert 3")) << texts;
  for (int l = 1; l <= 5; ++l) {
    const bool drawn = has(texts, "Lagernummer : " + std::to_string(l));
    EXPECT_EQ(gs.cellar[1][l].qualityPoints, drawn ? 0 : 1) << l;
  }
  EXPECT_FALSE(takesPartLocally(bottled(unregistered, 100)));
  EXPECT_FALSE(takesPartLocally(bottled(sekt, 100)));
  EXPECT_TRUE(takesPartLocally(bottled(eiswein, 100)));
}

TEST_F(RandomEvents, RegionalWeatherStrikesEverySlotOfTheRegion) {
  // Slots 2 (human) and 3 (computer) farm in Rheinhessen, slot 1 elsewhere.
  grapesOnTheVine(2, riesling, 1000, 190);
  grapesOnTheVine(3, silvaner, 1000, 25);
  grapesOnTheVine(3, burgunder, 1000, 60);
  grapesOnTheVine(1, riesling, 1000, 60);
  gs.grapeKg[trollinger][3] = 1000;
  gs.grapesReady[trollinger][3] = 1;  // read: not on the vine
  gs.grapeOechsle[trollinger][3] = 60;
  raiseMustWeight(rheinhessen, 30);
  EXPECT_EQ(gs.grapeOechsle[riesling][2], 200);
  EXPECT_EQ(gs.grapeOechsle[silvaner][3], 55);
  EXPECT_EQ(gs.grapeOechsle[riesling][1], 60);
  EXPECT_EQ(gs.grapeOechsle[trollinger][3], 60);
  lowerMustWeight(rheinhessen, 30);
  EXPECT_EQ(gs.grapeOechsle[silvaner][3], 25);
  EXPECT_EQ(gs.grapeOechsle[burgunder][3], 60);
  lowerMustWeight(rheinhessen, 30);
  EXPECT_EQ(gs.grapeOechsle[silvaner][3], 0);
  EXPECT_EQ(gs.grapeOechsle[burgunder][3], 30);

  gs.grapeKg[burgunder][3] = 1;
  freezeGrapes(rheinhessen, 9);
  EXPECT_EQ(gs.grapeKg[silvaner][3], 910);
  EXPECT_EQ(gs.grapeKg[burgunder][3], 1);  // 1 * 9 div 100 = 0 lost
  gs.ripePct[riesling][2] = 95;
  ripenInHeat(rheinhessen, 10, 25);
  EXPECT_EQ(gs.ripePct[riesling][2], 100);
  EXPECT_EQ(gs.overripePct[riesling][2], 25);
  EXPECT_EQ(gs.ripePct[riesling][1], 0);
}

TEST_F(RandomEvents, OffersAskAndOnlyTakeWhatIsPaid) {
  struct Case {
    const char* script;
    int32_t capital;
    bool bought;
  };
  for (const Case c :
       {Case{"ENTER", 40000, true}, Case{"DOWN ENTER", 40000, false}, Case{"ENTER", 5000, false}}) {
    SetUp();
    gs.capital[1] = c.capital;
    const std::string texts = shownTexts(play(c.script, [] { runRandomEvent(35); }));
    EXPECT_TRUE(has(texts, "erhaltenes 750-Liter-Faß")) << texts;
    EXPECT_EQ(gs.storageSpace[1], c.bought ? 2250 : 1500) << c.script << c.capital;
    if (!c.bought) {
      EXPECT_EQ(gs.capital[1], c.capital);
    }
  }
  const std::string forecast = shownTexts(play("ENTER ENTER", [] { runRandomEvent(39); }));
  EXPECT_TRUE(has(forecast, "schon sehr alt !!")) << forecast;
  EXPECT_LE(gs.capital[1], 40000 - 501);
}

TEST_F(RandomEvents, SurpriseInspectionConfiscatesAdulteratedBottles) {
  gs.cellar[1][2] = bottled(kabinett, 1000, 1, 3);
  gs.cellar[1][5] = bottled(tafelwein, 50, 2, 11);  // 0 DM becomes 1000 DM
  gs.cellar[1][6] = bottled(tafelwein, 1000, 2, 10);
  // Random(3) must give 1: try seeds until the inspection comes.
  std::string texts;
  for (uint64_t seed = 1; !has(texts, "***  Weinprüfung ***"); ++seed) {
    seedRandom(seed);
    texts = shownTexts(play("ENTER ENTER ENTER", [] { runRandomEvent(33); }));
  }
  EXPECT_EQ(gs.cellar[1][2].litres, 0);
  EXPECT_EQ(gs.cellar[1][5].litres, 0);
  EXPECT_EQ(gs.cellar[1][6].litres, 1000);
  EXPECT_TRUE(has(texts, "auf DM 1000 !")) << texts;
  EXPECT_TRUE(has(texts, "Lagernummer  5 wird"));
  EXPECT_TRUE(has(texts, "Weininstektor bei ihnen ein"));
  EXPECT_LE(gs.capital[1], 40000 - 1000 - 300);
}

}  // namespace
