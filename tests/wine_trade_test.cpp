// Wine registration and wine sales, as rules on the state.
#include <gtest/gtest.h>

#include "cellar/registration.h"
#include "cellar/sales.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/fixed_draws.h"
#include "support/lots.h"

namespace {

// Every test here starts from the same small world: player 1 in rheinpfalz with a capital of 10000
// and a score of 10. The rules under test read the global gs and are passed only the player, the
// lot and the choice, so a test sets month, fees and cellar in gs before it calls them.
class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come first: it wipes whatever an earlier test left in the global state, and
    // the values set below it would be lost if it ran after them.
    gs = GameState{};
    gs.region[1] = rheinpfalz;
    gs.capital[1] = 10000;
    gs.score[1] = 10;
  }
};

TEST_F(Registration, ClassRules) {
  // The arguments are variety, litres, must degrees and age in months. The age matters little in
  // this test, because the loop below overwrites it for each row.
  WineLot riesling72 = barrelWine(riesling, 1000, 72, 1);
  WineLot portu = barrelWine(portugieser, 1000, 90, 2);
  WineLot ice = barrelWine(burgunder, 1000, 60, 1);
  ice.nobleRot = 1;
  // The copy is taken after nobleRot is set, so the two lots differ in harvestKind alone, and a
  // different answer for Eiswein can only come from that.
  WineLot iceBoth = ice;
  iceBoth.harvestKind = harvestBoth;
  WineLot noble = barrelWine(riesling, 1000, 130, 3);
  noble.nobleRot = 1;
  noble.harvestKind = harvestOverripe;
  WineLot sugared5 = barrelWine(riesling, 1000, 72, 3);
  sugared5.adulterationKind = 1;
  sugared5.adulterationDegree = 5;
  WineLot sugared15 = sugared5;
  sugared15.adulterationDegree = 15;
  WineLot young = barrelWine(trollinger, 1000, 60, 1);
  WineLot ripeRot = barrelWine(riesling, 1000, 130, 2);
  ripeRot.nobleRot = 1;
  // 10 and 11 stand on either side of the Tafelwein limit: the first still passes, the second does
  // not. All the sugared lots are copies of one lot, so only the degree can make the difference.
  WineLot sugared10 = sugared5;
  sugared10.adulterationDegree = 10;
  WineLot sugared11 = sugared5;
  sugared11.adulterationDegree = 11;
  WineLot watered5 = sugared5;
  watered5.adulterationKind = 2;

  // Neighbouring rows mostly change one condition, so a failing row points at the rule that moved.
  // For example, the 72 degree Riesling fails as Kabinett in November at age 1, passes in January
  // at age 3 and fails again in March at age 5.
  const struct {
    const char* what;
    WineLot lot;
    int16_t month, age;
    int c;
    bool legal, holds;
  } cases[] = {
      {"Riesling Kabinett, pressed in October, November", riesling72, 11, 1, kabinett, true, false},
      {"the same lot in January at age 3", riesling72, 1, 3, kabinett, true, true},
      {"the same lot in March", riesling72, 3, 5, kabinett, true, false},
      {"72 degrees are not a Spaetlese", riesling72, 1, 3, spaetlese, true, false},
      {"Kabinett needs more than a month", riesling72, 1, 1, kabinett, true, false},
      {"Portugieser Kabinett in November", portu, 11, 2, kabinett, true, true},
      {"Portugieser Spaetlese in August", portu, 8, 2, spaetlese, true, true},
      {"Portugieser Kabinett in December", portu, 12, 2, kabinett, true, true},
      {"Auslese at age 2", ripeRot, 2, 2, auslese, true, true},
      {"Auslese at age 1", ripeRot, 2, 1, auslese, true, false},
      {"Auslese without noble rot", barrelWine(riesling, 1000, 130, 2), 2, 2, auslese, true, false},
      {"Beerenauslese at age 1", noble, 2, 1, beerenauslese, true, false},
      {"Eiswein in January at age 1", ice, 1, 1, eiswein, true, true},
      {"Eiswein in February", ice, 2, 1, eiswein, true, false},
      {"Eiswein in December", ice, 12, 1, eiswein, true, false},
      {"Eiswein at age 2", ice, 1, 2, eiswein, true, false},
      {"Eiswein read both ways", iceBoth, 1, 1, eiswein, true, false},
      {"Eiswein without noble rot", barrelWine(burgunder, 1000, 60, 1), 1, 1, eiswein, true, false},
      {"Trockenbeerenauslese below 150", noble, 2, 3, trockenbeerenauslese, true, false},
      {"Beerenauslese", noble, 2, 3, beerenauslese, true, true},
      {"Auslese needs a ripe reading", noble, 2, 3, auslese, true, false},
      {"sugared 5 %: Tafelwein", sugared5, 11, 3, tafelwein, true, true},
      {"sugared 5 %: not Qualitaetswein", sugared5, 11, 3, qualitaetswein, true, false},
      {"sugared 10 %: Tafelwein", sugared10, 11, 3, tafelwein, true, true},
      {"sugared 11 %: not Tafelwein", sugared11, 11, 3, tafelwein, true, false},
      {"watered 5 %: Tafelwein", watered5, 11, 3, tafelwein, true, true},
      {"sugared 15 %: not even Tafelwein", sugared15, 11, 3, tafelwein, true, false},
      {"sugared 15 %: illegal Kabinett", sugared15, 1, 3, kabinett, false, true},
      {"sugared 15 %: illegal Kabinett out of season", sugared15, 11, 3, kabinett, false, false},
      {"Federweisser at age 1", young, 10, 1, federweisser, true, true},
      {"Federweisser at age 2", young, 10, 2, federweisser, true, false},
      {"below the Tafelwein minimum", barrelWine(riesling, 1000, 59, 2), 5, 2, tafelwein, true,
       false},
  };
  for (const auto& c : cases) {
    gs.month = c.month;
    // The row's lot is copied because the age is set per row; the same riesling72 serves at ages
    // 1, 3 and 5.
    WineLot lot = c.lot;
    lot.ageMonths = c.age;
    // The illegal way sets aside the adulteration but not the season: the lot sugared by 15 passes
    // as an illegal Kabinett in January at age 3, as the unsugared one does legally, and fails in
    // November.
    EXPECT_EQ(classRulesHold(1, lot, c.c, c.legal), c.holds) << c.what;
  }
  gs.region[1] = franken;  // the last region has its own minimums too
  // The month is still 5, left by the last row of the table. That row refuses 59 degrees in
  // rheinpfalz, while 72 degrees are enough in franken.
  EXPECT_TRUE(classRulesHold(1, barrelWine(riesling, 1000, 72, 2), tafelwein, true));
}

TEST_F(Registration, WhichWayIsOpen) {
  // The base lot is in the barrel, unregistered, unadulterated and one month old. Each variant
  // below spoils one or two of these properties, which shows which way each of them closes.
  WineLot clean = barrelWine(riesling, 1000, 72, 1);
  WineLot watered = clean;
  watered.adulterationKind = 2;
  watered.ageMonths = 0;
  WineLot bottled = clean;
  bottled.storageKind = inBottle;
  WineLot registered = clean;
  registered.qualityClass = tafelwein;
  EXPECT_TRUE(mayRegisterLegally(clean));
  WineLot oneLitre = clean;
  oneLitre.litres = 1;
  EXPECT_TRUE(mayRegisterLegally(oneLitre));
  EXPECT_FALSE(mayRegisterIllegally(clean)) << "nothing to hide";
  EXPECT_FALSE(mayRegisterLegally(watered)) << "pressed this month";
  EXPECT_TRUE(mayRegisterIllegally(watered)) << "no age condition";
  watered.ageMonths = 1;
  EXPECT_TRUE(mayRegisterLegally(watered)) << "as Tafelwein, if at all";
  // Bottled, already registered and empty slots are shut out of both ways, so a caller needs no
  // test of its own for an empty slot.
  for (const WineLot& lot : {bottled, registered, WineLot{}}) {
    EXPECT_FALSE(mayRegisterLegally(lot));
    EXPECT_FALSE(mayRegisterIllegally(lot));
  }
}

// Slots 3, 5 and 9 are listed and get rows 0, 1 and 2. Slot 1 is bottled, slot 2 too young, slot 6
// registered and the ones between are empty; none of them takes up a row, and asking for an
// unlisted slot gives -1.
TEST_F(Registration, RowsCloseUpOverUnlistedSlots) {
  gs.cellar[1][1] = barrelWine(riesling, 1000, 72, 2);
  gs.cellar[1][1].storageKind = inBottle;
  gs.cellar[1][2] = barrelWine(riesling, 1000, 72, 0);  // pressed this month
  gs.cellar[1][3] = barrelWine(riesling, 1000, 72, 2);
  gs.cellar[1][5] = barrelWine(silvaner, 1000, 72, 2);
  gs.cellar[1][6] = barrelWine(silvaner, 1000, 72, 2);
  gs.cellar[1][6].qualityClass = tafelwein;
  gs.cellar[1][9] = barrelWine(burgunder, 1000, 72, 4);
  EXPECT_EQ(registrationRow(1, 1), -1);
  EXPECT_EQ(registrationRow(1, 2), -1);
  EXPECT_EQ(registrationRow(1, 3), 0);
  EXPECT_EQ(registrationRow(1, 5), 1);
  EXPECT_EQ(registrationRow(1, 6), -1);
  EXPECT_EQ(registrationRow(1, 9), 2);
  gs.cellar[1][20] = barrelWine(riesling, 1000, 72, 2);
  // Player 1 now has four lots that would be listed, one of them in the last place filled here,
  // yet player 2's slot 3 is still row 0: the count starts afresh for each player.
  gs.cellar[2][3] = barrelWine(riesling, 1000, 72, 2);
  EXPECT_EQ(registrationRow(2, 3), 0) << "only the player's own slots";
}

TEST_F(Registration, Fees) {
  gs.registrationFee[kabinett] = 3;
  WineLot kab = barrelWine(riesling, 1000, 72, 3);
  kab.litres = 250;
  // 250 litres hold two full hundreds, so the fee is 2 x 3 = 6 and the remaining 50 litres cost
  // nothing.
  EXPECT_EQ(registrationTotal(kab, legalFeePer100(kabinett)), 6) << "two full hundreds";

  gs.illegalFeePerDegree = 12;
  WineLot watered = barrelWine(riesling, 1000, 72, 3);
  watered.adulterationKind = 2;
  watered.adulterationDegree = 20;
  // 20 degrees x 12 / 100 gives 2 after truncation, doubled to 4 for watered wine, times the 10
  // hundreds of the lot: 40 for each 100 litres. The total multiplies by the 10 hundreds once
  // more, which makes 400.
  EXPECT_EQ(illegalFeePer100(watered), 40);
  EXPECT_EQ(registrationTotal(watered, illegalFeePer100(watered)), 400);
  watered.litres = 2000;
  EXPECT_EQ(illegalFeePer100(watered), 80);
  EXPECT_EQ(registrationTotal(watered, illegalFeePer100(watered)), 1600);
  // The degree's part is truncated: 25 x 4 / 100 is 1, 9 x 11 / 100 is 0
  // (watered: twice, 20 hundreds).
  const struct {
    uint8_t degree;
    int16_t perDegree;
    int32_t feePer100;
  } truncations[] = {{25, 4, 40}, {9, 11, 0}};
  for (const auto& t : truncations) {
    watered.adulterationDegree = t.degree;
    gs.illegalFeePerDegree = t.perDegree;
    EXPECT_EQ(illegalFeePer100(watered), t.feePer100) << int{t.degree} << " x " << t.perDegree;
  }
  // A huge lot: the fee grows with the square of the lot and stops at the
  // largest amount instead of wrapping.
  watered.litres = 2000000000;
  // Here the fee for 100 litres alone would be 60 x 2 x 20000000 = 2.4 thousand million, past the
  // largest signed 32-bit number, and the total multiplies it by 20000000 again. A wrapped result
  // could come out negative or zero, which the check would catch.
  watered.adulterationDegree = 60;
  gs.illegalFeePerDegree = 100;
  EXPECT_GT(registrationTotal(watered, illegalFeePer100(watered)), 0);

  // A fee equal to the whole capital of 10000 can still be paid; one more is refused.
  EXPECT_TRUE(tooLittleCashForFee(1, 10001, 3, true));
  EXPECT_FALSE(tooLittleCashForFee(1, 10000, 3, true));
  EXPECT_TRUE(tooLittleCashForFee(1, 10001, 1, true)) << "the cheapest fee is still a fee";
  EXPECT_TRUE(tooLittleCashForFee(1, 10001, 3, false));
  // With the capital below zero even a fee of 0 is more than the player has. A legal registration
  // with a rate of 0 skips the comparison, an illegal one does not.
  gs.capital[1] = -50;
  EXPECT_FALSE(tooLittleCashForFee(1, 0, 0, true)) << "a free class is never refused for cash";
  EXPECT_TRUE(tooLittleCashForFee(1, 0, 0, false));
}

TEST_F(Registration, FeeIsKeptAndScoreFollowsTheClass) {
  gs.month = 11;
  gs.cellar[1][4] = barrelWine(riesling, 1000, 72, 1);
  // At age 1 in November the Kabinett rules fail, so the lot stays unregistered and earns no
  // score, but the 30 are taken from the capital and booked as fees all the same.
  EXPECT_FALSE(registerLot(1, 4, kabinett, true, 30));
  EXPECT_EQ(gs.capital[1], 9970);
  EXPECT_EQ(gs.costFees[1], 30);
  EXPECT_EQ(gs.cellar[1][4].qualityClass, unregistered);
  EXPECT_EQ(gs.score[1], 10);

  gs.month = 1;
  gs.cellar[1][4].ageMonths = 3;
  // The quality points are drawn at random. The seed makes the run repeatable, and the checks
  // accept the whole Kabinett range from 4 to 7, so they do not depend on the generator's
  // sequence.
  seedRandom(7);
  EXPECT_TRUE(registerLot(1, 4, kabinett, true, 30));
  EXPECT_EQ(gs.cellar[1][4].qualityClass, kabinett);
  EXPECT_GE(gs.cellar[1][4].qualityPoints, 4);
  EXPECT_LE(gs.cellar[1][4].qualityPoints, 7);
  // Kabinett is worth three points, 10 + 3. The refused attempt before it added nothing.
  EXPECT_EQ(gs.score[1], 13);
  EXPECT_EQ(gs.costFees[1], 60);

  gs.cellar[1][5] = barrelWine(trollinger, 1000, 60, 1);
  EXPECT_TRUE(registerLot(1, 5, federweisser, true, 0));
  EXPECT_EQ(gs.score[1], 14) << "Federweisser earns one point";

  gs.cellar[1][6] = barrelWine(riesling, 1000, 90, 3);
  gs.cellar[1][6].adulterationKind = 1;
  gs.cellar[1][6].adulterationDegree = 30;
  EXPECT_TRUE(registerLot(1, 6, spaetlese, false, 100));
  EXPECT_EQ(gs.cellar[1][6].qualityClass, spaetlese);
  EXPECT_EQ(gs.score[1], 14) << "an illegal registration earns nothing";
  // Both Kabinett attempts cost 30, the Federweisser nothing and the illegal Spaetlese 100: 10000
  // - 30 - 30 - 0 - 100 = 9840.
  EXPECT_EQ(gs.capital[1], 9840);
}

// The quality points of each class at the lowest and the highest draw, and
// the one draw (its range) each class asks for.
TEST_F(Registration, QualityPointsOfEveryClassAtBothEndsOfTheirDraw) {
  // Where there is a draw, highest is lowest + range - 1: Kabinett draws from 4 values starting at
  // 4 and ends at 7. A range of 0 means fixed points, so both columns are equal there.
  const struct {
    int c;
    uint8_t harvestKind, nobleRot;
    int16_t age;
    int32_t range;  // 0: no draw
    uint8_t lowest, highest;
  } cases[] = {
      {tafelwein, harvestRipe, 0, 2, 0, 1, 1},
      {qualitaetswein, harvestRipe, 0, 2, 2, 2, 3},
      {kabinett, harvestRipe, 0, 2, 4, 4, 7},
      {spaetlese, harvestRipe, 0, 2, 4, 8, 11},
      {auslese, harvestRipe, 1, 2, 4, 12, 15},
      {beerenauslese, harvestOverripe, 1, 2, 4, 16, 19},
      {trockenbeerenauslese, harvestOverripe, 1, 2, 3, 17, 19},
      {eiswein, harvestRipe, 1, 1, 0, 19, 19},
      {federweisser, harvestRipe, 0, 1, 0, 1, 1},
  };
  gs.month = 1;
  for (const auto& c : cases) {
    for (const bool highest : {false, true}) {
      // The lot is built anew for both ends of the draw, since registering writes the class into
      // the slot and a registered lot cannot be registered again. 199 degrees satisfy every class
      // in the table, which leaves harvest kind, noble rot and age to decide.
      WineLot lot = Lot(portugieser, 1000).stored(inBarrel).aged(c.age).must(199, c.harvestKind);
      lot.nobleRot = c.nobleRot;
      gs.cellar[1][4] = lot;
      // The draws are fixed before registerLot runs and belong to this pass alone, so asked()
      // below lists just the ranges this one registration requested.
      const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
      // A refused registration would leave no points worth comparing, so the test stops here
      // instead of going on.
      ASSERT_TRUE(registerLot(1, 4, c.c, true, 0)) << c.c;
      EXPECT_EQ(gs.cellar[1][4].qualityPoints, highest ? c.highest : c.lowest) << c.c;
      EXPECT_EQ(draws.asked(),
                c.range == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.range})
          << c.c;
    }
  }
}

// Player 1 owns one bottled Kabinett lot of 600 litres in slot 2. Each market has a price of its
// own (9, 12, 20, 21, 22), so a sale that picks the wrong market shows up in the income. Some
// tests call SetUp again to start a second sale from untouched figures.
class Sales : public ::testing::Test {
 protected:
  void SetUp() override {
    gs = GameState{};
    gs.region[1] = rheinpfalz;
    gs.capital[1] = 1000;
    gs.storageSpace[1] = 700;
    gs.exportDuty[1] = 15;
    WineLot& lot = gs.cellar[1][2];
    lot.litres = 600;
    lot.variety = riesling;
    lot.qualityClass = kabinett;
    lot.storageKind = inBottle;
    lot.priceHome = 9;
    lot.priceRegion[franken] = 12;
    lot.priceExport[england] = 20;
    lot.priceExport[kanada] = 21;
    lot.priceExport[usa] = 22;
  }
};

TEST_F(Sales, RetailAndExport) {
  // 500 litres at 12 bring 6000 on top of the 1000 in hand. With 0 as the last argument no export
  // duty is booked.
  sellFromLot(1, 2, 500, gs.cellar[1][2].priceRegion[franken], 0);
  EXPECT_EQ(gs.capital[1], 7000);
  EXPECT_EQ(gs.incomeThisMonth[1], 6000);
  EXPECT_EQ(gs.costExportDuty[1], 0);
  EXPECT_EQ(gs.cellar[1][2].litres, 100);
  EXPECT_EQ(gs.storageSpace[1], 700) << "bottles give back no barrel space";

  // The first sale left 100 litres and a changed capital; without a new start the 500 litres below
  // would not be there.
  SetUp();
  gs.tradesWithEngland[1] = 1;
  EXPECT_TRUE(sellWholesale(1, 2, 500, Market::england));
  // Income is booked gross and the duty separately: 500 x 20 = 10000, 15 % of it is 1500, and the
  // capital ends at 1000 + 10000 - 1500 = 9500.
  EXPECT_EQ(gs.incomeThisMonth[1], 10000);
  EXPECT_EQ(gs.costExportDuty[1], 1500);
  EXPECT_EQ(gs.capital[1], 9500);
}

TEST_F(Sales, WholesaleMarketsAndTheirContracts) {
  // Country 0 marks the home market, which needs no contract and charges no duty.
  const struct {
    Market market;
    int country;
    int32_t price;
  } cases[] = {{Market::home, 0, 9},
               {Market::kanada, kanada, 21},
               {Market::england, england, 20},
               {Market::usa, usa, 22}};
  for (const auto& c : cases) {
    SetUp();
    if (c.country != 0) {
      // Without a contract the sale is refused before anything moves: litres and capital keep
      // their starting values.
      EXPECT_FALSE(sellWholesale(1, 2, 100, c.market)) << c.country;
      EXPECT_EQ(gs.cellar[1][2].litres, 600);
      EXPECT_EQ(gs.capital[1], 1000);
      // Just the one matching contract is set, so a market that looked at another country's
      // contract would refuse the sale and fail the test.
      gs.tradesWithEngland[1] = c.country == england;
      gs.tradesWithCanada[1] = c.country == kanada;
      gs.tradesWithUsa[1] = c.country == usa;
    }
    EXPECT_TRUE(sellWholesale(1, 2, 100, c.market));
    const int32_t gross = 100 * c.price;
    // For Canada: 100 x 21 = 2100 gross, 315 duty, and a capital of 2785.
    const int32_t duty = c.country == 0 ? 0 : gross * 15 / 100;
    EXPECT_EQ(gs.incomeThisMonth[1], gross) << c.country;
    EXPECT_EQ(gs.costExportDuty[1], duty) << c.country;
    EXPECT_EQ(gs.capital[1], 1000 + gross - duty) << c.country;
  }
}

TEST_F(Sales, AmountsAreCutToTheLot) {
  gs.cellar[1][2].litres = 300;
  EXPECT_EQ(saleAmount(1, 2, 500), 300);
  EXPECT_EQ(saleAmount(1, 2, 0), 0);
  EXPECT_EQ(saleAmount(1, 2, 299), 299);
  // The amount goes through saleAmount first, which cuts 500 to the 300 litres in the lot: 1000 +
  // 300 x 9 = 3700.
  sellFromLot(1, 2, saleAmount(1, 2, 500), 9, 0);
  EXPECT_EQ(gs.cellar[1][2].litres, 0);
  EXPECT_EQ(gs.cellar[1][2].qualityClass, kabinett) << "the slot stays taken until the month start";
  EXPECT_EQ(gs.capital[1], 3700);
}

TEST_F(Sales, BarrelWineGivesBackItsSpace) {
  // A reference into the state, so the last check reads the litres as the sale left them. The
  // price was never set and is 0 after the reset.
  WineLot& lot = gs.cellar[1][3];
  lot.litres = 800;
  lot.storageKind = inBarrel;
  sellFromLot(1, 3, 500, lot.priceHome, 0);
  EXPECT_EQ(gs.storageSpace[1], 1200);
  EXPECT_EQ(gs.capital[1], 1000) << "an unpriced barrel earns nothing";
  EXPECT_EQ(lot.litres, 300);
}

TEST_F(Sales, NegativePriceNeverChargesTheSeller) {
  // Multiplied out, 100 litres at -4 would take 400 from the seller. The sale counts as made and
  // the wine is gone, but neither capital nor income moves.
  gs.cellar[1][2].priceHome = -4;
  EXPECT_TRUE(sellWholesale(1, 2, 100, Market::home));
  EXPECT_EQ(gs.capital[1], 1000);
  EXPECT_EQ(gs.incomeThisMonth[1], 0);
  EXPECT_EQ(gs.cellar[1][2].litres, 500);
}

TEST_F(Sales, RetailRefusals) {
  // The player's own region is marked open here, so its refusal can only come from the player
  // living there. Player 2 below lives in franken and is refused by rheinhessen too: the closing
  // holds for both players.
  gs.retailOpen[rheinpfalz] = 1;
  gs.retailOpen[rheinhessen] = 0;
  gs.retailOpen[franken] = 1;
  EXPECT_EQ(retailRefusal(1, rheinpfalz), RetailRefusal::ownRegion);
  EXPECT_EQ(retailRefusal(1, rheinhessen), RetailRefusal::closedThisMonth);
  EXPECT_EQ(retailRefusal(1, franken), RetailRefusal::none);
  gs.region[2] = franken;
  EXPECT_EQ(retailRefusal(2, rheinhessen), RetailRefusal::closedThisMonth);
}

}  // namespace
