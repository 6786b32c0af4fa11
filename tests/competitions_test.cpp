#include "events/competitions.h"

#include "support/events_fixture.h"

namespace {

class Competitions : public EventsTest {
 protected:
  static WineLot entry(uint8_t variety, uint8_t quality, uint8_t points, uint8_t oechsle,
                       int16_t age = 0) {
    WineLot l = bottled(quality, 1500);
    l.variety = variety;
    l.qualityPoints = points;
    l.oechsle = oechsle;
    l.ageMonths = age;
    return l;
  }
};

TEST_F(Competitions, Eligibility) {
  struct Case {
    const char* what;
    WineLot lot;
    bool state, federal;
  };
  WineLot spaetlese499 = bottled(spaetlese, 499);
  WineLot spaetlese500 = bottled(spaetlese, 500);
  WineLot kabinettAged = bottled(kabinett, 600);
  kabinettAged.ageMonths = 3;
  WineLot priced = bottled(auslese, 1000);
  priced.priceHome = 12;
  priced.ageMonths = 30;
  WineLot pricedPointed = priced;
  pricedPointed.qualityPoints = 26;
  WineLot barrel = spaetlese500;
  barrel.storageKind = inBarrel;
  const Case cases[] = {
      {"Spaetlese of 499 litres", spaetlese499, false, false},
      {"Spaetlese of 500 litres", spaetlese500, true, false},
      {"Kabinett stored 3 months", kabinettAged, false, false},
      {"old Auslese with a price", priced, false, true},
      {"the same with 26 quality points", pricedPointed, false, false},
      {"in the barrel", barrel, false, false},
      {"Qualitaetswein", bottled(qualitaetswein, 2000), false, false},
      {"adulterated Eiswein", bottled(eiswein, 2000, 1, 0), false, false},
      {"Sekt", bottled(sekt, 2000), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isEligible(c.lot, false), c.state) << c.what;
    EXPECT_EQ(isEligible(c.lot, true), c.federal) << c.what;
  }
  EXPECT_TRUE(isAdulteratedEntry(bottled(kabinett, 100, 2, 4)));
  EXPECT_FALSE(isAdulteratedEntry(bottled(kabinett, 100, 2, 0)));
  EXPECT_FALSE(isAdulteratedEntry(bottled(tafelwein, 100, 2, 40)));
}

TEST_F(Competitions, Scoring) {
  // A single entry: every share is 100.
  gs.cellar[1][4] = entry(riesling, spaetlese, 10, 90, 17);
  CompetitionEntries one;
  one.lot[1] = 4;
  scoreCompetition(one, false);
  EXPECT_EQ(gs.competitionPoints[1], 20);
  EXPECT_EQ(gs.score[1], 30);
  scoreCompetition(one, true);
  EXPECT_EQ(gs.competitionPoints[1], (400 + 17) / 4 / 5);

  // Equal but for the quality points 10 and 30: quality shares 25 and 75,
  // the others 50 each: (25 + 150) div 3 div 5 and (75 + 150) div 3 div 5.
  SetUp();
  gs.cellar[1][1] = entry(silvaner, auslese, 10, 100);
  gs.cellar[2][1] = entry(silvaner, auslese, 30, 100);
  CompetitionEntries two;
  two.lot[1] = 1;
  two.lot[2] = 1;
  scoreCompetition(two, false);
  EXPECT_EQ(gs.competitionPoints[1], 175 / 3 / 5);
  EXPECT_EQ(gs.competitionPoints[2], 225 / 3 / 5);

  // No quality points at all: that share is 0 for everyone.
  SetUp();
  gs.cellar[1][1] = entry(silvaner, auslese, 0, 100);
  gs.cellar[2][1] = entry(silvaner, auslese, 0, 100);
  scoreCompetition(two, false);
  EXPECT_EQ(gs.competitionPoints[1], 150 / 3 / 5);

  // The score stops at 1000.
  SetUp();
  gs.score[1] = 995;
  gs.cellar[1][4] = entry(riesling, spaetlese, 10, 90);
  scoreCompetition(one, false);
  EXPECT_EQ(gs.score[1], 1000);
}

TEST_F(Competitions, InventedEntriesAreCleanPraedikatsweine) {
  int entered = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (const bool federal : {false, true}) {
      SetUp();
      seedRandom(seed);
      // A lot left by a player who left the game: Sekt, adulterated.
      gs.cellar[4][1] = bottled(sekt, 30, 1, 20);
      gs.cellar[4][1].sparkling = 1;
      gs.cellar[4][1].sparklingAgeMonths = 50;
      gs.cellar[4][1].priceHome = 9;
      if (!inventComputerEntry(4, federal)) {
        EXPECT_EQ(gs.score[4], 10);
        continue;
      }
      ++entered;
      const WineLot& lot = gs.cellar[4][1];
      EXPECT_GE(lot.qualityClass, kabinett);
      EXPECT_LE(lot.qualityClass, trockenbeerenauslese);
      EXPECT_EQ(lot.sparkling, 0);
      EXPECT_EQ(lot.sparklingAgeMonths, 0);
      EXPECT_EQ(lot.adulterationKind, 0);
      EXPECT_EQ(lot.adulterationDegree, 0);
      EXPECT_GE(lot.litres, 3 * 600 + 500);
      EXPECT_LT(lot.litres, 3 * 600 + 900);
      EXPECT_GE(lot.oechsle, minimumOechsleFor(franken, lot.variety, lot.qualityClass));
      EXPECT_EQ(lot.priceHome, federal ? 9 : 0);
      EXPECT_EQ(lot.colour, lot.variety >= burgunder ? redWine : whiteWine);
      const int gained = gs.score[4] - 10;
      EXPECT_EQ(gained % lot.qualityClass, 0);
      EXPECT_GE(gained / lot.qualityClass, federal ? 3 : 1);
      EXPECT_LE(gained / lot.qualityClass, federal ? 4 : 2);
    }
  }
  EXPECT_GT(entered, 10);
}

TEST_F(Competitions, ChoosingAWine) {
  gs.month = 3;
  gs.cellar[1][3] = bottled(kabinett, 800, 1, 4);  // adulterated: refused
  gs.cellar[1][5] = bottled(spaetlese, 800);
  // Lot 0: no entry and no message.
  std::string texts;
  int chosen = -1;
  texts = shownTexts(play("ENTER", [&chosen] { chosen = chooseCompetitionWine(1, false); }));
  EXPECT_EQ(chosen, 0);
  EXPECT_FALSE(has(texts, "Bitte einen anderen Wein auswählen !"));
  // Lot 3 "Ja": refused; lot 5 "Nein": asked again; lot 5 "Ja": entered.
  // The wheel starts at 00 with the caret under the units.
  texts =
      shownTexts(play("UP UP UP ENTER ENTER ENTER ENTER "
                      "UP UP UP UP UP ENTER DOWN ENTER ENTER "
                      "UP UP UP UP UP ENTER ENTER",
                      [&chosen] { chosen = chooseCompetitionWine(1, false); }));
  EXPECT_EQ(chosen, 5) << texts;
  EXPECT_TRUE(has(texts, "aber leider Verpanscht!"));
  EXPECT_TRUE(has(texts, "Bitte einen anderen Wein auswählen !"));
  EXPECT_TRUE(has(texts, "Diesen Wein vorstellen ? "));
}

TEST_F(Competitions, AStateCompetitionFromAnnouncementToResults) {
  gs.year = 1979;
  gs.month = 3;
  gs.cellar[1][5] = entry(riesling, spaetlese, 12, 95);
  gs.cellar[1][5].litres = 800;
  // Anna: announcement, lot 5, "Ja"; Karl: announcement and no wine; then the
  // presentations and the results.
  const std::string texts =
      shownTexts(play("ENTER UP UP UP UP UP ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER ENTER",
                      runStateCompetition));
  EXPECT_TRUE(has(texts, "FÜR DEN LANDESWETTBEWERB des")) << texts;
  EXPECT_TRUE(has(texts, "Jahres 1979 aus. Dieser"));
  EXPECT_TRUE(has(texts, "Jahr leider keinen Prädikatswein!"));
  EXPECT_TRUE(has(texts, "ANNA  dies ist nun Ihr vorgestellter Wein."));
  EXPECT_TRUE(has(texts, "Die Ergebnisse : "));
  EXPECT_TRUE(has(texts, "Spätlese."));
  EXPECT_TRUE(has(texts, "Riesling."));
  EXPECT_TRUE(has(texts, " 800"));
  EXPECT_GT(gs.competitionPoints[1], 0);
  EXPECT_EQ(gs.cellar[1][5].qualityPoints, 12 + gs.competitionPoints[1] / 3);
  EXPECT_EQ(gs.score[1], 10 + gs.competitionPoints[1]);
  EXPECT_EQ(gs.currentPlayer, 1);
}

}  // namespace
