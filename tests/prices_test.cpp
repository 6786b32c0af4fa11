#include <gtest/gtest.h>

#include <algorithm>

#include "sim/monthly_prices.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/fixed_draws.h"
#include "support/lots.h"

namespace {

class PricesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.year = 1975;
    gs.month = 1;
    for (int p = 1; p <= playerSlots; ++p) {
      gs.titleLevel[p] = 1;
      gs.region[p] = static_cast<uint8_t>(p);
    }
    for (int r = 1; r <= regionCount; ++r) {
      gs.weather[r] = 10;
      gs.retailOpen[r] = 1;
    }
  }
  // A lot with a must weight and quality points that give a positive price.
  static WineLot lot(uint8_t variety, uint8_t qualityClass, uint8_t storageKind, int16_t age,
                     int16_t sparklingAge = 0) {
    return Lot(storedLot(variety, 1000, qualityClass, storageKind, age, sparklingAge))
        .must(160)
        .points(40);
  }
  static bool unpricedEverywhere(const WineLot& l) {
    return l.priceHome == 0 &&
           std::ranges::all_of(l.priceExport, [](int16_t x) { return x == 0; }) &&
           std::ranges::all_of(l.priceRegion, [](int16_t x) { return x == 0; });
  }
};

TEST_F(PricesTest, ValuesOf1975StayInTheirRanges) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    seedRandom(seed);
    // Player 4 gets a higher title than the others, which have 1; the machine price range below is
    // checked for this player alone.
    gs.titleLevel[4] = 12;
    updateMonthlyPrices();
    for (int p = 1; p <= playerSlots; ++p) {
      EXPECT_GE(gs.adPrice[1][p], 1);
      EXPECT_LE(gs.adPrice[1][p], 5);
      EXPECT_GE(gs.adPrice[7][p], 30000);
      EXPECT_LE(gs.adPrice[7][p], 40000);
      // Selling brings 60 to 84 percent of the buying price. The check multiplies instead of
      // dividing, so it adds no rounding of its own, and the 100 in the next line allows the price
      // to be rounded down by one. A machine bought for 24000 sells for 14399 to 20160.
      EXPECT_LE(int64_t{gs.machineSellPrice[p]} * 100, int64_t{gs.machineBuyPrice[p]} * 84);
      EXPECT_GE(int64_t{gs.machineSellPrice[p]} * 100, int64_t{gs.machineBuyPrice[p]} * 60 - 100);
    }
    EXPECT_GE(gs.machineBuyPrice[4], 24000);
    EXPECT_LE(gs.machineBuyPrice[4], 28000);
    // Titles 1..3 draw no random part for bottles.
    EXPECT_EQ(gs.bottlePricePer10[1], 1);
    for (int c : {1, 2, 9}) EXPECT_EQ(gs.registrationFee[c], 0);
    for (int c = kabinett; c <= eiswein; ++c) {
      // The fee follows the number of the class: for c = 5 it is 3, 4 or 5.
      EXPECT_GE(gs.registrationFee[c], c - 2);
      EXPECT_LE(gs.registrationFee[c], c);
    }
  }
}

// Every monthly price, rate, wage and fee with all draws at their lowest and
// at their highest, in three years (the year terms divided by 2 and 3 change
// at different years), for titles 1, 3, 4 and 12 (bottles and storage get a
// random part only from title 4 on) and June (month / 3 = 2).
TEST_F(PricesTest, EveryPriceAndFeeWithTheDrawsAtBothEnds) {
  const uint8_t titles[playerSlots + 1] = {0, 1, 3, 4, 12};
  gs.month = 6;
  for (int r = 1; r <= regionCount; ++r) gs.weather[r] = static_cast<uint8_t>(r + 5);
  for (const int y : {1975, 1976, 1977}) {
    for (const int h : {0, 1}) {
      gs.year = static_cast<int16_t>(y);
      for (int p = 1; p <= playerSlots; ++p) gs.titleLevel[p] = titles[p];
      const FixedDraws draws({}, h ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
      updateMonthlyPrices();
      // base + Random(range) with the draw at its lowest or its highest
      const auto at = [h](int64_t base, int64_t range) { return base + (range - 1) * h; };
      SCOPED_TRACE(testing::Message() << y << (h ? " highest" : " lowest"));
      for (int p = 1; p <= playerSlots; ++p) {
        SCOPED_TRACE(testing::Message() << "player " << p);
        EXPECT_EQ(gs.adPrice[1][p], at((y - 1972) / 3, 5));
        EXPECT_EQ(gs.adPrice[2][p], at((y - 1572) / 3, 201));
        EXPECT_EQ(gs.adPrice[3][p], at((y - 1172) / 3, 201));
        EXPECT_EQ(gs.adPrice[4][p], at(y / 3, 1001));
        EXPECT_EQ(gs.adPrice[5][p], at(y / 3 + 1000, 1001));
        EXPECT_EQ(gs.adPrice[6][p], at(20000, 6001));
        EXPECT_EQ(gs.adPrice[7][p], at(30000, 10001));
        const int64_t buy = at(2000 * titles[p], 4001);
        EXPECT_EQ(gs.machineBuyPrice[p], buy);
        EXPECT_EQ(gs.machineSellPrice[p], buy * (h ? 84 : 60) / 100);
        EXPECT_EQ(gs.maintenancePricePerPct[p], at(y - 1974, 9));
        EXPECT_EQ(gs.fertiliserPricePerPct[p], at(y - 1974, 21));
        EXPECT_EQ(gs.exportDuty[p], at(5, 16));
        EXPECT_EQ(gs.costUsa[p], at(y - 1675, 301));
        EXPECT_EQ(gs.costEngland[p], at(y - 1875, 301));
        EXPECT_EQ(gs.costCanada[p], at(y - 1775, 301));
        EXPECT_EQ(gs.creditInterestRate[p], at(1, 3));
        EXPECT_EQ(gs.debitInterestRate[p], at(10, 4));
        EXPECT_EQ(gs.harvestHelperWage[p], at(2 * (y - 1975) + 200, 301));
        EXPECT_EQ(gs.warehouseWorkerWage[p], at(2 * (y - 1975) + 300, 601));
        const int t = titles[p] / 4;
        EXPECT_EQ(gs.bottlePricePer10[p],
                  (y - 1973) / 2 + 2 + h * std::max(t * ((y - 1973) / 2 + 11) - 1, 0));
        EXPECT_EQ(gs.storagePricePerLitre[p],
                  (y - 1960) / 2 + 2 + h * std::max(t * ((y - 1973) / 2 + 7) - 1, 0));
      }
      EXPECT_EQ(gs.illegalFeePerDegree, at(y - 1965, 5));
      EXPECT_EQ(gs.waterCostPerPercent, at(y - 1970, 16));
      EXPECT_EQ(gs.sugarCostPerPercent, at(y - 1970, 16));
      EXPECT_EQ(gs.sektCostPer100, at(y - 1975, 6));
      for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(gs.registrationFee[c], c >= kabinett && c <= eiswein ? at(c - 2, 3) : 0) << c;
      for (int r = 1; r <= regionCount; ++r)
        for (int v = 1; v <= varietyCount; ++v)
          EXPECT_EQ(gs.vinePrice[v][r], at((y - 1972) / 3 + r + 5, (y - 1973) / 2 + 9)) << r << v;
    }
  }
}

TEST_F(PricesTest, ContractEndsAtTheTwelfthMonthStart) {
  // Starts with a full twelve months; each update takes one off. The twelfth brings the count to 0
  // and must end the trade in the same call, not one month later.
  gs.tradesWithCanada[3] = 1;
  gs.canadaContractMonths[3] = 12;
  for (int monthStart = 1; monthStart <= 12; ++monthStart) {
    updateMonthlyPrices();
    EXPECT_EQ(gs.canadaContractMonths[3], 12 - monthStart);
    EXPECT_EQ(gs.tradesWithCanada[3], monthStart < 12 ? 1 : 0) << monthStart;
  }
}

TEST_F(PricesTest, WhichLotsArePriced) {
  struct Case {
    const char* what;
    WineLot lot;
    bool priced;
  };
  // Most cases come in pairs around a minimum age: the last month without a price and the first
  // month with one. Riesling Kabinett is priced from month 25, Burgunder from month 3. For Sekt
  // the age as Sekt decides, so both of its lots are 20 months old. The last two cases are old
  // enough for any limit and fail for their storage or their class.
  const Case cases[] = {
      {"Riesling Kabinett, 24 months", lot(riesling, kabinett, inBottle, 24), false},
      {"Riesling Kabinett, 25 months", lot(riesling, kabinett, inBottle, 25), true},
      {"Burgunder Kabinett, 2 months", lot(burgunder, kabinett, inBottle, 2), false},
      {"Burgunder Kabinett, 3 months", lot(burgunder, kabinett, inBottle, 3), true},
      {"Tafelwein, 1 month", lot(silvaner, tafelwein, inBottle, 1), false},
      {"Tafelwein, 2 months", lot(silvaner, tafelwein, inBottle, 2), true},
      {"Riesling Eiswein, 36 months", lot(riesling, eiswein, inBottle, 36), false},
      {"Riesling Eiswein, 37 months", lot(riesling, eiswein, inBottle, 37), true},
      {"Federweisser in the barrel, age 1", lot(riesling, federweisser, inBarrel, 1), true},
      {"Federweisser in the barrel, age 2", lot(riesling, federweisser, inBarrel, 2), true},
      {"Federweisser, age 3", lot(trollinger, federweisser, inBottle, 3), false},
      {"Riesling Sekt, 9 months as Sekt", lot(riesling, sekt, inBottle, 20, 9), false},
      {"Riesling Sekt, 10 months as Sekt", lot(riesling, sekt, inBottle, 20, 10), true},
      {"barrel Auslese", lot(muellerThurgau, auslese, inBarrel, 100), false},
      {"unregistered bottle", lot(riesling, unregistered, inBottle, 100), false},
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      seedRandom(seed);
      // The lot is put in anew for each seed, since the update writes its prices into the cellar
      // and the next pass must not start from them.
      gs.cellar[1][3] = c.lot;
      updateMonthlyPrices();
      const WineLot& l = gs.cellar[1][3];
      if (c.priced) {
        // Prices have random parts, so one lucky draw would prove little: a priced lot must come
        // out above 0 for every seed.
        EXPECT_GT(l.priceHome, 0) << c.what;
      } else {
        EXPECT_TRUE(unpricedEverywhere(l)) << c.what;
      }
    }
  }
}

// Every variety's minimum age for Kabinett .. Trockenbeerenauslese and for
// Eiswein, at the age and one month past it (ages are compared strictly).
TEST_F(PricesTest, AgeLimitsOfEveryVariety) {
  const int16_t minimumAge[varietyCount] = {24, 12, 6, 2, 2, 24};
  const int16_t iceWineAge[varietyCount] = {36, 18, 12, 6, 6, 36};
  const FixedDraws draws({}, FixedDraws::Then::lowest);
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    for (const uint8_t c : {kabinett, trockenbeerenauslese, eiswein}) {
      const int16_t limit = c == eiswein ? iceWineAge[v - 1] : minimumAge[v - 1];
      for (const int16_t past : {int16_t{0}, int16_t{1}}) {
        gs.cellar[2][7] = lot(v, c, inBottle, static_cast<int16_t>(limit + past));
        updateMonthlyPrices();
        EXPECT_EQ(gs.cellar[2][7].priceHome > 0, past == 1)
            << "variety " << int{v} << " class " << int{c} << " age " << limit + past;
      }
    }
  }
}

TEST_F(PricesTest, BottledTrollingerFederweisserUsesItsOwnRule) {
  // The general rule reaches at most b + 8, the Trollinger rule b + 9 (b <= 2 in 1975).
  int highestGeneral = 0, highestTrollinger = 0;
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    seedRandom(seed);
    // Two lots that differ only in storage: the bottled one falls under the Trollinger rule, the
    // one in the barrel under the general rule.
    gs.cellar[1][1] = lot(trollinger, federweisser, inBottle, 1);
    gs.cellar[2][1] = lot(trollinger, federweisser, inBarrel, 1);
    updateMonthlyPrices();
    highestTrollinger = std::max<int>(highestTrollinger, gs.cellar[1][1].priceHome);
    highestGeneral = std::max<int>(highestGeneral, gs.cellar[2][1].priceHome);
  }
  // With b at most 2 the limits are 2 + 8 = 10 and 2 + 9 = 11. Testing for equality needs enough
  // seeds to hit both highest draws; with fewer passes it could fail although the rules are right.
  EXPECT_EQ(highestGeneral, 10);
  EXPECT_EQ(highestTrollinger, 11);
}

TEST_F(PricesTest, MarketPricesFollowTheSurchargesAndTheMarkets) {
  // Region 3 is closed for the whole test. It is the own region of player 3, whose Tafelwein is
  // therefore not checked there.
  gs.retailOpen[3] = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    seedRandom(seed);
    // Lots are priced slot by slot, within a slot player by player: the
    // Spätlese draws the last surcharges, the barrel Sekt after it reuses them.
    gs.cellar[3][1] = lot(silvaner, tafelwein, inBottle, 5);
    gs.cellar[1][2] = lot(riesling, spaetlese, inBottle, 40);
    gs.cellar[2][2] = lot(riesling, sekt, inBarrel, 20, 12);
    updateMonthlyPrices();
    // Only the two lots in slot 2 are compared with the surcharges: the state keeps the values
    // drawn last, and these no longer belong to the lot in slot 1.
    for (int p : {1, 2}) {
      const WineLot& l = gs.cellar[p][2];
      ASSERT_GT(l.priceHome, 0);
      for (int m = 1; m <= 7; ++m) {
        // m counts the markets as the surcharges do: 1 to 3 are the export countries, 4 to 7 the
        // regions 1 to 4.
        const int16_t price = m <= exportCountries ? l.priceExport[m] : l.priceRegion[m - 3];
        const int offset = price - l.priceHome;
        const int surcharge = gs.priceSurcharge[m];
        // Two markets do not follow the surcharge: the closed region 3, which is m = 6, and the
        // player's own region, m = 4 for player 1 and m = 5 for player 2. Both are checked
        // separately below.
        const bool closedOrOwn = m == exportCountries + 3 || m == exportCountries + p;
        if (!closedOrOwn) {
          // A month either adds the surcharge or takes it off. Where taking it off would go below
          // 0 the price is cut to 0, so 0 is accepted too.
          EXPECT_TRUE(offset == surcharge || offset == -surcharge || price == 0)
              << seed << " " << m;
        }
        EXPECT_GE(price, 0);
      }
    }
    for (int p : {1, 2}) {
      EXPECT_EQ(gs.cellar[p][2].priceRegion[p], gs.cellar[p][2].priceHome) << "own region";
      EXPECT_EQ(gs.cellar[p][2].priceRegion[3], 0) << "closed market";
    }
    // Tafelwein is sold only in its own region, at the home price.
    const WineLot& tafel = gs.cellar[3][1];
    EXPECT_GT(tafel.priceHome, 0);
    EXPECT_EQ(tafel.priceRegion[1], 0);
    EXPECT_EQ(tafel.priceRegion[2], 0);
    EXPECT_EQ(tafel.priceRegion[4], 0);
  }
}

TEST_F(PricesTest, ClosedMarketHidesEvenTheOwnRegion) {
  gs.retailOpen[2] = 0;
  gs.cellar[2][4] = lot(burgunder, kabinett, inBottle, 10);
  updateMonthlyPrices();
  // Closing the market takes away the regional price only; the home price is still worked out.
  EXPECT_GT(gs.cellar[2][4].priceHome, 0);
  EXPECT_EQ(gs.cellar[2][4].priceRegion[2], 0);
}

TEST_F(PricesTest, WeakMonthNeverGivesNegativePrices) {
  bool sawCutToZero = false;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    seedRandom(seed);
    // A cheap Kabinett: the must weight sits at the minimum and there are no points.
    WineLot cheap = lot(riesling, kabinett, inBottle, 30);
    cheap.oechsle = 72;
    cheap.qualityPoints = 0;
    gs.cellar[1][1] = cheap;
    updateMonthlyPrices();
    const WineLot& l = gs.cellar[1][1];
    for (int16_t x : l.priceExport) EXPECT_GE(x, 0);
    for (int16_t x : l.priceRegion) EXPECT_GE(x, 0);
    // Remembers that the cut really happened: a lot with a home price above 0 whose USA price came
    // out as 0.
    if (l.priceHome > 0 && l.priceExport[usa] == 0) sawCutToZero = true;
  }
  // Without this, the loop would also pass if no seed ever brought a price down to the limit.
  EXPECT_TRUE(sawCutToZero);
}

// A weak month (Random(5) = 2) lowers each market by its surcharge: a price
// of 1 stays, 0 and below become 0. Every other draw at its highest: a
// bottled Riesling Auslese of 1990, 25 months, no points, 36 degrees below
// its minimum, costs 7 + 1 + 2 + 5 - 9 = 6 DM at home.
TEST_F(PricesTest, WeakMonthKeepsAPriceOfOne) {
  gs.year = 1990;
  WineLot weak = lot(riesling, auslese, inBottle, 25);
  weak.qualityPoints = 0;
  weak.oechsle = static_cast<uint8_t>(minimumOechsleFor(rheinpfalz, riesling, auslese) - 36);
  gs.cellar[1][1] = weak;
  setRandomSource([](int32_t n) { return n == 5 ? 2 : n - 1; });
  updateMonthlyPrices();
  setRandomSource({});
  const WineLot& l = gs.cellar[1][1];
  EXPECT_EQ(l.priceHome, 6);
  EXPECT_EQ(l.priceExport[england], 1);  // 6 - 5
  EXPECT_EQ(l.priceExport[kanada], 0);   // 6 - 9
  EXPECT_EQ(l.priceExport[usa], 0);      // 6 - 13
  EXPECT_EQ(l.priceRegion[rheinpfalz], 6);
  EXPECT_EQ(l.priceRegion[rheinhessen], 3);
  EXPECT_EQ(l.priceRegion[wuerttemberg], 4);
  EXPECT_EQ(l.priceRegion[franken], 3);
}

TEST_F(PricesTest, SurchargesOfAFreshProgramAreZero) {
  // A barrel Sekt priced before any variety rule ran uses the surcharges as
  // they are: 0 in a freshly started program.
  gs.cellar[1][1] = lot(portugieser, sekt, inBarrel, 10, 15);
  updateMonthlyPrices();
  const WineLot& l = gs.cellar[1][1];
  ASSERT_GT(l.priceHome, 0);
  // With surcharges of 0, adding and subtracting come to the same, so each market has to show
  // exactly the home price.
  for (int16_t x : l.priceExport) EXPECT_EQ(x, l.priceHome);
  for (int16_t x : l.priceRegion) EXPECT_EQ(x, l.priceHome);
}

// Every draw at its lowest and at its highest: the home price of a bottled
// lot of each variety and class in 1990 in Rheinpfalz, with 160 degrees and
// 40 points, aged 40 months (Federweisser 2, Sekt 20 and 12 as Sekt). The
// pairs pin the base, the divisors, the class draw, the class bonus, the
// minimum ages, the ice-wine ranges and which rule prices Federweisser and
// Sekt.
TEST_F(PricesTest, HomePricePerVarietyAndClassWithTheDrawsFixed) {
  // [variety][class 1..10] = {all lowest, all highest}
  constexpr int16_t expected[varietyCount][10][2] = {{{15, 34},
                                                      {19, 39},
                                                      {28, 45},
                                                      {24, 44},
                                                      {22, 46},
                                                      {14, 40},
                                                      {8, 42},
                                                      {6, 72},
                                                      {7, 15},
                                                      {6, 39}},
                                                     {{15, 34},
                                                      {17, 37},
                                                      {26, 40},
                                                      {24, 41},
                                                      {21, 42},
                                                      {14, 37},
                                                      {8, 39},
                                                      {6, 71},
                                                      {7, 15},
                                                      {6, 39}},
                                                     {{15, 34},
                                                      {17, 37},
                                                      {28, 43},
                                                      {24, 42},
                                                      {21, 43},
                                                      {14, 38},
                                                      {8, 40},
                                                      {6, 71},
                                                      {7, 15},
                                                      {6, 39}},
                                                     {{15, 34},
                                                      {15, 35},
                                                      {27, 39},
                                                      {24, 39},
                                                      {21, 40},
                                                      {14, 35},
                                                      {8, 37},
                                                      {6, 67},
                                                      {7, 12},
                                                      {6, 46}},
                                                     {{15, 34},
                                                      {15, 35},
                                                      {26, 38},
                                                      {23, 38},
                                                      {19, 38},
                                                      {14, 35},
                                                      {8, 37},
                                                      {6, 67},
                                                      {7, 12},
                                                      {6, 46}},
                                                     {{15, 34},
                                                      {19, 39},
                                                      {26, 43},
                                                      {23, 43},
                                                      {19, 43},
                                                      {14, 40},
                                                      {8, 46},
                                                      {6, 72},
                                                      {7, 16},
                                                      {6, 39}}};
  // The table holds for this year only; SetUp leaves 1975, where the base part of the price is
  // different.
  gs.year = 1990;
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    for (uint8_t c = tafelwein; c <= sekt; ++c) {
      for (const bool highest : {false, true}) {
        // Made inside the innermost loop because each pass needs its own setting, and before the
        // update because the draws are taken there.
        const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
        // Each age is above the minimum of its class, so every combination gets a price.
        // Federweisser needs its own value because from age 3 it is no longer priced.
        const int16_t age = c == federweisser ? 2 : c == sekt ? 20 : 40;
        gs.cellar[1][1] = lot(v, c, inBottle, age, c == sekt ? 12 : 0);
        updateMonthlyPrices();
        // Varieties and classes count from 1, the table from 0; false and true pick the lowest or
        // the highest value. Variety 1, class 1 must therefore give 15 and 34.
        EXPECT_EQ(gs.cellar[1][1].priceHome, expected[v - 1][c - 1][highest])
            << "variety " << int{v} << ", class " << int{c} << (highest ? ", highest" : ", lowest");
      }
    }
  }
}

// The ice-wine draw by harvest kind (0 is none of the three), every draw at
// its highest; Burgunder and Portugieser draw it without adding it, and
// Silvaner divides its must-weight draw after drawing.
TEST_F(PricesTest, IceWinePerHarvestKindWithTheDrawsAtTheirHighest) {
  // [variety][harvest kind 0..3]
  constexpr int16_t expected[varietyCount][4] = {{67, 72, 76, 69}, {67, 71, 74, 68},
                                                 {68, 71, 74, 68}, {67, 67, 67, 67},
                                                 {67, 67, 67, 67}, {67, 72, 76, 69}};
  gs.year = 1990;
  // One object serves all passes, as this test needs the highest draws throughout.
  const FixedDraws draws({}, FixedDraws::Then::highest);
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    for (uint8_t kind = 0; kind <= harvestBoth; ++kind) {
      gs.cellar[1][1] = lot(v, eiswein, inBottle, 40);
      // Replaces the harvest kind that lot() sets, the one field this test varies.
      gs.cellar[1][1].harvestKind = kind;
      updateMonthlyPrices();
      // Kind 0 adds nothing, so the other columns show the largest ice-wine draw: for variety 1 it
      // adds 72 - 67 = 5, 76 - 67 = 9 or 69 - 67 = 2. Column 1 repeats the highest ice-wine prices
      // of the table in the test before, so a change of the rule has to be entered in both.
      EXPECT_EQ(gs.cellar[1][1].priceHome, expected[v - 1][kind])
          << "variety " << int{v} << ", harvest kind " << int{kind};
    }
  }
}

// The ranges a bottled lot's own variety rule draws after its seven
// surcharges, class by class, aged 110 months with 40 points and 160
// degrees (harvest kind 2 for the Eiswein): the points, the age and the
// class bonus ranges; for Eiswein the harvest kind's range, the must
// weight's, the points' and the age's. A range of 0 draws nothing.
TEST_F(PricesTest, RangesEachClassDrawsAfterTheSurcharges) {
  const std::vector<int32_t> surcharges[varietyCount] = {
      {6, 10, 14, 4, 4, 3, 4}, {4, 8, 12, 2, 2, 4, 4}, {2, 6, 9, 3, 2, 4, 4},
      {2, 4, 7, 4, 3, 3, 2},   {2, 4, 7, 3, 4, 3, 2},  {4, 8, 12, 4, 4, 2, 2}};
  const int32_t bonus[varietyCount] = {6, 3, 4, 0, 0, 6};
  const int32_t iceOverripe[varietyCount] = {10, 8, 7, 6, 6, 10};
  const int32_t above = 160 - minimumOechsleFor(rheinpfalz, riesling, eiswein);
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    const int32_t b = bonus[v - 1];
    std::vector<std::vector<int32_t>> expected = {
        {20},                                          // Tafelwein
        {20},                                          // Qualitaetswein
        {10, b},                                       // Kabinett: no age term
        {10, 110 / 12, b},                             // Spaetlese
        {13, 110 / 11, b},                             // Auslese
        {13, 110 / 10, b},                             // Beerenauslese
        {20, v == trollinger ? 110 / 5 : 110 / 9, b},  // Trockenbeerenauslese
        {iceOverripe[v - 1], v == silvaner ? above : above / 3, 20, 110 / 12},  // Eiswein
    };
    for (uint8_t c = tafelwein; c <= eiswein; ++c) {
      std::vector<int32_t> ranges = expected[c - 1];
      std::erase(ranges, 0);
      gs.cellar[1][1] = Lot(lot(v, c, inBottle, 110)).must(160, harvestOverripe);
      const FixedDraws draws({}, FixedDraws::Then::highest);
      updateMonthlyPrices();
      // The first lot's draws: base, class draw, the surcharges, the rule's.
      const std::vector<int32_t>& asked = draws.asked();
      const auto at = std::search(asked.begin(), asked.end(), surcharges[v - 1].begin(),
                                  surcharges[v - 1].end());
      ASSERT_NE(at, asked.end()) << int{v} << " " << int{c};
      ASSERT_EQ(*(at - 2), 2) << "the base price's draw";
      ASSERT_EQ(*(at - 1), c) << "the class draw";
      const auto rule = at + 7;
      EXPECT_EQ(std::vector<int32_t>(rule, rule + int(ranges.size())), ranges)
          << "variety " << int{v} << ", class " << int{c};
      EXPECT_EQ(*(rule + int(ranges.size())), 5) << "then the weak month's draw";
    }
  }
  // The ice-wine range of the other two harvest kinds (ripe, both).
  const int32_t iceRange[varietyCount][2] = {{6, 3}, {5, 2}, {4, 1}, {3, 2}, {4, 2}, {6, 3}};
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    for (const auto& [kind, range] :
         {std::pair{harvestRipe, iceRange[v - 1][0]}, std::pair{harvestBoth, iceRange[v - 1][1]}}) {
      gs.cellar[1][1] = Lot(lot(v, eiswein, inBottle, 110)).must(160, static_cast<uint8_t>(kind));
      const FixedDraws draws({}, FixedDraws::Then::highest);
      updateMonthlyPrices();
      const std::vector<int32_t>& asked = draws.asked();
      const auto at = std::search(asked.begin(), asked.end(), surcharges[v - 1].begin(),
                                  surcharges[v - 1].end());
      ASSERT_NE(at, asked.end());
      EXPECT_EQ(*(at + 7), range) << "variety " << int{v} << ", harvest kind " << kind;
    }
  }
}

// With every draw at its highest, each export and regional price of an
// Auslese lies its variety's largest surcharge above the home price; the
// own region has the home price. Players 1 and 2 farm regions 1 and 2.
TEST_F(PricesTest, LargestSurchargesPerVariety) {
  // [variety] = England, Kanada, USA, regions 1..4: the ranges, each draw
  // at most one less.
  constexpr int ranges[varietyCount][7] = {{6, 10, 14, 4, 4, 3, 4}, {4, 8, 12, 2, 2, 4, 4},
                                           {2, 6, 9, 3, 2, 4, 4},   {2, 4, 7, 4, 3, 3, 2},
                                           {2, 4, 7, 3, 4, 3, 2},   {4, 8, 12, 4, 4, 2, 2}};
  const FixedDraws draws({}, FixedDraws::Then::highest);
  for (uint8_t v = 1; v <= varietyCount; ++v) {
    // Two players are needed to see each regional surcharge: region 1 is the own region of player
    // 1 and shows its surcharge only for player 2, and the other way round for region 2.
    for (int p : {1, 2}) gs.cellar[p][1] = lot(v, auslese, inBottle, 40);
    updateMonthlyPrices();
    for (int p : {1, 2}) {
      const WineLot& l = gs.cellar[p][1];
      // A range of n draws 0 to n - 1, so the highest surcharge is one less than the table entry:
      // variety 1 in England has 6, and the price lies 5 above the home price.
      for (int m = 1; m <= exportCountries; ++m)
        EXPECT_EQ(l.priceExport[m] - l.priceHome, ranges[v - 1][m - 1] - 1) << int{v} << " " << m;
      for (int r = 1; r <= regionCount; ++r) {
        // The regions follow the three countries in the table, so region 1 is at index 3. For
        // player 2 and variety 1 it lies 4 - 1 = 3 above the home price; the own region adds
        // nothing.
        const int above = r == p ? 0 : ranges[v - 1][exportCountries + r - 1] - 1;
        EXPECT_EQ(l.priceRegion[r] - l.priceHome, above) << int{v} << " region " << r;
      }
    }
  }
}

}  // namespace
