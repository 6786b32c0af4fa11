/*
 * Fills the month's price fields in the global state, mostly from a base that creeps up with the
 * year plus a random spread. Wine lots come last, in two stages: a home price is formed from
 * class, quality points, age and must weight, then export and regional prices are derived from it
 * with the surcharges in gs.priceSurcharge. Those surcharges are redrawn only when a bottled lot
 * meets the rule of its variety and otherwise stay as they are, so the order in which lots are
 * visited affects the result.
 */
#include "sim/monthly_prices.h"

#include <cstdint>

#include "state/game_state.h"
#include "state/random.h"

namespace {

// Surcharge slots: the three export countries, then the four regions.
constexpr int surchargeOfRegion(int r) { return exportCountries + r; }

// In 1975 the first price is 3 / 3 + 0..4, so 1..5, and the second 403 / 3 + 0..200, so 134..334.
// The last two do not follow the year.
void drawAdvertisingPrices() {
  const int y = gs.year;
  for (int p = 1; p <= playerSlots; ++p) {
    gs.adPrice[1][p] = (y - 1972) / 3 + Random(5);
    gs.adPrice[2][p] = (y - 1572) / 3 + Random(201);
    gs.adPrice[3][p] = (y - 1172) / 3 + Random(201);
    gs.adPrice[4][p] = y / 3 + Random(1001);
    gs.adPrice[5][p] = y / 3 + 1000 + Random(1001);
    gs.adPrice[6][p] = 20000 + Random(6001);
    gs.adPrice[7][p] = 30000 + Random(10001);
  }
}

// A contract runs while its flag is 1 and its months are above 0.
void countDownContract(uint8_t flag, uint8_t& months) {
  if (flag == 1 && months > 0) --months;
}
// Must run after the countdown: a contract with 1 month left then drops to 0 and loses its flag in
// the same month.
void endContractIfRunOut(uint8_t& flag, uint8_t months) {
  if (months == 0) flag = 0;
}

void drawPlayerPrices(int p) {
  const int y = gs.year;
  gs.machineBuyPrice[p] = 2000 * gs.titleLevel[p] + Random(4001);
  // Taken from the buying price just drawn, at 60 to 84 percent: a price of 10000 resells for
  // 6000..8400.
  gs.machineSellPrice[p] =
      static_cast<int32_t>(int64_t{gs.machineBuyPrice[p]} * (60 + Random(25)) / 100);
  gs.maintenancePricePerPct[p] = static_cast<int16_t>((y - 1974) + Random(9));
  gs.fertiliserPricePerPct[p] = static_cast<int16_t>((y - 1974) + Random(21));
  gs.exportDuty[p] = static_cast<uint8_t>(5 + Random(16));

  countDownContract(gs.tradesWithEngland[p], gs.englandContractMonths[p]);
  countDownContract(gs.tradesWithCanada[p], gs.canadaContractMonths[p]);
  countDownContract(gs.tradesWithUsa[p], gs.usaContractMonths[p]);
  endContractIfRunOut(gs.tradesWithUsa[p], gs.usaContractMonths[p]);
  endContractIfRunOut(gs.tradesWithCanada[p], gs.canadaContractMonths[p]);
  endContractIfRunOut(gs.tradesWithEngland[p], gs.englandContractMonths[p]);

  gs.costUsa[p] = static_cast<int16_t>((y - 1675) + Random(301));
  gs.costEngland[p] = static_cast<int16_t>((y - 1875) + Random(301));
  gs.costCanada[p] = static_cast<int16_t>((y - 1775) + Random(301));
  gs.creditInterestRate[p] = static_cast<uint8_t>(1 + Random(3));
  gs.debitInterestRate[p] = static_cast<uint8_t>(10 + Random(4));
  gs.harvestHelperWage[p] = 2 * (y - 1975) + 200 + Random(301);
  gs.warehouseWorkerWage[p] = 2 * (y - 1975) + 300 + Random(601);
}

void drawFees() {
  const int y = gs.year;
  gs.illegalFeePerDegree = static_cast<int16_t>((y - 1965) + Random(5));
  gs.waterCostPerPercent = static_cast<int16_t>((y - 1970) + Random(16));
  gs.sugarCostPerPercent = static_cast<int16_t>((y - 1970) + Random(16));
  gs.sektCostPer100 = static_cast<int16_t>((y - 1975) + Random(6));
  // Clears every class first, so those outside Kabinett..Eiswein cost nothing. A Kabinett, class
  // 3, then costs 1 + 0..2.
  for (int c = 1; c <= 9; ++c) gs.registrationFee[c] = 0;
  for (int c = kabinett; c <= eiswein; ++c) gs.registrationFee[c] = (c - 2) + Random(3);
}

// One price per variety and region, shared by the players. The weather figure is added straight
// in, so it must already be this month's. In 1975 the spread is 2 / 2 + 9 = 10, giving 1..10 plus
// the weather.
void drawVinePrices() {
  const int y = gs.year;
  for (int r = 1; r <= regionCount; ++r)
    for (int v = 1; v <= varietyCount; ++v)
      gs.vinePrice[v][r] =
          static_cast<int16_t>((y - 1972) / 3 + gs.weather[r] + Random((y - 1973) / 2 + 9));
}

void drawBottleAndStoragePrices() {
  const int y = gs.year;
  for (int p = 1; p <= playerSlots; ++p) {
    // Whole-number division, so title levels 8..11 share t = 2. In January 1975 that makes the
    // bottle price 1 + 0 + Random(24), so 1..24.
    const int t = gs.titleLevel[p] / 4;
    gs.bottlePricePer10[p] =
        static_cast<int16_t>((y - 1973) / 2 + gs.month / 3 + Random(t * ((y - 1973) / 2 + 11)));
    gs.storagePricePerLitre[p] = (y - 1960) / 2 + gs.month / 3 + Random(t * ((y - 1973) / 2 + 7));
  }
}

// How the lot prices of one variety are formed.
struct VarietyPricing {
  int surchargeRange[7];    // England, Kanada, USA, regions 1..4
  int tafelweinDivisor[2];  // k for Tafelwein and Qualitätswein b.A.
  int minimumAge;           // months a Kabinett .. Trockenbeerenauslese must exceed
  int classBonus;           // range of the extra draw for classes 3..7; 0 none
  int iceWineAge;
  int iceWineRange[3];  // by harvest kind ripe, overripe, both
  bool addsIceWineBonus;
};

// Looked up as row v - 1, so the rows must keep the order of the variety numbers.
constexpr VarietyPricing varietyPricing[varietyCount] = {
    {{6, 10, 14, 4, 4, 3, 4}, {8, 6}, 24, 6, 36, {6, 10, 3}, true},  // Riesling
    {{4, 8, 12, 2, 2, 4, 4}, {8, 7}, 12, 3, 18, {5, 8, 2}, true},    // Müller-Thurgau
    {{2, 6, 9, 3, 2, 4, 4}, {8, 7}, 6, 4, 12, {4, 7, 1}, true},      // Silvaner
    {{2, 4, 7, 4, 3, 3, 2}, {8, 8}, 2, 0, 6, {3, 6, 2}, false},      // Burgunder
    {{2, 4, 7, 3, 4, 3, 2}, {8, 8}, 2, 0, 6, {4, 6, 2}, false},      // Portugieser
    {{4, 8, 12, 4, 4, 2, 2}, {8, 6}, 24, 6, 36, {6, 10, 3}, true},   // Trollinger
};

// The values every rule of one lot shares.
struct LotPricing {
  int base;       // b
  int classDraw;  // r1
  int ownRegion;  // R
};

// Narrows without clamping; the sum has to fit 16 bits before it gets here.
int16_t asPrice(int value) { return static_cast<int16_t>(value); }

// Accepts only Kabinett .. Trockenbeerenauslese, since c - kabinett indexes the divisor tables.
// Example: a Riesling of class 4 in 1980 with 40 quality points, 36 months and 12 degrees above
// its minimum gets 3..4 base, 0..9 points, 0..2 age, 0..3 class draw, 0..5 bonus and 3 for must
// weight, so 6..26.
void priceStillWine(WineLot& lot, int v, const LotPricing& lp) {
  const VarietyPricing& vp = varietyPricing[v - 1];
  const int c = lot.qualityClass, a = lot.ageMonths, q = lot.qualityPoints, o = lot.oechsle;
  const int minimum = minimumOechsleFor(lp.ownRegion, v, c);
  // Quality points divisor and age divisor of Kabinett .. Trockenbeerenauslese;
  // a Kabinett has no age term.
  constexpr int pointsDivisor[5] = {4, 4, 3, 3, 2};
  constexpr int ageDivisor[5] = {0, 12, 11, 10, 9};
  const int points = Random(q / pointsDivisor[c - kabinett]);
  int ageDiv = ageDivisor[c - kabinett];
  if (c == trockenbeerenauslese && v == trollinger) ageDiv = 5;
  // The zero divisor of a Kabinett is caught here, before it could be divided by.
  const int age = ageDiv == 0 ? 0 : Random(a / ageDiv);
  const int bonus = Random(vp.classBonus);
  lot.priceHome = asPrice(lp.base + points + age + lp.classDraw + bonus + (o - minimum) / 4);
}

// The place of the division matters: 13 degrees above the minimum give Silvaner Random(13) / 3, so
// 0..4, but the others Random(4), so 0..3.
void priceIceWine(WineLot& lot, int v, const LotPricing& lp) {
  const VarietyPricing& vp = varietyPricing[v - 1];
  const int a = lot.ageMonths, q = lot.qualityPoints, o = lot.oechsle;
  const int kind = lot.harvestKind;
  // Drawn for every variety, though only those with addsIceWineBonus add it. An unknown harvest
  // kind gives 0.
  const int x = (kind >= 1 && kind <= 3) ? Random(vp.iceWineRange[kind - 1]) : 0;
  // The ice-wine minimum always comes from the Riesling row of the region.
  const int above = o - minimumOechsleFor(lp.ownRegion, riesling, eiswein);
  // Silvaner divides after the draw, the others before it.
  const int e = v == silvaner ? Random(above) / 3 : Random(above / 3);
  const int points = Random(q / 2);
  const int age = Random(a / 12);
  int price = lp.base + points + e + age + lp.classDraw;
  if (vp.addsIceWineBonus) price += x;
  lot.priceHome = asPrice(price);
}

// The rule of variety v for a bottled lot of that variety.
void applyVarietyRule(WineLot& lot, int v, const LotPricing& lp) {
  const VarietyPricing& vp = varietyPricing[v - 1];
  // Overwrites the shared surcharges even if no branch below sets a price; deriveMarketPrices
  // reads them afterwards.
  for (int i = 1; i <= 7; ++i) gs.priceSurcharge[i] = Random(vp.surchargeRange[i - 1]);

  const int c = lot.qualityClass, a = lot.ageMonths, s = lot.sparklingAgeMonths;
  const int q = lot.qualityPoints, o = lot.oechsle;
  const bool redVariety = v == burgunder || v == portugieser || v == trollinger;
  // A lot that is too young matches no branch and keeps the 0 set by priceLot.
  if ((c == tafelwein || c == qualitaetswein) && a > 1) {
    const int minimum = minimumOechsleFor(lp.ownRegion, v, c);
    const int points = Random(q / 2);
    // Only half the base counts here. For Riesling, 24 degrees above the minimum add 24 / 8 = 3 to
    // a Tafelwein and 24 / 6 = 4 to a Qualitätswein.
    lot.priceHome =
        asPrice(lp.base / 2 + points + lp.classDraw + (o - minimum) / vp.tafelweinDivisor[c - 1]);
  } else if (c >= kabinett && c <= trockenbeerenauslese && a > vp.minimumAge) {
    priceStillWine(lot, v, lp);
  } else if (c == eiswein && a > vp.iceWineAge) {
    priceIceWine(lot, v, lp);
  } else if (c == federweisser && a < 3 && redVariety) {
    int price = lp.base + 1 + Random(5);
    if (v == trollinger) price += Random(5);
    lot.priceHome = asPrice(price);
  } else if (c == sekt && s > 9 && redVariety) {
    const int ageDivisor = v == trollinger ? 6 : 3;
    const int extraRange = v == trollinger ? 4 : 6;
    const int points = Random(q / 3);
    const int age = Random((a + s) / ageDivisor);
    const int weight = Random(o / 11);
    lot.priceHome = asPrice(lp.base + points + age + weight + Random(extraRange));
  }
}

// Federweißer and Sekt of every lot, bottled or not.
void applyGeneralRule(WineLot& lot, const LotPricing& lp) {
  const int c = lot.qualityClass, a = lot.ageMonths, s = lot.sparklingAgeMonths;
  if (c == federweisser && a < 3) {
    // C++ does not fix the order in which operands of + are evaluated, so the first draw gets its
    // own statement. The result is base + 1 to base + 8.
    const int first = Random(5);
    lot.priceHome = asPrice(lp.base + 1 + first + Random(4));
  } else if (c == sekt && s > 9) {
    const int points = Random(lot.qualityPoints / 3);
    const int age = Random((a + s) / 6);
    const int weight = Random(lot.oechsle / 11);
    lot.priceHome = asPrice(lp.base + points + age + weight + Random(4));
  }
}

void applyVarietyRuleIfBottled(WineLot& lot, int v, const LotPricing& lp) {
  if (lot.storageKind == inBottle && lot.variety == v) applyVarietyRule(lot, v, lp);
}

// Export and regional prices from the home price and the surcharges held now.
void deriveMarketPrices(WineLot& lot, int ownRegion) {
  // Drawn per lot, not once a month: one lot in five has its surcharges subtracted instead of
  // added.
  const bool weakMonth = Random(5) == 2;
  const int sign = weakMonth ? -1 : 1;
  const int c = lot.qualityClass;
  const bool soldInOtherRegions = (c >= kabinett && c <= eiswein) || c == sekt;
  if (lot.priceHome > 0) {
    for (int country = 1; country <= exportCountries; ++country)
      lot.priceExport[country] =
          asPrice(lot.priceHome + sign * static_cast<int>(gs.priceSurcharge[country]));
    if (soldInOtherRegions)
      for (int r = 1; r <= regionCount; ++r)
        lot.priceRegion[r] = asPrice(
            lot.priceHome + sign * static_cast<int>(gs.priceSurcharge[surchargeOfRegion(r)]));
    if (weakMonth) {
      // A subtracted surcharge can exceed the home price: 5 - 13 = -8 becomes 0.
      for (int16_t& price : lot.priceExport)
        if (price < 1) price = 0;
      for (int16_t& price : lot.priceRegion)
        if (price < 1) price = 0;
    }
  }
  // The own region pays the plain home price for every class. This comes before the retail check,
  // so a closed market zeroes it too.
  lot.priceRegion[ownRegion] = lot.priceHome;
  for (int r = 1; r <= regionCount; ++r)
    if (gs.retailOpen[r] == 0) lot.priceRegion[r] = 0;
}

void priceLot(int p, int l) {
  WineLot& lot = gs.cellar[p][l];
  LotPricing lp;
  lp.base = (gs.year - 1973) / 3 + 1 + Random(2);
  lp.classDraw = Random(lot.qualityClass);
  lp.ownRegion = gs.region[p];

  // The rules write a price only when they match, so last month's prices must be cleared first.
  lot.priceHome = 0;
  lot.priceExport = {};
  lot.priceRegion = {};

  applyVarietyRuleIfBottled(lot, riesling, lp);
  applyVarietyRuleIfBottled(lot, muellerThurgau, lp);
  applyVarietyRuleIfBottled(lot, silvaner, lp);
  // Sits between the varieties on purpose of order: a bottled red lot is priced again below and
  // its own Federweißer or Sekt rule replaces this price.
  applyGeneralRule(lot, lp);
  applyVarietyRuleIfBottled(lot, burgunder, lp);
  applyVarietyRuleIfBottled(lot, portugieser, lp);
  applyVarietyRuleIfBottled(lot, trollinger, lp);

  deriveMarketPrices(lot, lp.ownRegion);
}

// Lots outside, players inside: an unbottled Sekt uses the surcharges left by the last bottled lot
// visited before it, often another player's.
void priceAllLots() {
  for (int l = 1; l <= lotSlots; ++l)
    for (int p = 1; p <= playerSlots; ++p) priceLot(p, l);
}

}  // namespace

void updateMonthlyPrices() {
  drawAdvertisingPrices();
  for (int p = 1; p <= playerSlots; ++p) drawPlayerPrices(p);
  drawFees();
  drawVinePrices();
  drawBottleAndStoragePrices();
  priceAllLots();
}
