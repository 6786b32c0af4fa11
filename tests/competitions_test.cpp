/*
 * Checks the state and federal wine competitions, from the choice of a lot through the scoring to
 * the results screen. CompetitionEntries holds one lot number per player slot, with 0 for no
 * entry, and the lots themselves stay in gs.cellar. scoreCompetition() turns the entries into
 * gs.competitionPoints and adds them to gs.score; the results screen then reads those points and
 * raises the quality points of the shown lot, so scoring has to come first. Random draws are
 * either seeded or replaced by FixedDraws, which also records the ranges asked for.
 */
#include "events/competitions.h"

#include "events/events_screens.h"
#include "support/events_fixture.h"
#include "support/fixed_draws.h"
#include "ui/screen_state.h"

namespace {

class Competitions : public EventsTest {
 protected:
  // Sets the values that the scoring tests vary and leaves the rest to bottled(), with 1500
  // litres, well above the 500 needed to enter.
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

// Each lot is asked about for both competitions. The fresh Prädikatsweine suit only the state one,
// the old Auslese with a price only the federal one.
TEST_F(Competitions, Eligibility) {
  struct Case {
    const char* what;
    WineLot lot;
    bool state, federal;
  };
  // The pair marks the lower limit: 499 litres are refused, 500 are enough.
  WineLot spaetlese499 = bottled(spaetlese, 499);
  WineLot spaetlese500 = bottled(spaetlese, 500);
  WineLot kabinettAged = bottled(kabinett, 600);
  kabinettAged.ageMonths = 3;
  WineLot priced = bottled(auslese, 1000);
  priced.priceHome = 12;
  priced.ageMonths = 30;
  // A copy that differs only in its quality points, so these alone explain why it is refused.
  WineLot pricedPointed = priced;
  pricedPointed.qualityPoints = 26;
  // Copied from the eligible Spätlese, so only the storage in the barrel can turn it down.
  WineLot barrel = spaetlese500;
  barrel.storageKind = inBarrel;
  const Case cases[] = {
      {"Spaetlese of 499 litres", spaetlese499, false, false},
      {"Spaetlese of 500 litres", spaetlese500, true, false},
      {"Kabinett of 500 litres", bottled(kabinett, 500), true, false},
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
  // The amount plays no part here, since even 1 litre counts as adulterated. With 0 as the last
  // argument, or for a Tafelwein, the answer is no.
  EXPECT_TRUE(isAdulteratedEntry(bottled(kabinett, 100, 2, 4)));
  EXPECT_TRUE(isAdulteratedEntry(bottled(qualitaetswein, 100, 2, 4)));
  EXPECT_TRUE(isAdulteratedEntry(bottled(kabinett, 1, 2, 4)));
  EXPECT_FALSE(isAdulteratedEntry(bottled(kabinett, 100, 2, 0)));
  EXPECT_FALSE(isAdulteratedEntry(bottled(tafelwein, 100, 2, 40)));
}

TEST_F(Competitions, Scoring) {
  // A single entry: every share is 100.
  gs.cellar[1][4] = entry(riesling, spaetlese, 10, 90, 17);
  // Slots not set here hold no entry, so player 1 competes alone.
  CompetitionEntries one;
  one.lot[1] = 4;
  scoreCompetition(one, false);
  // Three shares of 100 give 300 div 3 div 5 = 20, and the score rises from the fixture's 10 to
  // 30.
  EXPECT_EQ(gs.competitionPoints[1], 20);
  EXPECT_EQ(gs.score[1], 30);
  scoreCompetition(one, true);
  // The federal sum is divided by 4 and includes the age of 17 months: 417 div 4 is 104, and 104
  // div 5 is 20.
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
  // Both divisions drop the remainder: 175 div 3 is 58 and 58 div 5 is 11, while the other entry
  // gets 75 div 5 = 15.
  EXPECT_EQ(gs.competitionPoints[1], 175 / 3 / 5);
  EXPECT_EQ(gs.competitionPoints[2], 225 / 3 / 5);

  // No quality points at all: that share is 0 for everyone.
  SetUp();
  gs.cellar[1][1] = entry(silvaner, auslese, 0, 100);
  gs.cellar[2][1] = entry(silvaner, auslese, 0, 100);
  // The entries can be used again because SetUp() resets the game state but not this local
  // variable. With quality points totalling 0 there is nothing to divide by; the two other shares
  // of 50 leave 150 - 50 = 100 only if one were missing, so the full 150 div 3 div 5 = 10 is
  // expected.
  scoreCompetition(two, false);
  EXPECT_EQ(gs.competitionPoints[1], 150 / 3 / 5);

  // The score stops at 1000.
  SetUp();
  // The lone entry earns 20 again, which would make 1015 without the cap.
  gs.score[1] = 995;
  gs.cellar[1][4] = entry(riesling, spaetlese, 10, 90);
  scoreCompetition(one, false);
  EXPECT_EQ(gs.score[1], 1000);
}

// Four entries per competition, chosen so that each variety's and each
// class's weight one higher or one lower changes somebody's points:
// {variety, class, quality points, must weight} per slot, then the points.
TEST_F(Competitions, ScoringWeighsEveryVarietyAndClass) {
  struct Entry {
    uint8_t variety, qualityClass, points, oechsle;
  };
  struct Case {
    Entry entries[4];
    int16_t points[4];
  };
  const Case cases[] = {
      {{{burgunder, trockenbeerenauslese, 17, 176},
        {trollinger, auslese, 36, 155},
        {riesling, auslese, 2, 196},
        {muellerThurgau, spaetlese, 11, 160}},
       {20, 26, 17, 16}},
      {{{muellerThurgau, beerenauslese, 37, 155},
        {portugieser, beerenauslese, 33, 68},
        {silvaner, eiswein, 7, 73},
        {portugieser, beerenauslese, 16, 196}},
       {26, 16, 18, 18}},
      {{{muellerThurgau, kabinett, 38, 154},
        {riesling, spaetlese, 26, 103},
        {portugieser, kabinett, 10, 145},
        {muellerThurgau, trockenbeerenauslese, 5, 175}},
       {22, 21, 12, 23}},
  };
  for (const Case& c : cases) {
    // Every table row needs a fresh state, as points and scores of the row before would otherwise
    // remain.
    SetUp();
    CompetitionEntries entries;
    for (int p = 1; p <= playerSlots; ++p) {
      // Player slots count from 1, the table's arrays from 0.
      const Entry& e = c.entries[p - 1];
      gs.cellar[p][2] = entry(e.variety, e.qualityClass, e.points, e.oechsle);
      entries.lot[p] = 2;
    }
    scoreCompetition(entries, false);
    for (int p = 1; p <= playerSlots; ++p)
      EXPECT_EQ(gs.competitionPoints[p], c.points[p - 1]) << "slot " << p;
  }
}

// Runs 40 seeds for both competitions. Whatever the draws are, the invented lot must replace the
// old one in slot 1 and stay within the ranges checked below.
TEST_F(Competitions, InventedEntriesAreCleanPraedikatsweine) {
  int entered = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (const bool federal : {false, true}) {
      SetUp();
      // Seeded after SetUp() and for each competition, so a failing seed can be repeated on its
      // own.
      seedRandom(seed);
      // A lot left by a player who left the game: Sekt, adulterated.
      gs.cellar[4][1] = bottled(sekt, 30, 1, 20);
      gs.cellar[4][1].sparkling = 1;
      gs.cellar[4][1].sparklingAgeMonths = 50;
      gs.cellar[4][1].priceHome = 9;
      if (!inventComputerEntry(4, federal)) {
        // A slot that stays out gains nothing and keeps the starting score of 10.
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
      // The amount is 2300 plus a draw below 400, so 2300 to 2699 litres.
      EXPECT_GE(lot.litres, 3 * 600 + 500);
      EXPECT_LT(lot.litres, 3 * 600 + 900);
      EXPECT_GE(lot.oechsle, minimumOechsleFor(franken, lot.variety, lot.qualityClass));
      // The old price survives in the federal case, where an entry needs one, and is set to 0 in
      // the state case.
      EXPECT_EQ(lot.priceHome, federal ? 9 : 0);
      EXPECT_EQ(lot.colour, lot.variety >= burgunder ? redWine : whiteWine);
      const int gained = gs.score[4] - 10;
      // The gain is the class number times a factor, so it must divide evenly: the factor is 1 or
      // 2 in the state competition and 3 or 4 in the federal one.
      EXPECT_EQ(gained % lot.qualityClass, 0);
      EXPECT_GE(gained / lot.qualityClass, federal ? 3 : 1);
      EXPECT_LE(gained / lot.qualityClass, federal ? 4 : 2);
    }
  }
  // Without this the loop would also pass if no slot ever entered; about half of the 80 runs
  // should.
  EXPECT_GT(entered, 10);
}

// An invented entry with its draws at their ends: a slot enters on a draw of
// 1 out of 2, then class, litres, points, score factor, variety, must
// weight and (federal only) age are drawn in this order.
TEST_F(Competitions, InventedEntryWithTheDrawsAtBothEnds) {
  struct Case {
    bool federal;
    std::vector<int32_t> draws;
    uint8_t qualityClass;
    int32_t litres;
    uint8_t points;
    int gained;
    // oechsleAbove is the distance from the minimum must weight for the variety and class, and
    // equals the must weight draw.
    uint8_t variety, oechsleAbove;
    int16_t age;
    uint8_t nobleRot, harvestKind;
  };
  // Quality points are 10 + 2 times the class draw + the points draw: 10 + 8 + 2 = 20 in the
  // second row. Its gain is class 7 times factor 2 = 14, and in the federal row with the same
  // draws 7 times 4 = 28. The state age is fixed at 2; the federal age adds the draw to a start
  // that depends on the variety, such as 25 for Riesling, 13 for Müller-Thurgau, 7 for Silvaner
  // and 4 for Burgunder. Noble rot begins at Auslese, the overripe harvest at Beerenauslese.
  const Case cases[] = {
      {false, {1, 0, 0, 0, 0, 0, 0}, kabinett, 2300, 10, 3, riesling, 0, 2, 0, harvestRipe},
      {false,
       {1, 4, 399, 2, 1, 5, 14},
       trockenbeerenauslese,
       2699,
       20,
       14,
       trollinger,
       14,
       2,
       1,
       harvestOverripe},
      {true, {1, 0, 0, 0, 0, 0, 0, 0}, kabinett, 2300, 10, 9, riesling, 0, 25, 0, harvestRipe},
      {true,
       {1, 4, 399, 2, 1, 5, 14, 19},
       trockenbeerenauslese,
       2699,
       20,
       28,
       trollinger,
       14,
       44,
       1,
       harvestOverripe},
      {true,
       {1, 1, 0, 0, 0, 1, 0, 0},
       spaetlese,
       2300,
       12,
       12,
       muellerThurgau,
       0,
       13,
       0,
       harvestRipe},
      {true,
       {1, 2, 0, 0, 0, 1, 0, 19},
       auslese,
       2300,
       14,
       15,
       muellerThurgau,
       0,
       32,
       1,
       harvestRipe},
      {true,
       {1, 3, 0, 0, 0, 2, 0, 0},
       beerenauslese,
       2300,
       16,
       18,
       silvaner,
       0,
       7,
       1,
       harvestOverripe},
      {true, {1, 0, 0, 0, 0, 2, 0, 19}, kabinett, 2300, 10, 9, silvaner, 0, 26, 0, harvestRipe},
      {true, {1, 0, 0, 0, 0, 3, 0, 0}, kabinett, 2300, 10, 9, burgunder, 0, 4, 0, harvestRipe},
      {true, {1, 0, 0, 0, 0, 4, 0, 8}, kabinett, 2300, 10, 9, portugieser, 0, 12, 0, harvestRipe},
      {true, {1, 0, 0, 0, 0, 0, 0, 19}, kabinett, 2300, 10, 9, riesling, 0, 44, 0, harvestRipe},
  };
  for (const Case& c : cases) {
    SetUp();
    // An old Sekt with a price lies in the slot, so the checks see which values are replaced.
    gs.cellar[4][1] = bottled(sekt, 30);
    gs.cellar[4][1].priceHome = 9;
    const FixedDraws draws(c.draws, FixedDraws::Then::fail);
    // Stops here if no entry was made, since the checks below would then read the old Sekt.
    ASSERT_TRUE(inventComputerEntry(4, c.federal));
    const WineLot& lot = gs.cellar[4][1];
    SCOPED_TRACE(testing::Message()
                 << (c.federal ? "federal " : "state ") << c.draws[1] << " " << c.draws[5]);
    EXPECT_EQ(lot.qualityClass, c.qualityClass);
    EXPECT_EQ(lot.litres, c.litres);
    EXPECT_EQ(lot.qualityPoints, c.points);
    EXPECT_EQ(gs.score[4], 10 + c.gained);
    EXPECT_EQ(lot.variety, c.variety);
    EXPECT_EQ(lot.oechsle, minimumOechsleFor(franken, c.variety, c.qualityClass) + c.oechsleAbove);
    EXPECT_EQ(lot.ageMonths, c.age);
    EXPECT_EQ(lot.priceHome, c.federal ? 9 : 0);
    EXPECT_EQ(lot.storageKind, inBottle);
    EXPECT_EQ(lot.colour, c.variety >= burgunder ? redWine : whiteWine);
    EXPECT_EQ(lot.nobleRot, c.nobleRot);
    EXPECT_EQ(lot.harvestKind, c.harvestKind);
    // The ranges: entry, class, litres, points, factor, variety, must
    // weight, and the federal age: 9 months for Burgunder and Portugieser,
    // else 20.
    std::vector<int32_t> ranges = {2, 5, 400, 3, 2, 6, 15};
    if (c.federal) ranges.push_back(c.variety == burgunder || c.variety == portugieser ? 9 : 20);
    EXPECT_EQ(draws.asked(), ranges);
  }
  {
    const FixedDraws draws({0}, FixedDraws::Then::fail);  // a draw of 0 stays out
    EXPECT_FALSE(inventComputerEntry(3, false));
    // Staying out uses up a single draw, the one for entering.
    EXPECT_EQ(draws.asked(), std::vector<int32_t>{2});
  }
}

// The results in their columns: slot p at x 150 + 100 (p - 1), the rows
// from y 95 to 170; a slot without entry shows "------" in each row.
TEST_F(Competitions, ResultsScreenColumnsAndRows) {
  // Slot 3 is the only entry, so its column at x 350 is filled and the others show dashes.
  gs.cellar[3][2] = entry(burgunder, beerenauslese, 12, 140);
  gs.cellar[3][2].litres = 1234;
  gs.competitionPoints[3] = 22;
  CompetitionEntries entries;
  entries.lot[3] = 2;
  const std::string texts =
      drawnTexts(play("ENTER", [&entries] { showCompetitionResults(entries); }));
  for (const char* line :
       {R"(50 50 "Die Ergebnisse : ")", R"(150 70 "ANNA ")", R"(250 70 "KARL ")",
        R"(50 95 "Qualität  : ")", R"(50 170 "Punkte    : ")", R"(350 95 "  19")",
        R"(350 110 "Beerenausl.")", R"(350 125 "Burgunder.")", R"(350 140 "1234")",
        R"(350 155 " 140")", R"(350 170 "  22")", R"(150 95 "------")", R"(250 170 "------")",
        R"(450 170 "------")", R"(450 95 "------")"}) {
    EXPECT_TRUE(has(texts, line)) << line << "\n" << texts;
  }
  // The screen itself adds a third of the competition points: 12 + 22 div 3 = 19, the value
  // already drawn in the quality row.
  EXPECT_EQ(gs.cellar[3][2].qualityPoints, 12 + 22 / 3);
}

// Where each competition's announcement and its "no wine" lines stand.
TEST_F(Competitions, AnnouncementLinesOfBothCompetitions) {
  // The year appears in the announcement text, so it is fixed here.
  gs.year = 1980;
  const std::string federal =
      drawnTexts(play("ENTER ENTER", [] { announceCompetition(1, true, 0); }));
  for (const char* line :
       {R"(50 90 "Für den BUNDESWETTBEWERB des")", R"(50 110 "Jahres 1980 aus. Dieser")",
        R"(50 150 "Der Wein muß in den letzten ")", R"(50 170 "Jahren gekeltert worden sein")",
        R"(50 190 "und einen Preis haben !")", R"(50 210 "Sie haben laut Kellerbuch ")",
        R"(50 230 "leider keinen Prädikatswein !")"}) {
    EXPECT_TRUE(has(federal, line)) << line << "\n" << federal;
  }
  const std::string state =
      drawnTexts(play("ENTER ENTER", [] { announceCompetition(1, false, 0); }));
  for (const char* line :
       {R"(50 70 "Wählen Sie nun bitte einen Wein")", R"(50 90 "FÜR DEN LANDESWETTBEWERB des")",
        R"(50 130 "Wein muß ein Prädikatswein sein !")", R"(50 150 "Der Wein muß im letzten Jahr")",
        R"(50 170 "gekeltert worden sein !")", R"(50 190 "Sie haben laut Kellerbuch dieses ")",
        R"(50 210 "Jahr leider keinen Prädikatswein!")"}) {
    EXPECT_TRUE(has(state, line)) << line << "\n" << state;
  }
  const std::string withWine =
      drawnTexts(play("ENTER ENTER", [] { announceCompetition(1, false, 1); }));
  // With a last argument other than 0 the lines about the missing wine are left out.
  EXPECT_FALSE(has(withWine, R"(50 190 "Sie haben laut Kellerbuch dieses ")")) << withWine;
}

TEST_F(Competitions, ChoosingAWine) {
  gs.month = 3;
  gs.cellar[1][3] = bottled(kabinett, 800, 1, 4);  // adulterated: refused
  gs.cellar[1][5] = bottled(spaetlese, 800);
  // Lot 0: no entry and no message.
  std::string texts;
  // Starts at -1, so the 0 expected below must come from the call.
  int chosen = -1;
  texts = shownTexts(play("ENTER", [&chosen] { chosen = chooseCompetitionWine(1, false); }));
  EXPECT_EQ(chosen, 0);
  EXPECT_FALSE(has(texts, "Bitte einen anderen Wein auswählen !"));
  // Lot 3 "Ja": refused; lot 5 "Nein": asked again; lot 5 "Ja": entered.
  // The wheel starts at 00 with the caret under the units.
  const std::string trace = play(
      "UP UP UP ENTER ENTER ENTER ENTER "
      "UP UP UP UP UP ENTER DOWN ENTER ENTER "
      "UP UP UP UP UP ENTER ENTER",
      [&chosen] { chosen = chooseCompetitionWine(1, false); });
  // The full trace also holds page and alignment, needed for the position checks; shownTexts()
  // reduces it to what the plain text checks search.
  texts = shownTexts(trace);
  EXPECT_EQ(chosen, 5) << texts;
  for (const char* line : {R"(text 320 175 1 centre "Toller Wein . . .")",
                           R"(text 320 195 1 centre "aber leider Verpanscht!")",
                           R"(text 50 310 1 left "Bitte einen anderen Wein auswählen !")",
                           R"(text 100 290 1 left "Diesen Wein vorstellen ? ")"}) {
    EXPECT_TRUE(has(trace, line)) << line << "\n" << trace;
  }
  // The game screen comes back in its colours.
  EXPECT_EQ(ui.textColour, 15);
  EXPECT_EQ(ui.menuBackColour, 0);
  EXPECT_TRUE(has(texts, "aber leider Verpanscht!"));
  EXPECT_TRUE(has(texts, "Bitte einen anderen Wein auswählen !"));
  EXPECT_TRUE(has(texts, "Diesen Wein vorstellen ? "));
}

// The search for an eligible wine starts at lot 1.
TEST_F(Competitions, AWineInLotOneIsOffered) {
  gs.year = 1979;
  gs.playerCount = 1;
  gs.cellar[1][1] = entry(silvaner, kabinett, 12, 95);
  gs.cellar[1][1].litres = 800;
  // With no draws listed, the lowest value is supplied each time. For the entry draw that is 0, so
  // a slot stays out. The object has to live until play() returns.
  const FixedDraws draws({}, FixedDraws::Then::lowest);  // no invented entries
  const std::string texts =
      shownTexts(play("ENTER UP ENTER ENTER ENTER ENTER ENTER", runStateCompetition));
  EXPECT_FALSE(has(texts, "Jahr leider keinen Prädikatswein!")) << texts;
  // As the only entrant Anna gets three full shares: 300 div 3 div 5 = 20.
  EXPECT_EQ(gs.competitionPoints[1], 20) << texts;
}

TEST_F(Competitions, AStateCompetitionFromAnnouncementToResults) {
  gs.year = 1979;
  gs.month = 3;
  // Only Anna gets a suitable lot, so Karl's turn shows the notice about the missing wine.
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
  // The draws are not fixed here and other slots may enter, so the exact points are open; the
  // checks below are written relative to them.
  EXPECT_GT(gs.competitionPoints[1], 0);
  EXPECT_EQ(gs.cellar[1][5].qualityPoints, 12 + gs.competitionPoints[1] / 3);
  EXPECT_EQ(gs.score[1], 10 + gs.competitionPoints[1]);
  // The competition goes through the players in turn and must hand the game back to player 1.
  EXPECT_EQ(gs.currentPlayer, 1);
}

}  // namespace
