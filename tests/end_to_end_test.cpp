// Runs the game binary headless with scripts, as tools outside the project do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_driver.h"

namespace fs = std::filesystem;

namespace {

struct GameRun {
  int exitCode = -1;
  std::string trace;
  std::string errors;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("talvek-e2e-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Runs build/talvek --headless with the script text and the extra options.
GameRun runGame(const std::string& script, const std::string& options = "") {
  const fs::path input = scratch("input.txt");
  const fs::path trace = scratch("trace.txt");
  const fs::path errors = scratch("errors.txt");
  std::ofstream(input) << script;
  fs::remove(trace);
  const std::string command = std::string(TALVEK_BINARY) + " --headless --game-dir " +
                              TALVEK_BUILD_DIR + "/TALVEK --input " + input.string() + " --trace " +
                              trace.string() + " " + options + " 2> " + errors.string() +
                              " > /dev/null";
  const int status = std::system(command.c_str());
  GameRun result;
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
  for (std::string l; std::getline(lines, l);) count += l == line ? 1 : 0;
  return count;
}

TEST(EndToEnd, PlaysTurnsThroughTheMonthsAndEndsOnDoubleEscape) {
  const GameRun game = runGame(scriptFile("two_months.txt"), "--seed 5");
  EXPECT_EQ(game.exitCode, 0) << game.errors;
  for (const char* month : {"Januar", "Februar", "März"}) {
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
    if (line.find(" im ") != std::string::npos && line.starts_with("text")) {
      turns += line.substr(line.find('"')) + "\n";
    } else if (line.find(" in \"") != std::string::npos && line.find("left") != std::string::npos) {
      turns += line.substr(line.find('"')) + " ";
    }
  }
  return turns;
}

class EndToEndCards : public ::testing::TestWithParam<const char*> {};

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

// What one monthly report said: its month, weather code, cash and vineyard.
struct Report {
  int month = 0;
  int weather = 0;
  std::string cash;
  int condition = -1;
};

std::string quotedText(const std::string& line) {
  const size_t first = line.find('"');
  return line.substr(first + 1, line.size() - first - 2);
}

std::vector<Report> monthlyReports(const std::string& trace) {
  static const char* months[] = {"Januar ",    "Februar ", "März ",     "April ",
                                 "Mai ",       "Juni ",    "Juli ",     "August ",
                                 "September ", "Oktober ", "November ", "Dezember "};
  static const char* weathers[] = {
      "Sonnig - milde",     "Bedeckt - milde",     "Wolkig - milde",     "Regnerisch - milde",
      "Stürmisch - milde",  "Sonnig - kühle",      "Bedeckt - kühle",    "Wolkig - kühle",
      "Regnerisch - kühle", "Stürmisch - kühle",   "Sonnig - mild -",    "Bedeckt - mild -",
      "Wolkig - mild -",    "Regnerisch - mild -", "Stürmisch - mild -", "Sonnig - kühl -",
      "Bedeckt - kühl -",   "Wolkig - kalt",       "Regnerisch - kalt",  "Stürmisch - kalt"};
  std::vector<Report> reports;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("text 320 ")) continue;
    const std::string text = quotedText(line);
    if (text.find(" Ihr Wetter war: ") != std::string::npos) {
      reports.emplace_back();
      for (int m = 0; m < 12; ++m) {
        if (text.starts_with(months[m])) reports.back().month = m + 1;
      }
    } else if (reports.empty()) {
      continue;
    } else if (line.starts_with("text 320 170 ")) {
      for (int w = 0; w < 20; ++w) {
        if (text.starts_with(weathers[w])) reports.back().weather = w + 1;
      }
    } else if (text.starts_with("Sie verfügen über ")) {
      reports.back().cash = text;
    } else if (text.starts_with("Ihr Weinbergszustand liegt bei ")) {
      reports.back().condition = std::stoi(text.substr(31));
    }
  }
  return reports;
}

bool weatherFitsMonth(int month, int weather) {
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
  // accounts, events and inspections on the way are confirmed. In this game
  // no event takes away the only warehouse worker, whom the house would ask
  // to replace at the job centre before the turn can end.
  int reportsSeen = 0;
  const DrivenGame game =
      driveGame("--seed 16", newGameTokens({{"herr", "otto"}}, {0}),
                [&reportsSeen](const Screen& screen, std::deque<std::string>& queue) {
                  if (screen.showsStart("Sie verfügen über ") && ++reportsSeen == 121) {
                    queue = {"ESC", "ESC"};
                  } else if (screen.shows("Hauptmenü:")) {
                    queue = {"UP", "ENTER"};
                  }
                });
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  ASSERT_FALSE(game.stoppedByLimit);
  const std::vector<Report> reports = monthlyReports(game.trace);
  ASSERT_EQ(reports.size(), 121u);
  for (size_t i = 0; i < reports.size(); ++i) {
    const Report& r = reports[i];
    EXPECT_EQ(r.month, static_cast<int>(i % 12) + 1);
    EXPECT_TRUE(weatherFitsMonth(r.month, r.weather)) << "report " << i << " weather " << r.weather;
    if (i > 0) {
      // The report shows no amount once the cash is negative.
      const bool bothShown = r.cash.ends_with(" DM") && reports[i - 1].cash.ends_with(" DM");
      if (bothShown) {
        EXPECT_NE(r.cash, reports[i - 1].cash) << "wages and interest, report " << i;
      }
      EXPECT_LE(r.condition, reports[i - 1].condition);
    }
  }
  // January to March 1975 the vineyard is untouched; from April on it wears.
  EXPECT_EQ(reports[2].condition, 100);
  EXPECT_LT(reports[11].condition, 100);
  EXPECT_TRUE(reports[60].cash.ends_with(" DM")) << "five years of amounts compared";
}

TEST(EndToEnd, SameSeedAndInputGiveTheSameTrace) {
  const std::string script = scriptFile("two_months.txt");
  const GameRun first = runGame(script, "--seed 11");
  const GameRun second = runGame(script, "--seed 11");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.trace, second.trace);
}

TEST(EndToEnd, DoubleEscapeAtTheFirstMenuEndsWithZero) {
  const GameRun game = runGame("F10 ENTER ENTER ESC ESC");
  EXPECT_EQ(game.exitCode, 0) << game.errors;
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
  for (const auto& c : cases) {
    const GameRun game = runGame(c.script);
    EXPECT_EQ(game.exitCode, 0) << c.script;
    EXPECT_TRUE(game.trace.ends_with(c.lastLine)) << c.script << "\n" << game.trace;
  }
}

TEST(EndToEnd, ExhaustedScriptEndsWithThree) {
  const GameRun game = runGame("F10 ENTER");
  EXPECT_EQ(game.exitCode, 3);
  EXPECT_NE(game.errors.find("input exhausted"), std::string::npos);
  EXPECT_TRUE(game.trace.ends_with("end 3\n"));
}

TEST(EndToEnd, MalformedTokenEndsWithTwoNamingTokenAndLine) {
  const GameRun game = runGame("F10\nENTER\nFROB");
  EXPECT_EQ(game.exitCode, 2);
  EXPECT_NE(game.errors.find("FROB"), std::string::npos);
  EXPECT_NE(game.errors.find('3'), std::string::npos);
}

TEST(EndToEnd, WritesAScreenshotAtEveryWait) {
  const fs::path shots = scratch("shots");
  fs::remove_all(shots);
  const GameRun game = runGame("F10 ENTER ENTER ESC ESC", "--shots " + shots.string());
  ASSERT_EQ(game.exitCode, 0) << game.errors;
  const size_t waits = countLines(game.trace, "wait");
  EXPECT_GT(waits, 0u);
  size_t pictures = 0;
  for (const auto& entry : fs::directory_iterator(shots))
    pictures += entry.path().extension() == ".png";
  EXPECT_EQ(pictures, waits);
  EXPECT_TRUE(fs::exists(shots / "00001.png"));
  const std::string png = readFile(shots / "00001.png");
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(EndToEnd, WindowedGameRunsUnderAVirtualDisplay) {
  // The same script in a real window; once it ends the program, nothing is
  // left for the keyboard to do.
  const std::string options = "--mute --seed 5";
  const fs::path input = scratch("window-input.txt");
  const fs::path trace = scratch("window-trace.txt");
  std::ofstream(input) << scriptFile("two_months.txt");
  const std::string command = "timeout 60 xvfb-run -a " + std::string(TALVEK_BINARY) +
                              " --game-dir " + TALVEK_BUILD_DIR + "/TALVEK --input " +
                              input.string() + " --trace " + trace.string() + " " + options +
                              " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string windowTrace = readFile(trace);
  EXPECT_EQ(windowTrace, runGame(scriptFile("two_months.txt"), options).trace)
      << "a window draws what the headless game draws";
}

TEST(EndToEnd, BadCommandLineEndsWithTwo) {
  const GameRun game = runGame("", "--card cga");
  EXPECT_EQ(game.exitCode, 2);
}

}  // namespace
