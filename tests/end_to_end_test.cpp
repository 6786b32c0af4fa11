// Runs the game binary headless with scripts, as tools outside the project do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"
#include "support/game_driver.h"
#include "support/window_session.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  // Stays -1 when the process did not exit normally, which matches none of the codes the tests
  // expect.
  int exitCode = -1;
  std::string trace;
  std::string errors;
};

fs::path scratch(const std::string& name) {
  // The process id keeps test programs that run at the same time out of each other's files. Within
  // one process the names are fixed, so a later run overwrites an earlier one; runGame therefore
  // returns the contents and not the paths.
  const fs::path dir = fs::temp_directory_path() / ("talvek-e2e-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Runs build/talvek --headless with the script text and the extra options.
GameRun runGame(const std::string& script, const std::string& options = "") {
  const fs::path input = scratch("input.txt");
  const fs::path trace = scratch("trace.txt");
  const fs::path errors = scratch("errors.txt");
  // The temporary stream closes at the end of the statement, so the whole script is on disk before
  // the game starts.
  std::ofstream(input) << script;
  // Without this, a game that ended before opening its trace would be judged by the trace of the
  // previous run.
  fs::remove(trace);
  // The options are pasted into a shell command, so one string can carry several of them. Standard
  // error goes to a file, since some tests look for its messages.
  const std::string command = std::string(TALVEK_BINARY) + " --headless --game-dir " +
                              TALVEK_BUILD_DIR + "/TALVEK --input " + input.string() + " --trace " +
                              trace.string() + " " + options + " 2> " + errors.string() +
                              " > /dev/null";
  const int status = std::system(command.c_str());
  GameRun result;
  // std::system returns a wait status, from which the exit code has to be extracted.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.trace = readFile(trace);
  result.errors = readFile(errors);
  return result;
}

std::string scriptFile(const std::string& name) {
  return readFile(fs::path(TALVEK_SOURCE_DIR) / "tests" / "scripts" / name);
}

size_t countLines(const std::string& text, const std::string& line) {
  size_t count = 0;
  std::istringstream lines(text);
  // Counts whole lines, so a line that merely contains the text is left out.
  for (std::string l; std::getline(lines, l);) count += l == line ? 1 : 0;
  return count;
}

TEST(EndToEnd, PlaysTurnsThroughTheMonthsAndEndsOnDoubleEscape) {
  const GameRun game = runGame(scriptFile("two_months.txt"), "--seed 5");
  EXPECT_EQ(game.exitCode, 0) << game.errors;
  for (const char* month : {"Januar", "Februar", "März"}) {
    // The quotes on both sides tie the match to one complete drawn text.
    EXPECT_NE(game.trace.find(std::string("\"") + month + " 1975 Ihr Wetter war: \""),
              std::string::npos)
        << month;
  }
  EXPECT_NE(game.trace.find("\"Rheinpfalz im Februar 1975\""), std::string::npos);
  EXPECT_NE(game.trace.find("\"Herr OTTO  in \""), std::string::npos);
  EXPECT_TRUE(game.trace.ends_with("end 0\n"));
}

// The main-menu headings in the order the turns were played.
std::string turnOrder(const std::string& trace) {
  std::string turns;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // A turn shows two headings: the player's name, ending in "in", and the region with "im" and
    // the month. The name is followed by a blank and the region by a line break, which gives one
    // result line per turn. Other texts with the same words would be picked up too, so the scripts
    // used here must not draw them.
    if (line.find(" im ") != std::string::npos && line.starts_with("text")) {
      turns += line.substr(line.find('"')) + "\n";
    } else if (line.find(" in \"") != std::string::npos && line.find("left") != std::string::npos) {
      turns += line.substr(line.find('"')) + " ";
    }
  }
  return turns;
}

class EndToEndCards : public ::testing::TestWithParam<const char*> {};

// The script and seed are the same for the three cards, and so is the expected order: the choice
// of card must not change the course of play.
TEST_P(EndToEndCards, TwoPlayersTakeTheirTurnsInOrder) {
  const GameRun game =
      runGame(scriptFile("two_players.txt"), std::string("--seed 3 --card ") + GetParam());
  EXPECT_EQ(game.exitCode, 0) << game.errors;
  EXPECT_EQ(turnOrder(game.trace),
            "\"Frau ANNA  in \" \"Rheinpfalz im Januar 1975\"\n"
            "\"Herr KARL  in \" \"Franken im Januar 1975\"\n"
            "\"Frau ANNA  in \" \"Rheinpfalz im Februar 1975\"\n"
            "\"Herr KARL  in \" \"Franken im Februar 1975\"\n"
            "\"Frau ANNA  in \" \"Rheinpfalz im März 1975\"\n");
}

INSTANTIATE_TEST_SUITE_P(Cards, EndToEndCards, ::testing::Values("vga", "ega", "hercules"));

// The text of the first trace line drawn at (x, y) after position `from`,
// with the position of that line; empty when there is none.
std::pair<std::string, size_t> textAt(const std::string& trace, int x, int y, size_t from = 0) {
  // The blank at the end keeps y 17 from matching a line drawn at y 175.
  const std::string prefix = "text " + std::to_string(x) + " " + std::to_string(y) + " ";
  for (size_t at = trace.find(prefix, from); at != std::string::npos;
       at = trace.find(prefix, at + 1)) {
    // A hit inside a line is not a drawing command, so the search goes on one character later.
    if (at != 0 && trace[at - 1] != '\n') continue;
    const size_t end = trace.find('\n', at);
    const std::string line = trace.substr(at, end - at);
    // Skips to just behind the first quote and drops both quotes from the length. In a line of 20
    // characters with the quote at 16, 20 - 16 - 2 leaves the two characters between them.
    return {line.substr(line.find('"') + 1, line.size() - line.find('"') - 2), at};
  }
  // Handing this position on as `from` finds nothing either, so a chain of lookups stays empty
  // once one step fails.
  return {"", std::string::npos};
}

int64_t numberAfter(const std::string& text, const std::string& label) {
  // A wrong label is recorded as a failure and the parsing still goes on. std::stoll skips leading
  // blanks and stops at the first character that is no digit, so "   1000 DM" reads as 1000. An
  // empty text makes substr or stoll throw, which googletest reports as a failure.
  EXPECT_TRUE(text.starts_with(label)) << text;
  return std::stoll(text.substr(label.size()));
}

TEST(EndToEnd, PlantsRieslingHiresHelpersAndReadsTheGrapesInSeptember) {
  const GameRun game = runGame(scriptFile("estate_year.txt"), "--seed 5");
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  const std::string& t = game.trace;

  // January: 1000 vines fill the 10 ha and cost 1000 times the vine price.
  const auto [capitalBefore, planting] = textAt(t, 50, 175);
  ASSERT_NE(planting, std::string::npos);
  EXPECT_EQ(capitalBefore.substr(capitalBefore.size() - 3), " DM");
  const int64_t cash = numberAfter(capitalBefore, "Ihr Kapital     : ");
  // Each lookup starts at the position of an earlier one, because screens reuse the same
  // coordinates. The order of these calls therefore follows the order of play in the script. The
  // empty label reads a text that begins with the number.
  const int64_t price = numberAfter(textAt(t, 420, 218, planting).first, "");
  const auto [full, afterPlanting] = textAt(t, 256, 200, planting);
  EXPECT_EQ(full, "Alles bepflanzt!");
  EXPECT_EQ(numberAfter(textAt(t, 50, 245, afterPlanting).first, "Ihr Kapital in DM    : "),
            cash - 1000 * price);

  // The house asks for 1000 / 200 helpers; the job centre hires them.
  EXPECT_EQ(countLines(t, "text 320 295 1 left \"Sie benötigen keine Lagerarbeiter\""), 1u);
  EXPECT_EQ(countLines(t, "text 320 310 1 left \"und 5 Erntehelfer\""), 1u);
  const size_t jobCentre = textAt(t, 180, 205).second;
  EXPECT_EQ(textAt(t, 180, 205).first, "Bepflanztes Land       :    1000");
  // Searches on from the vineyard line, so an earlier drawing of the helpers line is not the one
  // compared.
  EXPECT_EQ(textAt(t, 180, 175, jobCentre + 1).first, "Erntehelfer            :       5");
  EXPECT_EQ(countLines(t, "text 320 280 15 left \"Zu wenig Personal!\""), 1u);

  // September: the ripe grapes read, less their overripe share.
  const size_t september = t.find("\"September 1975 Ihr Wetter war: \"");
  ASSERT_NE(september, std::string::npos);
  EXPECT_EQ(textAt(t, 200, 150, september).first, "Das Wetter war im September 1975 :");
  const int64_t kg = numberAfter(textAt(t, 200, 195, september).first, "Ihre Traubenmenge : ");
  const int64_t ripe = numberAfter(textAt(t, 200, 225, september).first, "Reifegrad         : ");
  const int64_t overripe =
      numberAfter(textAt(t, 200, 240, september).first, "Ueberreifegrad    : ");
  EXPECT_EQ(textAt(t, 200, 270, september).first, "Leseart           : Nicht gelesen !");
  // Both steps round down separately and the order matters. With 999 kg, 50 % ripe and 10 %
  // overripe, 499 kg are ripe, 49 kg are taken off and 450 kg are read.
  const int64_t ripeKg = kg * ripe / 100;
  const int64_t read = ripeKg - ripeKg * overripe / 100;
  // An empty harvest would let the comparisons below agree on 0 and prove nothing.
  EXPECT_GT(read, 0);
  const auto [amount, reading] = textAt(t, 208, 160, september);
  // The amount is right-aligned in 8 places: 1800 gets four blanks in front.
  EXPECT_EQ(amount, "Gelesene Menge : " + std::string(8 - std::to_string(read).size(), ' ') +
                        std::to_string(read) + " kg");
  EXPECT_EQ(textAt(t, 208, 180, september).first, "Leseart        : Reife Trauben");
  // The overview: Riesling read, its shares cleared, the amount at the press.
  EXPECT_EQ(textAt(t, 420, 247, reading).first, "JA");
  EXPECT_EQ(textAt(t, 170, 247, reading).first, "   0");
  EXPECT_EQ(numberAfter(textAt(t, 490, 127, reading).first, ""), read);
  EXPECT_NE(t.find("picture 45 69 70", reading), std::string::npos) << "read vines are bare";
}

// The first text at (x, y) after `from` that starts with `prefix`, and where.
std::pair<std::string, size_t> textStarting(const std::string& trace, int x, int y,
                                            const std::string& prefix, size_t from) {
  // Starting one past a rejected line moves on to the next text at the same spot. This tells apart
  // the questions and results that follow one another there, such as those at 360, 210 in the
  // press.
  for (auto found = textAt(trace, x, y, from); found.second != std::string::npos;
       found = textAt(trace, x, y, found.second + 1)) {
    if (found.first.starts_with(prefix)) return found;
  }
  return {"", std::string::npos};
}

TEST(EndToEnd, SugarsAndPressesTheReadRieslingAndBuysBottlesAndSpace) {
  const GameRun game = runGame(scriptFile("winery_year.txt"), "--seed 5");
  // Stops here on failure, since the positions and numbers below need a trace that was played to
  // its end.
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  const std::string& t = game.trace;
  const size_t september = t.find("\"September 1975 Ihr Wetter war: \"");
  ASSERT_NE(september, std::string::npos);
  const int64_t oechsle = numberAfter(textAt(t, 200, 210, september).first, "Oechslegrad       : ");
  const auto [amount, reading] = textAt(t, 208, 160, september);
  const int64_t read = numberAfter(amount, "Gelesene Menge : ");
  // The cash is read before any sugar is bought; the amounts checked later are worked out from it.
  const int64_t cash = numberAfter(textAt(t, 50, 245, reading).first, "Ihr Kapital in DM    : ");

  // Sugaring by 5 %: the must weight and the kilograms rounded.
  const auto [costLine, sugaring] = textAt(t, 325, 160, reading);
  const int64_t perPercent = numberAfter(costLine, "Kosten pro % : ");
  // Adds 5 thousandths of the weight, rounded to the nearest kilogram: for 1800 kg, 9500 div 1000
  // is 9, giving 1809 kg.
  const int64_t kg = read + (read * 5 + 500) / 1000;
  // Adds 5 hundredths, with halves rounded up: for 70 degrees, 400 div 100 is 4, giving 74.
  const int64_t sugared = oechsle + (oechsle * 5 + 50) / 100;
  EXPECT_EQ(textAt(t, 360, 210, sugaring).first, "Traubenmenge : " + std::to_string(kg) + " kg");
  EXPECT_EQ(textAt(t, 360, 225, sugaring).first, "Oechslegrad  : " + std::to_string(sugared));
  EXPECT_EQ(textAt(t, 360, 240, sugaring).first, "Panschart    : Angezuckert");
  // The same spot first shows the kind of sugaring and then its degree, so the second text has to
  // be found by its beginning.
  const size_t result = textStarting(t, 360, 240, "Panschwert   : ", sugaring).second;
  EXPECT_EQ(textAt(t, 360, 240, result).first, "Panschwert   : 5 %");

  // The press: the must does not fit the 1500 litres, the maximum is pressed.
  EXPECT_EQ(textAt(t, 60, 210, result).first,
            "Riesling     : " + std::string(8 - std::to_string(kg).size(), ' ') +
                std::to_string(kg) + " kg");
  const size_t maximum = textStarting(t, 360, 210, "Maximum keltern?", result).second;
  ASSERT_NE(maximum, std::string::npos);
  // Searched from the question about the maximum, so the amount belongs to the answer given there.
  const size_t pressed = textStarting(t, 360, 210, "Gekelterte Menge :", maximum).second;
  EXPECT_EQ(textAt(t, 360, 225, pressed).first, "1500 Liter");
  EXPECT_EQ(textAt(t, 60, 300, pressed).first, "Speicherplatz:        0 Liter");

  // The cellar book: lot 1 holds the sugared Riesling.
  const size_t detail = t.find("\"Lagernummer       : 1\"", pressed);
  ASSERT_NE(detail, std::string::npos);
  // Each line is searched from the start of the detail, so their order among themselves is not
  // checked.
  for (const std::string& line :
       {std::string("Rebsorte          : Riesling"),
        std::string("Weinart           : unangemeldet!"),
        std::string("vorhandene Menge  : 1500 Liter"),
        "Ehem. Oechsle-Grad: " + std::to_string(sugared), std::string("Wie gelesen? Reif")})
    EXPECT_NE(t.find("\"" + line + "\"", detail), std::string::npos) << line;

  // The warehouse: 1234 bottles buy 1230, then 100 litres of barrel space.
  const int64_t afterSugar = cash - 5 * perPercent;
  const auto [capital, warehouse] = textAt(t, 60, 210, detail);
  EXPECT_EQ(numberAfter(capital, "Kapital          : "), afterSugar);
  const auto [per10, bottles] = textStarting(t, 60, 240, "Preis für 10 Flaschen : ", warehouse);
  const auto [perLitre, storage] = textStarting(t, 60, 240, "Preis pro Liter  : ", bottles);
  // The first capital line after the storage purchase shows both purchases already paid.
  const size_t menu = textStarting(t, 60, 210, "Kapital          : ", storage).second;
  // Bottles are sold in tens: 1234 is cut to 123 packs, each at the price for 10. The barrel space
  // is charged by the litre.
  EXPECT_EQ(numberAfter(textAt(t, 60, 210, menu).first, "Kapital          : "),
            afterSugar - 123 * numberAfter(per10, "Preis für 10 Flaschen : ") -
                100 * numberAfter(perLitre, "Preis pro Liter  : "));
  EXPECT_EQ(textAt(t, 60, 225, menu).first, "Flaschen         :     4230 Stück");
  EXPECT_EQ(textAt(t, 60, 240, menu).first, "Speicherplatz    :      100 Liter");
  EXPECT_EQ(textAt(t, 75, 300, menu).first, "Erst den Wein anmelden!");

  // October: registered as Tafelwein, then bottled: 1500 bottles used, the
  // barrel space given back. Without a price yet it is not offered for Sekt.
  const size_t october = t.find("\"Rheinpfalz im Oktober 1975\"", menu);
  ASSERT_NE(october, std::string::npos);
  const size_t registered = t.find("\"Ihr Wein wurde angemeldet !\"", october);
  ASSERT_NE(registered, std::string::npos);
  // Bottling 1500 litres takes 1500 of the 4230 bottles, which leaves the 2730 searched for here.
  // The same 1500 litres go back to the barrel space, so 100 becomes 1600 below.
  const size_t bottled =
      textStarting(t, 60, 260, "Flaschenanzahl :    2730 Stück", registered).second;
  ASSERT_NE(bottled, std::string::npos);
  // The list above the count: lot 1 in the bottle, its age started again.
  const size_t list = t.rfind("\"Folgende Weine kann man abfüllen :\"", bottled);
  EXPECT_EQ(textAt(t, 420, 50, list).first, "Nein");
  EXPECT_EQ(textAt(t, 342, 50, list).first, "    0");
  EXPECT_EQ(textAt(t, 210, 50, list).first, "Tafelwein");
  EXPECT_EQ(textAt(t, 60, 240, bottled).first, "Speicherplatz    :     1600 Liter");
  const size_t sekt = textStarting(t, 100, 310, "Welche Nummer ?", bottled).second;
  ASSERT_NE(sekt, std::string::npos);
  EXPECT_EQ(textAt(t, 180, 42, sekt).first, "Tafelwein") << "the list again, no question";
  // The cost question must not appear after this point, since the wine was not offered for Sekt.
  EXPECT_EQ(t.find("Kosten pro 100 Liter", sekt), std::string::npos);
}

// What one monthly report said: its month, weather code, cash and vineyard.
struct Report {
  // The month and the weather count from 1, so 0 means that the text matched no known name. A
  // condition of -1 means that the report had no such line.
  int month = 0;
  int weather = 0;
  std::string cash;
  int condition = -1;
};

std::string quotedText(const std::string& line) {
  const size_t first = line.find('"');
  // Relies on the closing quote being the last character of the line.
  return line.substr(first + 1, line.size() - first - 2);
}

std::vector<Report> monthlyReports(const std::string& trace) {
  static const char* months[] = {"Januar ",    "Februar ", "März ",     "April ",
                                 "Mai ",       "Juni ",    "Juli ",     "August ",
                                 "September ", "Oktober ", "November ", "Dezember "};
  // The position in this table plus 1 is the code that weatherFitsMonth tests, so the order must
  // stay. The final dash in "Sonnig - mild -" keeps that entry from matching "Sonnig - milde" as
  // well.
  static const char* weathers[] = {
      "Sonnig - milde",     "Bedeckt - milde",     "Wolkig - milde",     "Regnerisch - milde",
      "Stürmisch - milde",  "Sonnig - kühle",      "Bedeckt - kühle",    "Wolkig - kühle",
      "Regnerisch - kühle", "Stürmisch - kühle",   "Sonnig - mild -",    "Bedeckt - mild -",
      "Wolkig - mild -",    "Regnerisch - mild -", "Stürmisch - mild -", "Sonnig - kühl -",
      "Bedeckt - kühl -",   "Wolkig - kalt",       "Regnerisch - kalt",  "Stürmisch - kalt"};
  std::vector<Report> reports;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // The parts of a report are drawn at x 320; other lines are passed over.
    if (!line.starts_with("text 320 ")) continue;
    const std::string text = quotedText(line);
    if (text.find(" Ihr Wetter war: ") != std::string::npos) {
      // The heading opens a new report and the lines after it fill the latest one, so a report
      // reaches up to the next heading.
      reports.emplace_back();
      for (int m = 0; m < 12; ++m) {
        if (text.starts_with(months[m])) reports.back().month = m + 1;
      }
    } else if (reports.empty()) {
      // Before the first heading there is no report that could take the text.
      continue;
    } else if (line.starts_with("text 320 170 ")) {
      // The weather is known by its place at y 170, whereas the cash and the condition are known
      // by how their texts begin.
      for (int w = 0; w < 20; ++w) {
        if (text.starts_with(weathers[w])) reports.back().weather = w + 1;
      }
    } else if (text.starts_with("Sie verfügen über ")) {
      reports.back().cash = text;
    } else if (text.starts_with("Ihr Weinbergszustand liegt bei ")) {
      // 31 is the length of the text tested above, with its final blank; std::stoi reads the
      // number behind it and ignores the rest.
      reports.back().condition = std::stoi(text.substr(31));
    }
  }
  return reports;
}

bool weatherFitsMonth(int month, int weather) {
  // Winter allows codes 12 to 19, spring 4 to 13, October and November 6 to 13, and the default
  // covers June to September with 1 to 8. The code 0 of an unrecognised text lies outside all
  // these ranges and so fails in every month.
  switch (month) {
    case 12:
    case 1:
    case 2:
      return weather >= 12 && weather <= 19;
    case 3:
    case 4:
    case 5:
      return weather >= 4 && weather <= 13;
    case 10:
    case 11:
      return weather >= 6 && weather <= 13;
    default:
      return weather >= 1 && weather <= 8;
  }
}

TEST(EndToEnd, OnePlayerEndingTurnsForTenYears) {
  // Every turn goes from the report straight to the house; the yearly
  // accounts, events and inspections on the way are confirmed, and staff the
  // house asks for is hired.
  int reportsSeen = 0;
  StaffHiring staff;
  const DrivenGame game =
      driveGame("--seed 16", newGameTokens({{"herr", "otto"}}, {0}),
                [&reportsSeen, &staff](const Screen& screen, std::deque<std::string>& queue) {
                  // Staff questions come first; once one is answered, the screen is neither
                  // counted as a report nor treated as the main menu.
                  if (staff.answer(screen, queue)) return;
                  // The counter moves only when the cash line is shown, because the right side of
                  // the condition is skipped otherwise. Ten years are 120 reports, and the 121st
                  // is the January after them, where two escapes end the game.
                  if (screen.showsStart("Sie verfügen über ") && ++reportsSeen == 121) {
                    queue = {"ESC", "ESC"};
                  } else if (screen.shows("Hauptmenü:")) {
                    queue = {"UP", "ENTER"};
                  }
                });
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  // The game must have ended through the two escapes and not because the driver stopped it.
  ASSERT_FALSE(game.stoppedByLimit);
  const std::vector<Report> reports = monthlyReports(game.trace);
  ASSERT_EQ(reports.size(), 121u);
  for (size_t i = 0; i < reports.size(); ++i) {
    const Report& r = reports[i];
    // Report 0 is a January and so is report 120, since 120 % 12 is 0.
    EXPECT_EQ(r.month, static_cast<int>(i % 12) + 1);
    EXPECT_TRUE(weatherFitsMonth(r.month, r.weather)) << "report " << i << " weather " << r.weather;
    if (i > 0) {
      // The report shows no amount once the cash is negative.
      const bool bothShown = r.cash.ends_with(" DM") && reports[i - 1].cash.ends_with(" DM");
      if (bothShown) {
        EXPECT_NE(r.cash, reports[i - 1].cash) << "wages and interest, report " << i;
      }
      // The vineyard is left alone in this run, so its condition may stay or fall but must not
      // rise.
      EXPECT_LE(r.condition, reports[i - 1].condition);
    }
  }
  // January to March 1975 the vineyard is untouched; from April on it wears.
  EXPECT_EQ(reports[2].condition, 100);
  EXPECT_LT(reports[11].condition, 100);
  // Index 60 is January 1980. A cash amount still shown there means the comparison above was not
  // left out for want of amounts by then.
  EXPECT_TRUE(reports[60].cash.ends_with(" DM")) << "five years of amounts compared";
}

TEST(EndToEnd, SameSeedAndInputGiveTheSameTrace) {
  const std::string script = scriptFile("two_months.txt");
  const GameRun first = runGame(script, "--seed 11");
  const GameRun second = runGame(script, "--seed 11");
  EXPECT_EQ(first.exitCode, 0);
  // Both traces were read into memory, so the second run could overwrite the file of the first.
  EXPECT_EQ(first.trace, second.trace);
}

TEST(EndToEnd, DoubleEscapeAtTheFirstMenuEndsWithZero) {
  const GameRun game = runGame("F10 ENTER ENTER ESC ESC");
  EXPECT_EQ(game.exitCode, 0) << game.errors;
  // The last wait stands directly before the end line, so the second escape ends the game without
  // another question.
  EXPECT_TRUE(game.trace.ends_with("wait\nend 0\n"));
}

// Escape on the settings screen and on its warning: the parting line must
// stand in white, not in the black of the parked cursor.
TEST(EndToEnd, EscapeOnTheSettingsScreensWritesTheLastLineInWhite) {
  const struct {
    const char* script;
    const char* lastLine;
  } cases[] = {{"ESC", "console 1 1 15 \"Programm beendet!\"\nend 0\n"},
               {"F2 F10 ESC", "console 1 1 15 \"Programm beendet.\"\nend 0\n"}};
  // The two parting lines differ in their last character, which ties each script to its own way
  // out.
  for (const auto& c : cases) {
    const GameRun game = runGame(c.script);
    EXPECT_EQ(game.exitCode, 0) << c.script;
    EXPECT_TRUE(game.trace.ends_with(c.lastLine)) << c.script << "\n" << game.trace;
  }
}

TEST(EndToEnd, ExhaustedScriptEndsWithThree) {
  const GameRun game = runGame("F10 ENTER");
  // The game still wants a key after the second token. It ends with a code of its own instead of
  // waiting, and the trace still gets its closing line.
  EXPECT_EQ(game.exitCode, 3);
  EXPECT_NE(game.errors.find("input exhausted"), std::string::npos);
  EXPECT_TRUE(game.trace.ends_with("end 3\n"));
}

TEST(EndToEnd, MalformedTokenEndsWithTwoNamingTokenAndLine) {
  // The malformed token stands on the third line, after two valid ones, so the message has to
  // contain a 3 as well as the token.
  const GameRun game = runGame("F10\nENTER\nFROB");
  EXPECT_EQ(game.exitCode, 2);
  EXPECT_NE(game.errors.find("FROB"), std::string::npos);
  EXPECT_NE(game.errors.find('3'), std::string::npos);
}

TEST(EndToEnd, WritesAScreenshotAtEveryWait) {
  const fs::path shots = scratch("shots");
  // Pictures left from an earlier run would be counted along with the new ones.
  fs::remove_all(shots);
  const GameRun game = runGame("F10 ENTER ENTER ESC ESC", "--shots " + shots.string());
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  const size_t waits = countLines(game.trace, "wait");
  EXPECT_GT(waits, 0u);
  size_t pictures = 0;
  for (const auto& entry : fs::directory_iterator(shots))
    pictures += entry.path().extension() == ".png";
  // Shows one picture for each wait line, with numbering that starts at 00001.
  EXPECT_EQ(pictures, waits);
  EXPECT_TRUE(fs::exists(shots / "00001.png"));
  const std::string png = readFile(shots / "00001.png");
  // A PNG file begins with one byte that is not a letter, followed by these three.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(EndToEnd, WindowedGameRunsUnderAVirtualDisplay) {
  // The same script in a real window; once it ends the program, nothing is
  // left for the keyboard to do.
  const std::string options = "--mute --seed 5";
  const fs::path input = scratch("window-input.txt");
  const fs::path trace = scratch("window-trace.txt");
  std::ofstream(input) << scriptFile("two_months.txt");
  // A window that does not close is ended after 300 seconds, and killed 10 seconds later if it is
  // still there. The files have their own names because runGame below writes its own input and
  // trace.
  const std::string command = "timeout -k 10 300 " + onVirtualDisplay() + " " + TALVEK_BINARY +
                              " --game-dir " + TALVEK_BUILD_DIR + "/TALVEK --input " +
                              input.string() + " --trace " + trace.string() + " " + options +
                              " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string windowTrace = readFile(trace);
  // The headless run gets the same options, above all the same seed; with different seeds the
  // traces could differ for reasons unrelated to the window.
  EXPECT_EQ(windowTrace, runGame(scriptFile("two_months.txt"), options).trace)
      << "a window draws what the headless game draws";
}

TEST(EndToEnd, GameRecordedInAWindowReplaysHeadless) {
  // Keys, text, pointer moves and a click typed into a real window (through
  // xdotool, as fast as it can type) are recorded with the drawn seed; the
  // recording played headless draws the game again, line for line.
  const fs::path record = scratch("window.rec");
  const fs::path trace = scratch("window-live-trace.txt");
  const fs::path driver = scratch("drive-window.sh");
  fs::remove(trace);  // the driver waits for the game's first "wait" in it
  std::ofstream(driver)
      << std::string(TALVEK_BINARY) << " --mute --game-dir " << TALVEK_BUILD_DIR
      << "/TALVEK --record " << record.string() << " --trace " << trace.string() << " &\n"
      << "game=$!\n"
      << "until grep -q '^wait$' " << trace.string() << "; do\n"
      << "  kill -0 $game || exit 1; sleep 0.1\n"
      << "done\n"
      << "window=$(xdotool search --onlyvisible --pid $game | head -n 1)\n"
      << "xdotool mousemove --window \"$window\" 100 100\n"
      << "xdotool key F10 Return Return Return Return Return\n"
      << "xdotool type herr; xdotool key Return; xdotool type otto\n"
      << "xdotool key Return Return Return Return Return Up Return Return\n"
      // The click once the keys are taken (no new wait for a second), and
      // again after 3 s until the recording holds it: a loaded display may
      // drop one.
      << "waits() { grep -c '^wait$' " << trace.string() << "; }\n"
      << "for i in $(seq 60); do a=$(waits); sleep 1; [ \"$a\" = \"$(waits)\" ] && break; done\n"
      << "xdotool mousemove_relative 0 300 click 1\n"
      << "clicked() { grep -q '^CLICK$' " << record.string() << "; }\n"
      << "for i in $(seq 5); do\n"
      << "  for j in $(seq 10); do clicked && break 2; sleep 0.3; done\n"
      << "  xdotool click 1\n"
      << "done\n"
      << "xdotool key Escape Escape\n"
      << "wait $game\n";
  const std::string command =
      "timeout -k 10 300 " + onVirtualDisplay() + " bash " + driver.string() + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::string recorded = readFile(record);
  EXPECT_TRUE(recorded.starts_with("# options: --seed ")) << recorded;
  for (const char* token : {"\nF10\n", "\n\"h\"\n", "\nUP\n", "\nPOINT ", "\nCLICK\n"})
    EXPECT_NE(recorded.find(token), std::string::npos) << token << " in\n" << recorded;
  const std::string liveTrace = readFile(trace);
  EXPECT_NE(liveTrace.find("\"Herr OTTO  in \""), std::string::npos);
  EXPECT_TRUE(liveTrace.ends_with("end 0\n"));
  // No --seed: the replay takes the recording's own.
  const GameRun replay = runGame(recorded);
  EXPECT_EQ(replay.exitCode, 0) << replay.errors;
  EXPECT_EQ(replay.trace, liveTrace);
}

// To the question of the number of players, then the pointer onto "Vier
// Spieler" (text at 272, 290 on the 640 x 350 screen) and a click there.
// The picture fills the window's height or width in 4:3, centred.
constexpr const char* pointerSession = R"sh(
"$@" > /dev/null 2> errors.txt &
game=$!
window() { id=$(xdotool search --onlyvisible --pid $game 2> /dev/null | head -n 1); [ -n "$id" ]; }
waits() { [ "$(grep -c '^wait$' trace.txt 2> /dev/null)" -ge $1 ]; }
asked() { grep -q '"Wieviele Mitspieler?"' trace.txt && [ "$(tail -n 1 trace.txt)" = wait ]; }
named() { grep -q '"Spieler 1:"' trace.txt; }
await window
await waits 1
# F10, two title pictures, the credits and "Ein neues Spiel?": a key each,
# each answered by the next wait.
n=1
for key in F10 Return Return Return Return; do
  xdotool key --window $id $key
  n=$((n + 1))
  await waits $n
done
await asked
eval "$(xdotool getwindowgeometry --shell $id)"
w=$WIDTH; h=$((WIDTH * 3 / 4))
if [ $h -gt $HEIGHT ]; then h=$HEIGHT; w=$((HEIGHT * 4 / 3)); fi
x=$(( (WIDTH - w) / 2 + 300 * w / 640 )); y=$(( (HEIGHT - h) / 2 + 294 * h / 350 ))
echo "window $WIDTH x $HEIGHT, pointer at $x $y" >> session.log
# The pointer goes there, a pixel further each time, until the marker stands
# at the fourth item (a display may drop a first move).
marked() { grep -q 'text 254 290 15 left' trace.txt; }
tries=0
until marked || [ $tries -ge 20 ]; do
  xdotool mousemove --window $id $((x + tries % 3)) $y
  sleep 0.3
  tries=$((tries + 1))
done
await marked
xdotool click --window $id 1
await named
kill $game
wait $game
exit 0
)sh";

// The pointer in a real window, moved and clicked with X pointer events as a
// player would: the item under it is marked, the click chooses it, and the
// recording of it replays headless.
TEST(EndToEnd, PointerInAWindowMarksAndChoosesAndReplays) {
  const fs::path dir = scratch("pointer");
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "session.sh") << sessionPrelude << pointerSession;
  const std::string command = "cd " + dir.string() + " && timeout -k 10 300 " +
                              onVirtualDisplay("1366x768") + " sh session.sh " + TALVEK_BINARY +
                              " --mute --game-dir " + TALVEK_BUILD_DIR +
                              "/TALVEK --trace trace.txt --record game.rec > /dev/null 2>> "
                              "session.log";
  const int status = std::system(command.c_str());
  const std::string log = readFile(dir / "session.log");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  const std::string trace = readFile(dir / "trace.txt");
  const std::string recorded = readFile(dir / "game.rec");
  // The marker went to the fourth item, and the game went on from there.
  const size_t asked = trace.find("\"Vier Spieler\"");
  ASSERT_NE(asked, std::string::npos) << log;
  EXPECT_NE(trace.find("text 254 290 15 left \"\xe2\x86\x92\"", asked), std::string::npos)
      << trace.substr(asked, 400) << "\n"
      << log;
  EXPECT_NE(recorded.find("\nPOINT "), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nCLICK\n"), std::string::npos) << recorded;
  // The recording plays the same game headless, pointer and all, up to the
  // name form, where the game in the window was stopped and the recording
  // runs out.
  const GameRun replay = runGame(recorded);
  EXPECT_EQ(replay.exitCode, 3) << replay.errors;
  const size_t named = trace.rfind("\nwait\n");
  ASSERT_NE(named, std::string::npos);
  EXPECT_EQ(replay.trace.substr(0, named), trace.substr(0, named));
}

TEST(EndToEnd, BadCommandLineEndsWithTwo) {
  const GameRun game = runGame("", "--card cga");
  // The script is empty, so code 2 instead of 3 shows that the option is refused before the input
  // runs out.
  EXPECT_EQ(game.exitCode, 2);
}

// A Riesling from the press to the market: registered at the town hall,
// bottled, sold at home and in England after a trading contract, and the
// rest made into Sekt; the bank shows the cash before and after.
TEST(EndToEnd, RegistersBottlesAndSellsAWineAtHomeAndAbroad) {
  const GameRun game = runGame(scriptFile("wine_to_market.txt"), "--seed 5");
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  const std::string& t = game.trace;
  const size_t october = t.find("\"Oktober 1975 Ihr Wetter war: \"");
  ASSERT_NE(october, std::string::npos);

  // The town hall: a Qualitätswein costs no fee and is registered.
  const auto [fee, registering] = textAt(t, 70, 275, october);
  EXPECT_EQ(fee, "Anmeldegebühr gesamt    :     0 DM");
  // Searched from the fee line, so the confirmation belongs to this registration.
  EXPECT_EQ(textAt(t, 70, 270, registering).first, "Ihr Wein wurde angemeldet !");

  // The bank: 10000 DM over 12 months is 833 DM a month, 9996 DM in all.
  const auto [before, bank] = textStarting(t, 50, 70, "Ihr Kapital", registering);
  const int64_t cash = numberAfter(before, "Ihr Kapital       : ");
  EXPECT_EQ(textAt(t, 60, 258, bank).first, "12 Monate 833 DM/M.");
  // Starting at the position itself would find the line just read, so the search begins one
  // character later.
  const auto [after, credit] = textStarting(t, 50, 70, "Ihr Kapital", bank + 1);
  EXPECT_EQ(numberAfter(after, "Ihr Kapital       : "), cash + 9996);
  EXPECT_EQ(textAt(t, 50, 100, credit).first, "Lfd. Kredit       :       9996 DM");

  // December: the contract, then 500 litres at home and 500 to England.
  const size_t december = t.find("\"Dezember 1975 Ihr Wetter war: \"");
  ASSERT_NE(december, std::string::npos);
  const auto [contract, signing] = textAt(t, 50, 85, december);
  EXPECT_EQ(contract, "Handelspartner in England");
  // Signing costs nothing: the cash of the bank before the contract holds.
  const int64_t beforeSales =
      numberAfter(textAt(t, 50, 70, december).first, "Ihr Kapital       : ");
  const auto [dutyLine, duties] = textAt(t, 50, 230, signing);
  const int64_t duty = numberAfter(dutyLine, "Exportzoll        : ");
  const auto [homeLine, detail] = textAt(t, 300, 200, duties);
  const int64_t home = numberAfter(homeLine, "Weinpreis im Inland   : ");
  const int64_t england =
      numberAfter(textAt(t, 300, 230, detail).first, "Weinpreis in England  : ");
  EXPECT_GT(home, 0);
  // The next bank capital after the sales detail is the first to contain the proceeds of both
  // sales.
  const size_t afterSales = textStarting(t, 50, 70, "Ihr Kapital", detail + 1).second;
  ASSERT_NE(afterSales, std::string::npos);
  const int64_t gross = 500 * england;
  // Duty is taken from the English sale alone and rounded down as one amount. At 7 DM a litre and
  // 15 % duty, 3500 DM lose 525 and bring in 2975; the home sale counts in full.
  EXPECT_EQ(numberAfter(textAt(t, 50, 70, afterSales).first, "Ihr Kapital       : "),
            beforeSales + 500 * home + gross - gross * duty / 100);

  // The 500 litres left become Sekt in the cellar book.
  const size_t sekt = t.find("\"Sekt herstellen? \"", afterSales);
  ASSERT_NE(sekt, std::string::npos);
  // Searching after the Sekt question leaves out any list drawn before the wine was changed.
  const size_t book = textStarting(t, 20, 20, "Nr.", sekt).second;
  ASSERT_NE(book, std::string::npos);
  EXPECT_EQ(textAt(t, 180, 42, book).first, "Sekt");
  // The lot keeps its 500 litres when it becomes Sekt; its class is what changes.
  EXPECT_EQ(textAt(t, 530, 42, book).first, "   500");
}

}  // namespace
