/*
 * Checks the random events of the estate game: when each event number fires, what it draws on the
 * screen and how it changes the global state gs. Tests prepare gs for estate slot 1, run one event
 * through runRandomEvent(n) or a whole month through runRandomEvents(), then compare the recorded
 * trace and the fields of gs. Draws are either pinned to chosen values, so that exact amounts can
 * be expected, or left to seeds, where only ranges and relations are checked. The effect
 * functions, such as loseGrapesToStorm and raiseMustWeight, are also called directly to reach
 * roundings and limits. Because gs outlives each case, loops that need a fresh estate call SetUp()
 * again before preparing it.
 */
#include "sim/random_events.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "sim/sim_screens.h"
#include "support/events_fixture.h"
#include "support/fixed_draws.h"

namespace {

// Supplies an estate with bottles, storage space and a warehouse worker, so that the burglary and
// the theft can happen unless a case takes one of these away.
class RandomEvents : public EventsTest {
 protected:
  // Also called by hand inside the table loops, to undo what the previous case did to gs. The base
  // class has to go first, since the values below are meant to stand on top of its estate.
  void SetUp() override {
    EventsTest::SetUp();
    gs.bottles[1] = 3000;
    gs.storageSpace[1] = 1500;
    gs.warehouseWorkers[1] = 1;
  }
  // Here q is the estate slot and v the variety; the grape arrays are indexed variety first,
  // unlike the cellar, which is indexed slot first. Setting grapesReady to 0 matters as much as
  // the weight: grapes marked 1 are already picked, and storm and weather pass them by.
  static void grapesOnTheVine(int q, int v, int32_t kg, uint8_t oechsle) {
    gs.grapeKg[v][q] = kg;
    gs.grapesReady[v][q] = 0;
    gs.grapeOechsle[v][q] = oechsle;
  }
};

TEST_F(RandomEvents, Nothing1975ButTheHeading) {
  gs.year = 1975;
  startHeadlessWithScript("");
  // Drops what starting up has traced, so that the searches below look only at the output of
  // runRandomEvents.
  takeTestTrace();
  runRandomEvents();
  const std::string trace = takeTestTrace();
  EXPECT_NE(trace.find("\"Frau ANNA  :\""), std::string::npos) << trace;
  // No picture and no wait means that the month passes without an event screen and without asking
  // the player for a key.
  EXPECT_EQ(trace.find("picture"), std::string::npos);
  EXPECT_EQ(trace.find("wait"), std::string::npos);
}

// Each event number with the season or estate that keeps it quiet and the
// one that lets it happen: whether its first line is shown.
TEST_F(RandomEvents, ConditionsAtTheirBoundaries) {
  // The setUp function runs after the fixture's SetUp and after the month is set, so it has the
  // last word. The member firstLine is searched for anywhere in the shown texts and need not be
  // the first line: for the disease it is the second, for the burglary the fifth.
  struct Case {
    const char* what;
    int n;
    int month;
    void (*setUp)();
    const char* firstLine;
    bool happens;
  };
  // Pairs sit on both sides of a limit: 10 vines are spared and 11 are not. The June storm gets
  // 1000 kg of grapes, so that only the season can keep it away. Theft with 99 litres of space
  // stays quiet whatever is drawn, because the smallest barrel taken holds 100. Drought and heat
  // appear under several numbers, since more than one number leads to each.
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
      {"heat in May", 60, 5, [] {}, "Überraschende Hitzewelle !", false},
      {"heat in June", 45, 6, [] {}, "Überraschende Hitzewelle !", true},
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
         // The machine alone is the quiet case above; the event needs a helper as well, who then
         // runs away.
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
         // The helper builds a bottled lot, so the storage kind is overwritten afterwards. Barrel
         // wine is enough to bring the tramps in, although they drink none of it.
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
    // Without a fresh estate a case would inherit, for example, the missing worker or the 99
    // litres of space from the one before.
    SetUp();
    gs.month = static_cast<int16_t>(c.month);
    c.setUp();
    const std::string texts = shownTexts(play("ENTER ENTER", [&c] { runRandomEvent(c.n); }));
    EXPECT_EQ(has(texts, c.firstLine), c.happens) << c.what << "\n" << texts;
    if (!c.happens) {
      // A quiet event must show nothing at all, so a condition tested only after the first line
      // was drawn would fail here.
      EXPECT_TRUE(texts.empty()) << c.what;
    }
    // The 300 litres must survive because the loss applies to bottled lots only; WineEffects
    // checks the same rule beside bottled wine.
    if (c.n == 49 && c.happens) {
      EXPECT_EQ(gs.cellar[1][4].litres, 300) << "barrel wine untouched";
    }
  }
}

// Every event's own draws at their lowest and at their highest: the line
// that shows the drawn amount, with its position, and what it changes. The
// region draw of the weather events strikes Rheinpfalz at its lowest and
// Württemberg (slot 4 moved there) at its highest.
TEST_F(RandomEvents, EveryDrawAtBothEnds) {
  // Each case runs twice, with all draws lowest and with all draws highest. The function effect
  // folds the changed fields into one number, compared with low or high.
  struct Case {
    const char* what;
    int n;
    int month;
    const char* lowest;  // drawn text lines x y "text"
    const char* highest;
    // Where two or three fields matter, each gets its own decimal places. Drought at its lowest
    // gives 80 * 1000 + 60 = 80060: slot 1 rose from 60 to 80 and slot 4 kept 60. At its highest
    // it gives 60 * 1000 + 95 = 60095, so only slot 4 gained the 35 degrees. This proves both the
    // amount and that the other region was left alone.
    int64_t (*effect)();
    int64_t low, high;
  };
  // The expected numbers follow from the estate built in the loop below and a capital of 40000.
  // The burglary takes 30 or 990 of 3000 bottles, and the competition moves lot 1 by 2 points or
  // lot 5 by 3, giving 12 * 100 + 10 = 1210 or 10 * 100 + 13 = 1013. A change to that estate
  // shifts these values.
  const Case cases[] = {
      {"lottery", 1, 3, R"(50 65 "Sie erhalten       100 DM")",
       R"(50 65 "Sie erhalten      5099 DM")", [] { return int64_t{gs.capital[1]}; }, 40100, 45099},
      {"casino", 3, 3, R"(50 85 "Sie verlieren      100 DM")",
       R"(50 85 "Sie verlieren     5099 DM")", [] { return int64_t{gs.capital[1]}; }, 39900, 34901},
      {"disease", 15, 3, R"(50 90 "1% Ihrer Reben müssen")", R"(50 90 "21% Ihrer Reben müssen")",
       [] { return int64_t{gs.vineCount[trollinger][1]}; }, 990, 790},
      {"storm", 17, 8, R"(50 90 "1% Ihrer Trauben !")", R"(50 90 "16% Ihrer Trauben !")",
       [] { return int64_t{gs.grapeKg[riesling][1]}; }, 990, 840},
      {"burglary", 19, 3, R"(50 130 "30 Flaschen gingen")", R"(50 130 "990 Flaschen gingen")",
       [] { return int64_t{gs.bottles[1]}; }, 2970, 2010},
      {"theft", 21, 3, R"(50 70 "sich mit einem 100-Liter")", R"(50 70 "sich mit einem 500-Liter")",
       [] { return int64_t{gs.storageSpace[1]}; }, 1400, 1000},
      {"shed", 23, 3, R"(50 130 "glatte     2000 DM")", R"(50 130 "glatte    12000 DM")",
       [] { return int64_t{gs.capital[1]}; }, 38000, 28000},
      {"ditch", 25, 3, R"(50 130 "Bergungskosten DM 1000.")", R"(50 130 "Bergungskosten DM 2999.")",
       [] { return int64_t{gs.capital[1]}; }, 39000, 37001},
      {"bus", 27, 3, R"(50 130 "    3000 DM")", R"(50 130 "    4999 DM")",
       [] { return int64_t{gs.capital[1]}; }, 43000, 44999},
      {"competition won", 29, 3, R"(50 190 "erhält 2 Qualitätspunkte.")",
       R"(50 190 "erhält 3 Qualitätspunkte.")",
       [] { return int64_t{gs.cellar[1][1].qualityPoints} * 100 + gs.cellar[1][5].qualityPoints; },
       1210, 1013},
      {"competition lost", 31, 3, R"(50 230 "Lagernummer : 1")", R"(50 230 "Lagernummer : 5")",
       [] { return int64_t{gs.cellar[1][1].qualityPoints} * 100 + gs.cellar[1][5].qualityPoints; },
       810, 1007},
      {"barrel", 35, 3, R"(50 90 "für DM 5001 an.")", R"(50 90 "für DM 12000 an.")",
       [] { return int64_t{gs.capital[1]}; }, 34999, 28000},
      {"drought", 59, 6, R"(50 110 "20 Grad Öchsle !")", R"(50 110 "35 Grad Öchsle !")",
       [] { return int64_t{gs.grapeOechsle[riesling][1]} * 1000 + gs.grapeOechsle[riesling][4]; },
       80060, 60095},
      {"forecast", 39, 3, R"(50 90 "für DM 501 an.")", R"(50 90 "für DM 1200 an.")",
       [] { return int64_t{gs.capital[1]}; }, 39499, 38800},
      {"rain", 41, 12, R"(50 90 "Rheinpfalz!")", R"(50 90 "Wuerttemberg!")",
       [] { return int64_t{gs.grapeOechsle[riesling][1]} * 1000 + gs.grapeOechsle[riesling][4]; },
       40060, 60025},
      {"frost", 43, 9, R"(50 110 "verloren 9 %")", R"(50 110 "verloren 24 %")",
       [] { return int64_t{gs.grapeKg[riesling][1]} * 10000 + gs.grapeKg[riesling][4]; }, 9101000,
       10000760},
      {"heat", 57, 6, R"(50 90 "Reife Trauben     + 10%")", R"(50 110 "Überreife Trauben + 25%")",
       [] { return int64_t{gs.ripePct[riesling][1]} * 100 + gs.overripePct[riesling][4]; }, 1000,
       25},
      {"neighbour", 47, 3, R"(50 110 "Ihnen DM 1000 !")", R"(50 110 "Ihnen DM 6000 !")",
       [] { return int64_t{gs.capital[1]}; }, 41000, 46000},
      {"tramps", 49, 3, R"(50 90 "vertrinken 2% Ihres")", R"(50 90 "vertrinken 11% Ihres")",
       [] { return int64_t{gs.cellar[1][1].litres}; }, 980, 890},
      {"book error", 51, 3, R"(50 90 "alle Weine aus Versehen 2")",
       R"(50 90 "alle Weine aus Versehen 6")",
       [] { return int64_t{gs.cellar[1][1].oechsle} * 1000 + gs.cellar[1][lotSlots].oechsle; },
       82082, 86086},
      {"delivery", 53, 3, R"(50 70 "Ihnen 1000 Flaschen.")", R"(50 70 "Ihnen 2999 Flaschen.")",
       [] { return int64_t{gs.bottles[1]}; }, 4000, 5999},
      {"earthquake", 55, 3, R"(50 90 "4% Ihrer Reben !")", R"(50 90 "9% Ihrer Reben !")",
       [] {
         // Three fields share one number: 4% off 2000 and 1000 vines leaves 1920 and 960, and the
         // condition drops from 100 to 96, which reads as 1920960096. The widening to int64_t
         // comes before the multiplication, so the sum is formed in 64 bits.
         return int64_t{gs.vineCount[riesling][1]} * 1000000 + gs.vineCount[trollinger][1] * 1000 +
                gs.vineyardCondition[1];
       },
       1920960096, 1820910091},
  };
  for (const Case& c : cases) {
    for (const int highest : {0, 1}) {
      // Both ends start from the same estate; otherwise the highest run would begin with what the
      // lowest run had left.
      SetUp();
      gs.month = static_cast<int16_t>(c.month);
      gs.region[4] = wuerttemberg;
      // The shed repair is multiplied by the title level, so level 2 turns the drawn 1000 and 6000
      // DM into the expected 2000 and 12000 DM.
      gs.titleLevel[1] = 2;
      gs.vineCount[trollinger][1] = 1000;
      // A full 100 lets the earthquake's loss be read off directly as 96 or 91.
      gs.vineyardCondition[1] = 100;
      // The ditch event needs both a machine and a helper.
      gs.harvestMachines[1] = 1;
      gs.harvestHelpers[1] = 1;
      // Slots 1 and 4 get equal grapes, so that after a regional event the difference between them
      // shows which region was struck.
      for (const int q : {1, 4}) {
        grapesOnTheVine(q, riesling, 1000, 60);
        // Starting from zero, the percentages after the heat equal what the heat has added.
        gs.ripePct[riesling][q] = 0;
        gs.overripePct[riesling][q] = 0;
      }
      // The local competition draws one of lots 1 to 5, so all five must hold wine that may take
      // part. Ten points leave room to lose 3 without reaching zero.
      for (int l = 1; l <= 5; ++l) {
        gs.cellar[1][l] = bottled(kabinett, 1000);
        gs.cellar[1][l].qualityPoints = 10;
        gs.cellar[1][l].oechsle = 80;
      }
      // Filling the last slot shows that the correction of the cellar book runs through to the end
      // of the cellar.
      gs.cellar[1][lotSlots] = bottled(kabinett, 1000);  // the last lot
      gs.cellar[1][lotSlots].oechsle = 80;
      // A count different from the 1000 Trollinger vines keeps the two varieties apart in the
      // earthquake's number.
      gs.vineCount[riesling][1] = 2000;
      // The list of fixed values is empty, so every draw of the event takes the chosen end of its
      // range.
      const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
      // Unlike shownTexts, drawnTexts keeps the position in front of each text, which the expected
      // lines include.
      const std::string texts = drawnTexts(play("ENTER ENTER", [&c] { runRandomEvent(c.n); }));
      EXPECT_TRUE(has(texts, highest ? c.highest : c.lowest)) << c.what << "\n" << texts;
      EXPECT_EQ(c.effect(), highest ? c.high : c.low)
          << c.what << (highest ? " highest" : " lowest");
    }
  }
}

// The event number is 1 + Random(60); the numbers of the rarer events and
// of quiet months at both ends of the table.
TEST_F(RandomEvents, EventNumberDrawnOutOfSixty) {
  // Draws count from 0 and events from 1, so draw 56 means event 57. Draws 1 and 55 give the quiet
  // numbers 2 and 56, and 56 to 59 cover the four numbers at the end of the table that repeat heat
  // and drought.
  const std::pair<int32_t, const char*> draws[] = {{0, "Sie gewinnen im Lotto !"},
                                                   {1, ""},
                                                   {55, ""},
                                                   {56, "Überraschende Hitzewelle !"},
                                                   {57, "Es gab eine Trockenperiode"},
                                                   {58, "Es gab eine Trockenperiode"},
                                                   {59, "Überraschende Hitzewelle !"}};
  // July lies in the season of both the heat and the drought, so neither is kept quiet by the
  // month.
  gs.month = 7;
  for (const auto& [draw, firstLine] : draws) {
    const FixedDraws fixed({draw});
    const std::string texts = shownTexts(play("ENTER ENTER", [] { runRandomEvents(); }));
    // The heading, then the event's first line, if any.
    const std::string heading = "Frau ANNA  :\n";
    EXPECT_EQ(texts.substr(0, heading.size()), heading) << draw;
    // The std::min keeps a text shorter than the heading from making substr throw; the check above
    // then reports the failure and the loop goes on.
    const std::string after = texts.substr(std::min(texts.size(), heading.size()));
    // With no line break left, find returns npos and substr takes the whole rest, which is empty
    // for a quiet number.
    EXPECT_EQ(after.substr(0, after.find('\n')), firstLine) << draw;
    // The event number has to be the first draw of the month and has to be drawn out of 60.
    EXPECT_EQ(fixed.asked().front(), 60);
  }
}

// Every event number 1..60 with the whole screen its event draws (each text
// with its position, colour and alignment; the heading first), on an estate
// where every condition holds, in July (the frost in September), with every
// draw at its lowest but the surprise inspection's 1 out of 3. The even
// numbers up to 56 show only the heading.
TEST_F(RandomEvents, EveryEventNumberAndItsScreen) {
  // Numbers that lead to the same screen share one entry, as 37, 58 and 59 do for the drought.
  struct Screen {
    std::vector<int> numbers;
    const char* texts;  // the text lines of the trace, without "text "
  };
  // Each literal starts directly after its opening parenthesis and ends with a line break, because
  // the loop below rebuilds the trace with a break after each line. Texts are compared exactly,
  // including the blanks that pad amounts and the line ends. The inspection lists all twenty lot
  // numbers and stops there, since the one lot in this cellar gives no cause for a fine.
  const Screen screens[] = {
      {{1}, R"(50 50 1 left "Sie gewinnen im Lotto !"
50 65 1 left "Sie erhalten       100 DM"
50 80 1 left "Sie haben nun    40100 DM"
-8 0 1 left "→"
)"},
      {{3}, R"(50 50 1 left "Sie machen einen Besuch in der Spielbank."
50 70 1 left "Leider haben Sie Pech!"
50 85 1 left "Sie verlieren      100 DM"
50 100 1 left "Sie haben nun    39900 DM"
-8 0 1 left "→"
)"},
      {{5}, R"(50 50 1 left "Ihre Riesling-Reben leiden"
50 70 1 left "an einer Krankheit !"
50 90 1 left "1% Ihrer Reben müssen"
50 110 1 left "leider vernichtet werden !"
-8 0 1 left "→"
)"},
      {{7}, R"(50 50 1 left "Ihre M.-Thurgau-Reben leiden"
50 70 1 left "an einer Krankheit !"
50 90 1 left "1% Ihrer Reben müssen"
50 110 1 left "leider vernichtet werden !"
-8 0 1 left "→"
)"},
      {{9}, R"(50 50 1 left "Ihre Silvaner-Reben leiden"
50 70 1 left "an einer Krankheit !"
50 90 1 left "1% Ihrer Reben müssen"
50 110 1 left "leider vernichtet werden !"
-8 0 1 left "→"
)"},
      {{11}, R"(50 50 1 left "Ihre Burgunder-Reben leiden"
50 70 1 left "an einer Krankheit !"
50 90 1 left "1% Ihrer Reben müssen"
50 110 1 left "leider vernichtet werden !"
-8 0 1 left "→"
)"},
      {{13}, R"(50 50 1 left "Ihre Portugieser-Reben leiden"
50 70 1 left "an einer Krankheit !"
50 90 1 left "1% Ihrer Reben müssen"
50 110 1 left "leider vernichtet werden !"
-8 0 1 left "→"
)"},
      {{15}, R"(50 50 1 left "Ihre Trollinger-Reben leiden"
50 70 1 left "an einer Krankheit !"
50 90 1 left "1% Ihrer Reben müssen"
50 110 1 left "leider vernichtet werden !"
-8 0 1 left "→"
)"},
      {{17}, R"(50 50 1 left "Durch ein sehr heftiges"
50 70 1 left "Gewitter verlieren Sie"
50 90 1 left "1% Ihrer Trauben !"
50 110 1 left "Was für ein Verlust !"
-8 0 1 left "→"
)"},
      {{19}, R"(50 50 1 left "Einbrecher fanden es in  "
50 70 1 left "Ihrem Lagerhaus ganz toll"
50 90 1 left "und hatten sehr viel Spaß"
50 110 1 left "mit Ihren Flaschen !"
50 130 1 left "30 Flaschen gingen"
50 150 1 left "hierbei entzwei !!!"
-8 0 1 left "→"
)"},
      {{21}, R"(50 50 1 left "Ihr Lagerarbeiter machte "
50 70 1 left "sich mit einem 100-Liter"
50 90 1 left "Faß aus dem Staub und "
50 110 1 left "wurde danach nie mehr"
50 130 1 left "gesehen !!"
-8 0 1 left "→"
)"},
      {{23}, R"(50 50 1 left "Ihr Schuppen muß ganz    "
50 70 1 left "dringend renoviert werden."
50 90 1 left "Sie angagieren einen Hand-"
50 110 1 left "werker : Dieser kostet Sie"
50 130 1 left "glatte     1000 DM"
-8 0 1 left "→"
)"},
      {{25}, R"(50 50 1 left "Einer Ihrer Erntehelfer  "
50 70 1 left "versenkte eine Ernte-    "
50 90 1 left "maschine im Graben und   "
50 110 1 left "flüchtete voller Angst !"
50 130 1 left "Bergungskosten DM 1000."
-8 0 1 left "→"
)"},
      {{27}, R"(50 50 1 left "Bei Ihnen auf dem Weingut"
50 70 1 left "hält ein Reisebus mit    "
50 90 1 left "Ausflüglern. Sie bewirten"
50 110 1 left "sie und erhalten dadurch"
50 130 1 left "    3000 DM"
-8 0 1 left "→"
)"},
      {{29}, R"(50 50 1 left "Sie stellen einen Ihrer  "
50 70 1 left "Weine in einem lokalen   "
50 90 1 left "Wettbewerb vor. Durch    "
50 110 1 left "Zufall ist ein Mitglied "
50 130 1 left "des Talvekverbandes von"
50 150 1 left "Rheinpfalz anwesend."
50 170 1 left "Ihr Wein gewinnt und"
50 190 1 left "erhält 2 Qualitätspunkte."
50 210 1 left "Lagernummer : 1"
-8 0 1 left "→"
)"},
      {{31}, R"(50 50 1 left "Sie stellen einen Ihrer  "
50 70 1 left "Weine in einem lokalen   "
50 90 1 left "Wettbewerb vor. Durch    "
50 110 1 left "Zufall ist ein Mitglied "
50 130 1 left "des Talvekverbandes von"
50 150 1 left "Rheinpfalz anwesend."
50 170 1 left "Ihr Wein ist zu schlecht"
50 190 1 left "und verliert 2"
50 210 1 left "Qualitätspunkte !!"
50 230 1 left "Lagernummer : 1"
-8 0 1 left "→"
)"},
      {{33}, R"(50 50 1 left "***  Weinprüfung ***"
50 70 1 left "Es wird nun geprüft :"
50 90 1 left "Lagernummer :"
180 90 15 left " 1"
180 90 15 left " 2"
180 90 15 left " 3"
180 90 15 left " 4"
180 90 15 left " 5"
180 90 15 left " 6"
180 90 15 left " 7"
180 90 15 left " 8"
180 90 15 left " 9"
180 90 15 left "10"
180 90 15 left "11"
180 90 15 left "12"
180 90 15 left "13"
180 90 15 left "14"
180 90 15 left "15"
180 90 15 left "16"
180 90 15 left "17"
180 90 15 left "18"
180 90 15 left "19"
180 90 15 left "20"
)"},
      {{35}, R"(50 50 1 left "Man bietet Ihnen ein gut "
50 70 1 left "erhaltenes 750-Liter-Faß"
50 90 1 left "für DM 5001 an."
50 110 1 left "Möchten Sie es kaufen ?"
80 130 1 left "Ja"
80 150 1 left "Nein"
62 130 1 left "→"
)"},
      {{37, 58, 59}, R"(50 50 1 left "Es gab eine Trockenperiode"
50 70 1 left "in Rheinhessen!"
50 90 1 left "Die Öchslewerte steigen um"
50 110 1 left "20 Grad Öchsle !"
-8 0 1 left "→"
)"},
      {{39}, R"(50 50 1 left "Ein Meteorologe bietet"
50 70 1 left "Ihnen eine Wetterprognose"
50 90 1 left "für DM 501 an."
50 110 1 left "Möchten Sie sie kaufen ?"
80 130 1 left "Ja"
80 150 1 left "Nein"
62 130 1 left "→"
50 170 1 left "Leider ist die Karte"
50 190 1 left "schon sehr alt !!"
-8 0 1 left "→"
)"},
      {{41}, R"(50 50 1 left "Es gab überraschend viele"
50 70 1 left "Niederschläge in "
50 90 1 left "Rheinhessen!"
50 110 1 left "Die Öchslewerte fallen um"
50 130 1 left "20 Grad Öchsle !"
-8 0 1 left "→"
)"},
      {{43}, R"(50 50 1 left "Über Nacht hat es ganz"
50 70 1 left "extrem in Rheinhessen"
50 90 1 left "gefroren. Alle Talvek"
50 110 1 left "verloren 9 %"
50 130 1 left "ihrer Trauben !!!"
-8 0 1 left "→"
)"},
      {{45, 57, 60}, R"(50 50 1 left "Überraschende Hitzewelle !"
50 70 1 left "Wo ? In Rheinhessen!"
50 90 1 left "Reife Trauben     + 10%"
50 110 1 left "Überreife Trauben + 10%"
-8 0 1 left "→"
)"},
      {{47}, R"(50 50 1 left "Ihr Nachbar rammt aus Neid"
50 70 1 left "mit dem Trecker Ihr Auto !"
50 90 1 left "Die Versicherung erstattet"
50 110 1 left "Ihnen DM 1000 !"
-8 0 1 left "→"
)"},
      {{49}, R"(50 50 1 left "Ein paar Penner brechen in"
50 70 1 left "Ihr Lagerhaus ein und"
50 90 1 left "vertrinken 2% Ihres"
50 110 1 left "Weinbestandes !!"
-8 0 1 left "→"
)"},
      {{51}, R"(50 50 1 left "Durch einen Fehler Ihres"
50 70 1 left "Lagerarbeiters bekamen"
50 90 1 left "alle Weine aus Versehen 2"
50 110 1 left "Grad Oechsle zu wenig im"
50 130 1 left "Kellerbuch eingetragen. "
50 150 1 left "Dies korrigieren Sie nun !"
-8 0 1 left "→"
)"},
      {{53}, R"(50 50 1 left "Ihr Lieferant liefert"
50 70 1 left "Ihnen 1000 Flaschen."
50 90 1 left "Wo ist nur die Rechnung ?"
-8 0 1 left "→"
)"},
      {{55}, R"(50 50 1 left "Durch ein leichtes"
50 70 1 left "Erdbeben verlieren Sie"
50 90 1 left "4% Ihrer Reben !"
-8 0 1 left "→"
)"},
  };
  // Numbers without a screen are not entered. Looking them up with [] later yields an empty
  // string, which is just what a quiet number should add to the heading.
  std::map<int, std::string> expected;
  for (const Screen& screen : screens)
    for (const int n : screen.numbers) expected[n] = screen.texts;
  for (int n = 1; n <= 60; ++n) {
    SetUp();
    // Frost is out of season in July, while the other events of the table that depend on the month
    // can happen then.
    gs.month = n == 43 ? 9 : 7;
    // A hundred vines of each variety are above the limit of 10, so that none of the disease
    // events stays quiet.
    for (int v = 1; v <= varietyCount; ++v) gs.vineCount[v][1] = 100;
    grapesOnTheVine(1, riesling, 1000, 60);
    gs.harvestMachines[1] = 1;
    gs.harvestHelpers[1] = 1;
    gs.cellar[1][1] = bottled(kabinett, 1000);
    // The draw out of 60 selects event n, and a draw out of 3 gives 1, which brings the
    // inspection. The region is drawn out of 3 as well, so the weather strikes Rheinhessen here
    // and not Rheinpfalz, as it does when all draws are lowest. Everything else is drawn as 0.
    setRandomSource([n](int32_t range) { return range == 60 ? n - 1 : range == 3 ? 1 : 0; });
    // The forecast needs two of the keys, one to accept the offer and one to leave the page about
    // the old map.
    const std::string trace = play("ENTER ENTER ENTER", [] { runRandomEvents(); });
    // Takes the source out again, so that neither the next SetUp nor a later test draws from it.
    setRandomSource({});
    std::string texts;
    // Only text lines count here; stripping the five characters of "text " leaves the form used in
    // the table. Other entries of the trace, such as pauses, are left out.
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("text ")) texts += line.substr(5) + "\n";
    // The heading is compared too, so an event that drew something before it would fail.
    EXPECT_EQ(texts, std::string(R"(50 35 1 left "Frau ANNA  :")") + "\n" + expected[n]) << n;
  }
}

// The surprise inspection comes on a draw of 1 out of 3; the fine is
// (litres div 100) * ((10 + Random(30)) * degree).
TEST_F(RandomEvents, SurpriseInspectionDrawsAtBothEnds) {
  // A null fineLine stands for a visit that does not take place: capital and wine then have to
  // stay as they were.
  struct Case {
    std::vector<int32_t> draws;
    int32_t capital;
    const char* fineLine;
  };
  // Of the three possible first draws only 1 brings the inspector. The second draw sets the rate:
  // 1000 litres div 100 is 10, times 10 + 0 or 10 + 29, times degree 3, makes 300 or 1170 DM.
  const Case cases[] = {
      {{0}, 40000, nullptr},
      {{2}, 40000, nullptr},
      {{1, 0}, 40000 - 10 * 3 * 10, "auf      300 DM"},
      {{1, 29}, 40000 - 10 * 39 * 3, "auf     1170 DM"},
  };
  for (const Case& c : cases) {
    SetUp();
    // The last argument is the degree 3 that enters the fine.
    gs.cellar[1][1] = bottled(spaetlese, 1000, 1, 3);
    // Any draw beyond the listed ones fails the test, so this also fixes how many are made: one
    // when nobody comes, two when a single lot is fined.
    const FixedDraws draws(c.draws, FixedDraws::Then::fail);
    const std::string trace = play("ENTER ENTER ENTER", [] { runRandomEvent(33); });
    const std::string texts = shownTexts(trace);
    EXPECT_EQ(gs.capital[1], c.capital) << texts;
    // The whole lot is confiscated, not a part of it.
    EXPECT_EQ(gs.cellar[1][1].litres, c.fineLine ? 0 : 1000);
    size_t pauses = 0;
    // Each search resumes one character after the last hit, not behind it. Two pauses in a row
    // share the line break between them, and skipping the full match would miss every second one.
    for (size_t at = trace.find("\npause 300\n"); at != std::string::npos;
         at = trace.find("\npause 300\n", at + 1))
      ++pauses;
    // One pause for each of the 20 lot numbers: a find in lot 1 does not cut the round short.
    EXPECT_EQ(pauses, c.fineLine ? 20u : 0u);
    if (c.fineLine) {
      EXPECT_TRUE(has(texts, c.fineLine)) << texts;
      EXPECT_TRUE(has(texts, "Lagernummer  1 wird")) << texts;
      // The fine's screen, in the text colour from the lot numbers on.
      for (const std::string& line : {std::string(R"(50 50 15 left " ***  Weinprüfung  ***")"),
                                      std::string(R"(50 70 15 left "Überraschend trifft ein")"),
                                      std::string(R"(50 90 15 left "Weininstektor bei ihnen ein")"),
                                      std::string(R"(50 110 15 left "   Ergebnis:")"),
                                      std::string(R"(50 130 15 left "Sie haben gepanscht!")"),
                                      std::string(R"(50 150 15 left "Ihre Strafe beläuft sich")"),
                                      std::string(R"(50 190 15 left "Lagernummer  1 wird")"),
                                      std::string(R"(50 210 15 left "beschlagnahmt !")"),
                                      "50 170 15 left \"" + std::string(c.fineLine) + "\""}) {
        EXPECT_TRUE(has(trace, "text " + line)) << line << "\n" << trace;
      }
    } else {
      EXPECT_TRUE(texts.empty()) << texts;
    }
  }
}

// Calls the effects directly, without screens or draws, so that exact percentages and amounts can
// be passed in.
TEST_F(RandomEvents, EstateEffects) {
  gs.vineCount[riesling][1] = 11;
  grapesOnTheVine(1, riesling, 1000, 60);
  // The percentage strikes the vines and also the grapes hanging on them, each rounded on its own:
  // 1000 kg lose 90 although no vine is lost.
  loseVinesToDisease(1, riesling, 9);
  EXPECT_EQ(gs.vineCount[riesling][1], 11);  // 11 * 9 div 100 = 0
  EXPECT_EQ(gs.grapeKg[riesling][1], 910);
  gs.grapesReady[silvaner][1] = 1;
  gs.grapeKg[silvaner][1] = 500;  // read: waits at the press
  // Takes 10% of the 910 kg left by the disease, which is 91, and leaves 819.
  loseGrapesToStorm(1, 10);
  EXPECT_EQ(gs.grapeKg[riesling][1], 819);
  EXPECT_EQ(gs.grapeKg[silvaner][1], 500);

  gs.storageSpace[1] = 300;
  // A barrel larger than the space is refused, and nothing may change: the next call still needs
  // the 300 litres and the worker.
  EXPECT_FALSE(workerMakesOff(1, 400));
  // A barrel exactly as large as the space can be taken, down to zero.
  EXPECT_TRUE(workerMakesOff(1, 300));
  EXPECT_EQ(gs.storageSpace[1], 0);
  EXPECT_EQ(gs.warehouseWorkers[1], 0);

  gs.machineCondition[1] = 75;
  gs.harvestHelpers[1] = 2;
  // The condition is halved in whole numbers, 75 to 37, one of the two helpers leaves, and the
  // cost of 1500 comes off 40000.
  sinkMachine(1, 1500);
  EXPECT_EQ(gs.machineCondition[1], 37);
  EXPECT_EQ(gs.harvestHelpers[1], 1);
  EXPECT_EQ(gs.capital[1], 38500);

  gs.vineyardCondition[1] = 5;
  // The condition loses 9 points, not 9 percent: 5 falls below zero and is held at 0, whereas 9
  // percent of 5 would round to no loss.
  shakeVineyard(1, 9);
  EXPECT_EQ(gs.vineyardCondition[1], 0);
  EXPECT_EQ(gs.vineCount[riesling][1], 11);  // 11 * 9 div 100 = 0 again
}

// The title level is a factor of the cost: 1000 to 6000 DM times 12 gives the limits 12000 and
// 72000. Seeds replace fixed draws, so only the range and the factor can be checked.
TEST_F(RandomEvents, ShedRepairGrowsWithTheTitle) {
  gs.titleLevel[1] = 12;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // With nothing in hand, the capital afterwards is the cost with a minus sign; the repair is
    // charged even if it leads into debt.
    gs.capital[1] = 0;
    seedRandom(seed);
    shownTexts(play("ENTER", [] { runRandomEvent(23); }));
    EXPECT_LE(gs.capital[1], -12000);
    EXPECT_GE(gs.capital[1], -72000);
    // Divisible by 12 means that the factor is applied after the draw to a whole amount.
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
  // Adds 6 degrees to each lot that has room for them. Lot 1 at 250 is left as it is, and lot 2
  // goes from 80 to 86.
  correctOechsleBook(1, 6);
  EXPECT_EQ(gs.cellar[1][1].oechsle, 250);  // 256 would wrap in 8 bits
  EXPECT_EQ(gs.cellar[1][2].oechsle, 86);
  // Lot 1 loses 11% of 1000 litres, which is 110; lot 3 keeps its wine because it lies in a
  // barrel.
  trampsDrink(1, 11);
  EXPECT_EQ(gs.cellar[1][1].litres, 890);
  EXPECT_EQ(gs.cellar[1][3].litres, 1000);

  // A lot with 1 quality point loses the drawn 2 or 3 and keeps 0.
  gs.cellar[1][1].qualityPoints = 1;
  // Any of the five lots may be drawn, so all of them get the same single point, and the lot in
  // the barrel is replaced by a bottled one.
  for (int l = 2; l <= 5; ++l) gs.cellar[1][l] = gs.cellar[1][1];
  const std::string texts = shownTexts(play("ENTER", [] { runRandomEvent(31); }));
  EXPECT_TRUE(has(texts, "und verliert 2") || has(texts, "und verliert 3")) << texts;
  // The screen tells which lot was drawn; that one must be at 0 and the others must still have
  // their point. Single digits make the search by number unambiguous.
  for (int l = 1; l <= 5; ++l) {
    const bool drawn = has(texts, "Lagernummer : " + std::to_string(l));
    EXPECT_EQ(gs.cellar[1][l].qualityPoints, drawn ? 0 : 1) << l;
  }
  // Unregistered wine and sekt are kept out of the local competition, while a simple Tafelwein may
  // enter.
  EXPECT_FALSE(takesPartLocally(bottled(unregistered, 100)));
  EXPECT_FALSE(takesPartLocally(bottled(sekt, 100)));
  EXPECT_TRUE(takesPartLocally(bottled(eiswein, 100)));
  EXPECT_TRUE(takesPartLocally(bottled(tafelwein, 100)));
}

// The steps build on each other: each weather effect works on the values left by the one before,
// so their order is part of the expected numbers.
TEST_F(RandomEvents, RegionalWeatherStrikesEverySlotOfTheRegion) {
  // Slots 2 (human) and 3 (computer) farm in Rheinhessen, slot 1 elsewhere.
  grapesOnTheVine(2, riesling, 1000, 190);
  grapesOnTheVine(3, silvaner, 1000, 25);
  grapesOnTheVine(3, burgunder, 1000, 60);
  grapesOnTheVine(1, riesling, 1000, 60);
  gs.grapeKg[trollinger][3] = 1000;
  gs.grapesReady[trollinger][3] = 1;  // read: not on the vine
  gs.grapeOechsle[trollinger][3] = 60;
  // Slot 2 starts at 190 and stops at the upper limit of 200 instead of reaching 220, while 25
  // becomes 55 in slot 3. Slot 1 farms elsewhere and keeps its 60.
  raiseMustWeight(rheinhessen, 30);
  EXPECT_EQ(gs.grapeOechsle[riesling][2], 200);
  EXPECT_EQ(gs.grapeOechsle[silvaner][3], 55);
  EXPECT_EQ(gs.grapeOechsle[riesling][1], 60);
  EXPECT_EQ(gs.grapeOechsle[trollinger][3], 60);
  // Brings the Silvaner from 55 back to 25 and the Burgunder from 90 back to 60.
  lowerMustWeight(rheinhessen, 30);
  EXPECT_EQ(gs.grapeOechsle[silvaner][3], 25);
  EXPECT_EQ(gs.grapeOechsle[burgunder][3], 60);
  // The second fall would take the Silvaner to -5; it is held at 0, which an unsigned 8-bit value
  // needs to avoid wrapping round.
  lowerMustWeight(rheinhessen, 30);
  EXPECT_EQ(gs.grapeOechsle[silvaner][3], 0);
  EXPECT_EQ(gs.grapeOechsle[burgunder][3], 30);

  gs.grapeKg[burgunder][3] = 1;
  freezeGrapes(rheinhessen, 9);
  EXPECT_EQ(gs.grapeKg[silvaner][3], 910);
  EXPECT_EQ(gs.grapeKg[burgunder][3], 1);  // 1 * 9 div 100 = 0 lost
  gs.ripePct[riesling][2] = 95;
  // The first percentage goes to the ripe and the second to the overripe grapes. Ripe grapes at 95
  // stop at 100 instead of 105.
  ripenInHeat(rheinhessen, 10, 25);
  EXPECT_EQ(gs.ripePct[riesling][2], 100);
  EXPECT_EQ(gs.overripePct[riesling][2], 25);
  EXPECT_EQ(gs.ripePct[riesling][1], 0);
}

// Runs the barrel offer three ways: accepted, declined and accepted without enough money.
TEST_F(RandomEvents, OffersAskAndOnlyTakeWhatIsPaid) {
  struct Case {
    const char* script;
    int32_t capital;
    bool bought;
  };
  // The lowest price drawn is 5001 DM, so a capital of 5000 is too small for any draw, and the
  // third case needs no fixed one.
  for (const Case c :
       {Case{"ENTER", 40000, true}, Case{"DOWN ENTER", 40000, false}, Case{"ENTER", 5000, false}}) {
    SetUp();
    gs.capital[1] = c.capital;
    const std::string trace = play(c.script, [] { runRandomEvent(35); });
    const std::string texts = shownTexts(trace);
    EXPECT_TRUE(has(texts, "erhaltenes 750-Liter-Faß")) << texts;
    // The marker stands before "Ja", and after DOWN 20 lower before "Nein".
    EXPECT_EQ(drawnTexts(trace).find("62 150 \"→\"") != std::string::npos,
              std::string(c.script) == "DOWN ENTER")
        << drawnTexts(trace);
    // The barrel adds its 750 litres to the 1500 of the fixture, or nothing if the purchase falls
    // through.
    EXPECT_EQ(gs.storageSpace[1], c.bought ? 2250 : 1500) << c.script << c.capital;
    if (!c.bought) {
      // Neither declining nor lacking the money may cost anything.
      EXPECT_EQ(gs.capital[1], c.capital);
    }
  }
  // The first ENTER accepts with the marker on "Ja"; the page about the old map follows only after
  // that purchase.
  const std::string forecast = shownTexts(play("ENTER ENTER", [] { runRandomEvent(39); }));
  EXPECT_TRUE(has(forecast, "schon sehr alt !!")) << forecast;
  EXPECT_LE(gs.capital[1], 40000 - 501);
}

// Both offers put "Ja" and "Nein" to the right of the marker's column, in the
// colour of the offer's text, and the marker starts beside "Ja".
TEST_F(RandomEvents, OffersAskWithTheMarkerLeftOfTheAnswers) {
  for (const int n : {35, 39}) {
    SetUp();
    // Starts the script itself so that the colour can be set between the start and the event;
    // runRandomEvent does not draw the heading that would otherwise leave it.
    startHeadlessWithScript("DOWN ENTER");
    takeTestTrace();
    setcolor(1);  // as the events' heading leaves it
    runRandomEvent(n);
    const std::string trace = takeTestTrace();
    // The added line break makes the match run to the end of the traced line, so a longer text
    // with the same beginning does not count.
    const auto at = [&](const std::string& line) { return trace.find(line + "\n"); };
    const std::size_t yes = at("text 80 130 1 left \"Ja\"");
    const std::size_t no = at("text 80 150 1 left \"Nein\"");
    const std::size_t marker = at("text 62 130 1 left \"→\"");
    EXPECT_NE(yes, std::string::npos) << n << "\n" << trace;
    EXPECT_NE(no, std::string::npos) << n << "\n" << trace;
    // This one stops the test, because the position found is used below as the start of a further
    // search and in the comparison of the order.
    ASSERT_NE(marker, std::string::npos) << n << "\n" << trace;
    EXPECT_GT(marker, no) << n << ": the marker comes with the menu, after both answers";
    // Moving down erases the first marker and draws it beside "Nein".
    EXPECT_NE(trace.find("text 62 150 ", marker), std::string::npos) << n << "\n" << trace;
  }
}

// Covers several lots at once: two that are fined and confiscated, and one that is let off.
TEST_F(RandomEvents, SurpriseInspectionConfiscatesAdulteratedBottles) {
  gs.cellar[1][2] = bottled(kabinett, 1000, 1, 3);
  // Fifty litres div 100 is 0, so the formula alone would give no fine at all; the minimum takes
  // its place.
  gs.cellar[1][5] = bottled(tafelwein, 50, 2, 11);  // 0 DM becomes 1000 DM
  // Same kind of wine and same third argument as lot 5, but degree 10 instead of 11: this lot lies
  // just inside what the inspector tolerates.
  gs.cellar[1][6] = bottled(tafelwein, 1000, 2, 10);
  // Random(3) must give 1: try seeds until the inspection comes.
  std::string texts;
  // The texts start out empty, so at least one seed is tried. A visit that does not come changes
  // nothing in the estate, so no SetUp is needed between tries, and the first real inspection ends
  // the loop before it could fine twice.
  for (uint64_t seed = 1; !has(texts, "***  Weinprüfung ***"); ++seed) {
    seedRandom(seed);
    texts = shownTexts(play("ENTER ENTER ENTER", [] { runRandomEvent(33); }));
  }
  EXPECT_EQ(gs.cellar[1][2].litres, 0);
  EXPECT_EQ(gs.cellar[1][5].litres, 0);
  EXPECT_EQ(gs.cellar[1][6].litres, 1000);
  // The minimum fine has its own wording, with DM in front of the amount, unlike the padded amount
  // of a calculated fine.
  EXPECT_TRUE(has(texts, "auf DM 1000 !")) << texts;
  EXPECT_TRUE(has(texts, "Lagernummer  5 wird"));
  EXPECT_TRUE(has(texts, "Weininstektor bei ihnen ein"));
  // Lot 5 costs exactly 1000 DM and lot 2 at least 10 * 10 * 3 = 300 DM; its rate is drawn, so
  // only this bound can be stated.
  EXPECT_LE(gs.capital[1], 40000 - 1000 - 300);
}

}  // namespace
