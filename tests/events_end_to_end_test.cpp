// Two players from January 1975 to the federal competition of 1980: the
// yearly accounts, random events, inspections, competitions and auctions
// they meet on the way, as the game draws them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/game_driver.h"

namespace {

size_t countTexts(const std::string& trace, const std::string& text) {
  size_t count = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("text ") && line.ends_with("\"" + text + "\"")) ++count;
  }
  return count;
}

bool hasText(const std::string& trace, const std::string& text) {
  return countTexts(trace, text) > 0;
}

// Anna (Rheinpfalz) invites the inspector and offers nothing, joins every
// auction she may and raises while she can; Karl (Franken) sends the
// inspector to work and stays out of auctions. Both end every turn in the
// house, hire the staff the house asks for and buy nothing offered.
class TwoPlayersToTheFederalCompetition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = new DrivenGame(driveGame(
        "--seed 40", newGameTokens({{"frau", "anna"}, {"herr", "karl"}}, {0, 3}),
        [staff = StaffHiring{}](const Screen& screen, std::deque<std::string>& queue) mutable {
          if (staff.answer(screen, queue)) return;
          const bool anna = screen.showsStart("Frau ANNA");
          if (screen.shows("Hauptmenü:")) {
            if (screen.shows("Rheinpfalz im April 1980")) {
              queue = {"ESC", "ESC"};
            } else {
              queue = {"UP", "ENTER"};
            }
          } else if (screen.shows("Kaffee einladen?")) {
            queue =
                anna ? std::deque<std::string>{"ENTER"} : std::deque<std::string>{"DOWN", "ENTER"};
          } else if (screen.shows("Steigern Sie nun mit ?") && !anna) {
            queue = {"DOWN", "ENTER"};
          } else if (screen.showsStart("Möchten Sie ")) {
            queue = {"DOWN", "ENTER"};
          }
        }));
  }
  static void TearDownTestSuite() { delete game; }
  static DrivenGame* game;
};
DrivenGame* TwoPlayersToTheFederalCompetition::game = nullptr;

TEST_F(TwoPlayersToTheFederalCompetition, RunsToApril1980AndEnds) {
  EXPECT_EQ(game->exitCode, 0) << game->errors;
  EXPECT_FALSE(game->stoppedByLimit);
  EXPECT_TRUE(hasText(game->trace, "Rheinpfalz im April 1980"));
}

TEST_F(TwoPlayersToTheFederalCompetition, YearlyAccountsEveryJanuaryForBoth) {
  for (int year = 1975; year <= 1979; ++year) {
    EXPECT_EQ(countTexts(game->trace, "Ihre Bilanz für das Jahr " + std::to_string(year) + " :"),
              2u)
        << year;
  }
  EXPECT_EQ(countTexts(game->trace, "Ihre Bilanz für das Jahr 1974 :"), 0u);
  EXPECT_TRUE(hasText(game->trace, "Frau  ANNA  in Rheinpfalz :"));
  EXPECT_TRUE(hasText(game->trace, "Herr  KARL  in Franken :"));
}

TEST_F(TwoPlayersToTheFederalCompetition, RandomEventsFrom1976) {
  // Every turn ends with the heading of the events: 2 players, 63 months.
  size_t headings = 0;
  std::istringstream lines(game->trace);
  for (std::string line; std::getline(lines, line);)
    headings += line.starts_with("text 50 35 ") && line.ends_with(" :\"");
  EXPECT_EQ(headings, 2u * 63u);
  // Nothing happens in 1975: the first event comes after the first accounts.
  const std::string year1975 = game->trace.substr(0, game->trace.find("Ihre Bilanz für das Jahr"));
  const char* firstLines[] = {
      "Sie gewinnen im Lotto !",    "Sie machen einen Besuch in der Spielbank.",
      "an einer Krankheit !",       "Durch ein sehr heftiges",
      "Einbrecher fanden es in  ",  "Ihr Lagerarbeiter machte ",
      "Ihr Schuppen muß ganz    ",  "Bei Ihnen auf dem Weingut",
      "Man bietet Ihnen ein gut ",  "Es gab eine Trockenperiode",
      "Ein Meteorologe bietet",     "Es gab überraschend viele",
      "Über Nacht hat es ganz",     "Überraschende Hitzewelle !",
      "Ihr Nachbar rammt aus Neid", "Ihr Lieferant liefert",
      "Durch ein leichtes"};
  size_t events = 0;
  for (const char* text : firstLines) {
    events += countTexts(game->trace, text);
    EXPECT_FALSE(hasText(year1975, text)) << text;
  }
  EXPECT_GE(events, 10u);
}

TEST_F(TwoPlayersToTheFederalCompetition, EachPlayerIsInspected) {
  EXPECT_TRUE(hasText(game->trace, "Frau ANNA ,"));
  EXPECT_TRUE(hasText(game->trace, "Herr KARL ,"));
  EXPECT_GE(countTexts(game->trace, "Laut dem Gesetzbuch sind Sie nun"), 2u);
  // Anna's coffee without a bribe: every lot is still looked at.
  EXPECT_TRUE(hasText(game->trace, "Er fragt Sie nach seinem Anteil :"));
  EXPECT_GE(countTexts(game->trace, "Es wird nun geprüft :"), 2u);
  EXPECT_GE(countTexts(game->trace, "Die nächste Weinprüfung kommt gewiß !"), 2u);
}

TEST_F(TwoPlayersToTheFederalCompetition, StateCompetitionsFrom1977AndTheFederalOneIn1980) {
  for (int year = 1977; year <= 1980; ++year) {
    EXPECT_EQ(countTexts(game->trace, "Jahres " + std::to_string(year) + " aus. Dieser"),
              year == 1980 ? 4u : 2u)
        << year;
  }
  EXPECT_EQ(countTexts(game->trace, "Jahres 1976 aus. Dieser"), 0u);
  EXPECT_EQ(countTexts(game->trace, "FÜR DEN LANDESWETTBEWERB des"), 8u);
  EXPECT_EQ(countTexts(game->trace, "Für den BUNDESWETTBEWERB des"), 2u);
  // Without wine of their own the players only watch the computer slots.
  EXPECT_EQ(countTexts(game->trace, "Jahr leider keinen Prädikatswein!"), 8u);
  EXPECT_EQ(countTexts(game->trace, "leider keinen Prädikatswein !"), 2u);
  EXPECT_EQ(countTexts(game->trace, "Die Ergebnisse : "), 5u);
}

TEST_F(TwoPlayersToTheFederalCompetition, AuctionsOnlyInTheRegionsOfThePlayers) {
  EXPECT_TRUE(hasText(game->trace, "Weinberg-Auktion in Rheinpfalz"));
  EXPECT_TRUE(hasText(game->trace, "Weinberg-Auktion in Franken"));
  EXPECT_FALSE(hasText(game->trace, "Weinberg-Auktion in Rheinhessen"));
  EXPECT_FALSE(hasText(game->trace, "Weinberg-Auktion in Württemberg"));
  EXPECT_EQ(countTexts(game->trace, "Geboten wird nun folgendes:"),
            countTexts(game->trace, "Das Land geht an einen Anderen !") +
                countTexts(game->trace, "Die Anbaufläche von 1 ha geht an:") +
                countTexts(game->trace, "Die Anbaufläche von 2 ha geht an:") +
                countTexts(game->trace, "Die Anbaufläche von 3 ha geht an:"));
}

}  // namespace
