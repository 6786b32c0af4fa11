/*
 * Checks which cellar lots count as sellable, how trade partners are joined into a list, and which
 * lines the monthly report draws at which height. The first two tests call their function directly
 * on a fresh global gs. The screen tests fill gs first, then let reportLines run the report
 * headless and turn its trace into text to compare.
 */
#include "events/monthly_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/new_game.h"
#include "events/events_screens.h"
#include "platform/host.h"
#include "state/game_state.h"
#include "support/lots.h"
#include "support/one_player.h"
#include "support/test_pictures.h"

namespace {

WineLot lot(int32_t litres, uint8_t storage, uint8_t quality, int16_t price) {
  return Lot(0, litres).stored(storage).quality(quality).priced(price);
}

TEST(MonthlyReport, CountsOnlyBottledRegisteredPricedLots) {
  gs = GameState{};
  gs.cellar[1][1] = lot(100, inBottle, kabinett, 12);  // sellable
  gs.cellar[1][2] = lot(100, inBarrel, kabinett, 12);  // still in the barrel
  gs.cellar[1][3] = lot(100, inBottle, unregistered, 12);
  gs.cellar[1][4] = lot(100, inBottle, kabinett, 0);   // no price
  gs.cellar[1][5] = lot(0, inBottle, kabinett, 12);    // empty
  // Five litres are enough, and the last filled slot counts like the first: slots 1 and 20 make
  // the expected 2.
  gs.cellar[1][20] = lot(5, inBottle, sekt, 30);       // sellable
  gs.cellar[2][1] = lot(100, inBottle, kabinett, 12);  // someone else's
  EXPECT_EQ(countSellableWines(1), 2);
}

TEST(MonthlyReport, ListsTradePartnersWithCommas) {
  struct Case {
    uint8_t england, kanada, usa;
    const char* list;
  };
  // The order is fixed and a comma stands only between names, so 1, 0, 1 gives "England, USA" with
  // no gap for Kanada.
  for (const Case c : {Case{0, 0, 0, ""}, Case{1, 0, 1, "England, USA"}, Case{0, 1, 0, "Kanada"},
                       Case{0, 1, 1, "Kanada, USA"}, Case{1, 1, 1, "England, Kanada, USA"}}) {
    gs = GameState{};
    gs.tradesWithEngland[3] = c.england;
    gs.tradesWithCanada[3] = c.kanada;
    gs.tradesWithUsa[3] = c.usa;
    EXPECT_EQ(tradePartnerList(3), c.list);
  }
}

}  // namespace

namespace {

// The report's lines as "y text" in drawing order.
std::string reportLines() {
  startHeadlessWithScript("ENTER");
  // The result is dropped so that the trace read after the report holds only what the report drew.
  takeTestTrace();
  showMonthlyReport();
  std::string lines;
  std::istringstream trace(takeTestTrace());
  for (std::string line; std::getline(trace, line);) {
    // Only text drawn at x 320 is kept. The y value runs up to the next space, and whatever stands
    // between it and the opening quote is left out. A matching line must contain a quote, or
    // substr throws.
    const std::string prefix = "text 320 ";
    if (!line.starts_with(prefix)) continue;
    const size_t yEnd = line.find(' ', prefix.size());
    const size_t quote = line.find('"');
    lines += line.substr(prefix.size(), yEnd - prefix.size()) + " " + line.substr(quote) + "\n";
  }
  return lines;
}

class MonthlyReportScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // This replaces the whole of gs, so it has to come before the fields below. It also sets the
    // weather that the report puts into words.
    setUpOnePlayer(franken);
    gs.month = 4;
    gs.year = 1977;
    gs.storageSpace[1] = 1500;
    gs.bottles[1] = 3000;
    gs.vineyardCondition[1] = 97;
    test_pictures::useBlankPictures();
  }
};

TEST_F(MonthlyReportScreen, DrawsTheFixedLinesCentred) {
  // Zero still prints as an amount; the next test shows that -1 does not. The full comparison also
  // proves that no optional line appears without wine, credit or partners.
  gs.capital[1] = 0;
  EXPECT_EQ(reportLines(),
            "140 \"Herr  OTTO  in Franken\"\n"
            "155 \"April 1977 Ihr Wetter war: \"\n"
            "170 \"Sonnig - mild - Nachtfröste\"\n"
            "185 \"Sie verfügen über 0 DM\"\n"
            "200 \"Sie haben 1500 Liter Speicher-\"\n"
            "215 \"platz und 3000 Abfüllflaschen.\"\n"
            "230 \"Ihr Weinbergszustand liegt bei 97%\"\n");
}

TEST_F(MonthlyReportScreen, OptionalLinesFollowOneAnother) {
  gs.capital[1] = -1;
  gs.cellar[1][1] = lot(100, inBottle, kabinett, 12);
  // The months left bring up the credit line, even though the credit amount stays 0.
  gs.creditMonthsLeft[1] = 3;
  gs.tradesWithUsa[1] = 1;
  const std::string lines = reportLines();
  EXPECT_NE(lines.find("185 \"Sie verfügen über kein Bargeld!\""), std::string::npos);
  EXPECT_NE(lines.find("255 \"Sie können 1 Wein  verkaufen.\""), std::string::npos);
  EXPECT_NE(lines.find("265 \"Sie haben noch einen Kredit laufen.\""), std::string::npos);
  EXPECT_NE(lines.find("275 \"Handelspartner in USA\""), std::string::npos);
}

TEST_F(MonthlyReportScreen, PartnerLineAloneStandsFirst) {
  // A lot in the barrel is not sellable, so there is no wine line and the partners move up from
  // 275 to 255.
  gs.cellar[1][1] = lot(100, inBarrel, kabinett, 12);
  gs.creditAmount[1] = 5000;  // no months left: not mentioned
  gs.tradesWithEngland[1] = 1;
  gs.tradesWithCanada[1] = 1;
  const std::string lines = reportLines();
  EXPECT_TRUE(lines.ends_with("255 \"Handelspartner in England, Kanada\"\n")) << lines;
}

TEST_F(MonthlyReportScreen, SeveralWinesArePlural) {
  // The number shown counts lots, not litres: three lots of 10 litres give 3.
  for (int l = 1; l <= 3; ++l) gs.cellar[1][l] = lot(10, inBottle, tafelwein, 3);
  EXPECT_NE(reportLines().find("255 \"Sie können 3 Weine  verkaufen.\""), std::string::npos);
}

}  // namespace
