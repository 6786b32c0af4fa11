#include <gtest/gtest.h>

#include "core/game_state.h"
#include "events/monthly_report.h"

namespace {

WineLot lot(int32_t litres, uint8_t storage, uint8_t quality, int16_t price) {
  WineLot l;
  l.litres = litres;
  l.storageKind = storage;
  l.qualityClass = quality;
  l.priceHome = price;
  return l;
}

TEST(MonthlyReport, CountsOnlyBottledRegisteredPricedLots) {
  gs = GameState{};
  gs.cellar[1][1] = lot(100, inBottle, kabinett, 12);   // sellable
  gs.cellar[1][2] = lot(100, inBarrel, kabinett, 12);   // still in the barrel
  gs.cellar[1][3] = lot(100, inBottle, unregistered, 12);
  gs.cellar[1][4] = lot(100, inBottle, kabinett, 0);    // no price
  gs.cellar[1][5] = lot(0, inBottle, kabinett, 12);     // empty
  gs.cellar[1][20] = lot(5, inBottle, sekt, 30);        // sellable
  gs.cellar[2][1] = lot(100, inBottle, kabinett, 12);   // someone else's
  EXPECT_EQ(countSellableWines(1), 2);
}

TEST(MonthlyReport, ListsTradePartnersWithCommas) {
  struct Case {
    uint8_t england, kanada, usa;
    const char* list;
  };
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
