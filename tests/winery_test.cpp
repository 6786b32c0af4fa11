// Pressing, Sekt, adulteration and blending as rules on the state.
#include <gtest/gtest.h>

#include <set>

#include "cellar/adulteration.h"
#include "cellar/pressing.h"
#include "state/game_state.h"
#include "state/random.h"
#include "support/fixed_draws.h"
#include "support/lots.h"

namespace {

// All rules read and write the global gs, so every test sets up only the fields its rule looks at
// and starts from an otherwise default state.
class WineryTest : public ::testing::Test {
 protected:
  // Replacing gs before each test drops lots, grapes and cash left by the previous one. A test
  // that loops over cases runs SetUp only once and has to reset or overwrite the state itself.
  void SetUp() override { gs = GameState{}; }
  // The default class is kabinett, a registered wine, so that a lot made here can be blended
  // without further setup. Tests that need a bottle overwrite storageKind afterwards. Writing the
  // lot into gs.cellar does not touch storageSpace.
  static WineLot barrel(uint8_t variety, int32_t litres, uint8_t qualityClass = kabinett) {
    return Lot(variety, litres).quality(qualityClass).colourOfVariety().stored(inBarrel);
  }
};

// The yield is a drawn number of litres per 100 kg: 75 to 80 for ripe grapes, 60 to 65 for
// overripe, 65 to 75 for both. Noble rot takes a further 0 to 5 off, so ripe grapes with it span
// 70 to 80. For 99 kg at 75 that is 74.25, cut to 74.
TEST_F(WineryTest, MustLitresByHarvestKindAndNobleRot) {
  struct Case {
    const char* what;
    int32_t kg;
    uint8_t kind, nobleRot;
    std::set<int32_t> litres;  // every result the draws can give
  };
  const Case cases[] = {
      {"1000 kg ripe", 1000, harvestRipe, 0, {750, 760, 770, 780, 790, 800}},
      {"1000 kg ripe, noble rot",
       1000,
       harvestRipe,
       1,
       {700, 710, 720, 730, 740, 750, 760, 770, 780, 790, 800}},
      {"1000 kg overripe", 1000, harvestOverripe, 0, {600, 610, 620, 630, 640, 650}},
      {"1000 kg both",
       1000,
       harvestBoth,
       0,
       {650, 660, 670, 680, 690, 700, 710, 720, 730, 740, 750}},
      {"99 kg ripe", 99, harvestRipe, 0, {74, 75, 76, 77, 78, 79}},
      // 112.5, 115.5 and 118.5 litres are truncated, not rounded.
      {"150 kg ripe", 150, harvestRipe, 0, {112, 114, 115, 117, 118, 120}},
  };
  for (const Case& c : cases) {
    readyGrapes(riesling, c.kg, 80, c.kind, c.nobleRot);
    // Comparing whole sets fails on a result outside the list as well as on one that never turns
    // up. The rarest values, 700 and 800 with noble rot, need one pair of draws out of 36, which
    // is why so many seeds are tried.
    std::set<int32_t> seen;
    for (uint64_t seed = 1; seed <= 600; ++seed) {
      seedRandom(seed);
      seen.insert(drawMustLitres(1, riesling));
    }
    EXPECT_EQ(seen, c.litres) << c.what;
  }
}

// 1000 kg at the lowest and the highest draws, and the draws asked for: the
// harvest kind's range, then the noble rot's.
TEST_F(WineryTest, MustLitresAtBothEndsOfTheDraws) {
  // With noble rot both ends meet: the lowest draws give 75 - 0 and the highest 80 - 5, so 1000 kg
  // yield 750 litres either way. These rows alone can't show that the rot lowers the yield, which
  // is why it is also drawn by itself below.
  const struct {
    uint8_t kind, nobleRot;
    int32_t lowest, highest;
    std::vector<int32_t> ranges;
  } cases[] = {
      {harvestRipe, 0, 750, 800, {6}},        {harvestOverripe, 0, 600, 650, {6}},
      {harvestBoth, 0, 650, 750, {11}},       {harvestRipe, 1, 750, 750, {6, 6}},
      {harvestOverripe, 1, 600, 600, {6, 6}},
  };
  for (const auto& c : cases) {
    for (const bool highest : {false, true}) {
      readyGrapes(riesling, 1000, 80, c.kind, c.nobleRot);
      // The list of fixed values is empty, so each draw takes the lowest or the highest value of
      // its range. A range of 6 means 0 to 5, a range of 11 means 0 to 10.
      const FixedDraws draws({}, highest ? FixedDraws::Then::highest : FixedDraws::Then::lowest);
      EXPECT_EQ(drawMustLitres(1, riesling), highest ? c.highest : c.lowest)
          << int{c.kind} << "/" << int{c.nobleRot};
      EXPECT_EQ(draws.asked(), c.ranges) << int{c.kind} << "/" << int{c.nobleRot};
    }
  }
  // The noble rot's draw alone at its highest: 5 less per 100 kg.
  readyGrapes(riesling, 1000, 80, harvestRipe, 1);
  // The first value is the harvest kind's draw, the second the noble rot's: 75 + 0 - 5 = 70 litres
  // per 100 kg, so 700 from 1000 kg.
  const FixedDraws rot({0, 5});
  EXPECT_EQ(drawMustLitres(1, riesling), 700);
}

TEST_F(WineryTest, PressingCreatesTheLotAndConsumesGrapesAndSpace) {
  readyGrapes(portugieser, 1000, 87, harvestBoth, 1);
  gs.mustAdulterationKind[portugieser][1] = 2;
  gs.mustAdulterationDegree[portugieser][1] = 15;
  gs.storageSpace[1] = 1500;
  // Occupies slot 1 so that the new lot has to go to slot 2. The 300 litres are not booked against
  // storageSpace, so the 800 left later is just 1500 - 700.
  gs.cellar[1][1] = barrel(riesling, 300);
  ASSERT_EQ(pressRefusal(1, portugieser), PressRefusal::none);

  EXPECT_EQ(pressMust(1, portugieser, 700), 2) << "the next free slot";
  // The comparison covers the whole lot, so fields not set here, such as age, quality class and
  // prices, must still have their defaults after pressing. The must's sugaring or watering has to
  // travel into the lot with its degree.
  WineLot expected;
  expected.litres = 700;
  expected.variety = portugieser;
  expected.colour = redWine;
  expected.storageKind = inBarrel;
  expected.oechsle = 87;
  expected.harvestKind = harvestBoth;
  expected.nobleRot = 1;
  expected.adulterationKind = 2;
  expected.adulterationDegree = 15;
  EXPECT_EQ(gs.cellar[1][2], expected);
  EXPECT_EQ(gs.storageSpace[1], 800);
  EXPECT_EQ(gs.grapeKg[portugieser][1], 0);
  EXPECT_EQ(gs.grapeOechsle[portugieser][1], 0);
  EXPECT_EQ(gs.grapesReady[portugieser][1], 1) << "reset by the month computation";
  EXPECT_EQ(gs.mustAdulterationKind[portugieser][1], 2);
  // The grapes still count as ready, so this refusal comes from the weight of 0 alone.
  EXPECT_EQ(pressRefusal(1, portugieser), PressRefusal::noGrapes);
}

// A slot with 0 litres is not yet free while it still holds the data of the sold lot. Taking it
// would overwrite the riesling's variety and class, so the silvaner goes to slot 2.
TEST_F(WineryTest, ASlotSoldEmptyThisMonthIsNotReused) {
  readyGrapes(silvaner, 500, 70);
  gs.storageSpace[1] = 1500;
  gs.cellar[1][1] = barrel(riesling, 0, spaetlese);  // sold out; keeps its class
  EXPECT_EQ(pressMust(1, silvaner, 350), 2);
  EXPECT_EQ(gs.cellar[1][2].colour, whiteWine);
  EXPECT_EQ(gs.cellar[1][1].variety, riesling);
}

// One obstacle is removed at a time. Grapes that are missing or not yet read hide the full cellar,
// which only shows once both are settled. pressMust refuses too: it returns 0, as slots count from
// 1, and leaves the grapes untouched.
TEST_F(WineryTest, PressRefusalsComeInOrder) {
  for (int l = 1; l <= lotSlots; ++l) gs.cellar[1][l] = barrel(riesling, 100);
  EXPECT_EQ(pressRefusal(1, riesling), PressRefusal::noGrapes) << "both apply: the first";
  gs.grapeKg[riesling][1] = 400;
  EXPECT_EQ(pressRefusal(1, riesling), PressRefusal::noGrapes) << "not read yet";
  gs.grapesReady[riesling][1] = 1;
  EXPECT_EQ(pressRefusal(1, riesling), PressRefusal::cellarFull);
  EXPECT_EQ(pressMust(1, riesling, 300), 0);
  EXPECT_EQ(gs.grapeKg[riesling][1], 400);
}

// One kilogram gives at most 0.8 litres, which is cut to 0 whatever is drawn. Pressing 0 litres
// must change nothing, or the grapes would be lost for an empty lot.
TEST_F(WineryTest, GrapesYieldingNothingMakeNoLot) {
  readyGrapes(trollinger, 1, 60);
  gs.storageSpace[1] = 1500;
  seedRandom(3);
  const int32_t litres = drawMustLitres(1, trollinger);
  EXPECT_EQ(litres, 0);
  EXPECT_EQ(pressMust(1, trollinger, litres), 0);
  EXPECT_EQ(gs.cellar[1][1], WineLot{});
  EXPECT_EQ(gs.grapeKg[trollinger][1], 1);
  EXPECT_EQ(gs.storageSpace[1], 1500);
  // pressMust takes the litres it is given and does not work them out from the grapes again, so
  // one litre from the same kilogram is accepted.
  EXPECT_EQ(pressMust(1, trollinger, 1), 1) << "one litre is a lot";
}

// Each refused row breaks just one condition of the first, accepted row: wine left, in bottles, a
// home price of at least 1, and not Sekt already.
TEST_F(WineryTest, SektIsOfferedForBottledPricedWineOnly) {
  struct Case {
    const char* what;
    int32_t litres;
    uint8_t qualityClass, storageKind;
    int16_t price;
    bool offered;
  };
  const Case cases[] = {
      {"bottled and priced", 250, kabinett, inBottle, 9, true},
      {"priced at 1 DM", 250, kabinett, inBottle, 1, true},
      {"in the barrel", 250, kabinett, inBarrel, 9, false},
      {"registered this month, no price yet", 250, kabinett, inBottle, 0, false},
      {"already Sekt", 250, sekt, inBottle, 9, false},
      {"sold out", 0, kabinett, inBottle, 9, false},
  };
  for (const Case& c : cases) {
    WineLot l = barrel(riesling, c.litres, c.qualityClass);
    l.storageKind = c.storageKind;
    l.priceHome = c.price;
    gs.cellar[1][4] = l;
    EXPECT_EQ(sektOffered(1, 4), c.offered) << c.what;
  }
  // Player 1's slot 20 holds wine that would be offered. If slot 0 of player 2 ran back into the
  // previous player's lots, the last check would find it and return true.
  gs.cellar[1][20] = Lot(barrel(riesling, 250)).stored(inBottle).priced(9);
  EXPECT_TRUE(sektOffered(1, 20));
  EXPECT_FALSE(sektOffered(1, 0));
  EXPECT_FALSE(sektOffered(2, 0)) << "not the slot before the player's first";
}

TEST_F(WineryTest, SektCostsPerFullHundredLitresAndCashEqualToTheCostIsEnough) {
  gs.sektCostPer100 = 7;
  gs.score[1] = 10;
  WineLot l = barrel(burgunder, 250, spaetlese);
  l.storageKind = inBottle;
  l.ageMonths = 5;
  l.priceHome = 12;
  // Every region and export country gets a price of its own, so that one left standing by the
  // conversion shows up in the comparison.
  for (int r = 1; r <= regionCount; ++r) l.priceRegion[r] = static_cast<int16_t>(10 + r);
  for (int c = 1; c <= exportCountries; ++c) l.priceExport[c] = static_cast<int16_t>(20 + c);
  l.qualityPoints = 4;
  gs.cellar[1][3] = l;
  // 250 litres hold two full hundreds, 2 * 7 = 14; the remaining 50 litres are free.
  EXPECT_EQ(sektCost(1, 3), 14);

  // One DM short must leave both the lot and the cash as they were, so the check has to come
  // before any change.
  gs.capital[1] = 13;
  EXPECT_FALSE(makeSektOf(1, 3));
  EXPECT_EQ(gs.cellar[1][3], l);
  EXPECT_EQ(gs.capital[1], 13);

  gs.capital[1] = 14;
  ASSERT_TRUE(makeSektOf(1, 3));
  // Copied from the bottled wine, so what is not changed here must survive: litres, variety,
  // oechsle and the 4 quality points. The age starts again at 0 and all prices go, so the Sekt has
  // to be priced anew.
  WineLot expected = l;
  expected.qualityClass = sekt;
  expected.sparkling = 1;
  expected.ageMonths = 0;
  expected.priceHome = 0;
  expected.priceRegion = {};
  expected.priceExport = {};
  EXPECT_EQ(gs.cellar[1][3], expected);
  EXPECT_EQ(gs.capital[1], 0);
  EXPECT_EQ(gs.costFees[1], 14);
  EXPECT_EQ(gs.score[1], 20);

  gs.cellar[1][5] = barrel(riesling, 99);
  EXPECT_EQ(sektCost(1, 5), 0) << "under 100 litres costs nothing";
  for (const int32_t litres : {100, 199}) {
    gs.cellar[1][5].litres = litres;
    EXPECT_EQ(sektCost(1, 5), 7) << litres << " litres: one full hundred";
  }
}

TEST_F(WineryTest, SugaringAndWateringTheMust) {
  struct Case {
    const char* what;
    MustKind kind;
    int32_t kg;
    uint8_t oechsle;
    int32_t pct;
    int32_t newKg;
    uint8_t newOechsle;
  };
  // Sugar adds a tenth of its percentage to the weight and all of it to the degrees: 10 % on 2000
  // kg at 80 gives 2020 kg and 88. Water adds its full percentage to the weight and takes it off
  // the degrees: 25 % on 1000 kg at 80 gives 1250 kg and 60. The loss in degrees is truncated, so
  // 85 at 3 % loses 2, not 2.55. Degrees stay within 1 and 199.
  const Case cases[] = {
      {"sugar 10 %", MustKind::sugar, 2000, 80, 10, 2020, 88},
      {"sugar up to the bound", MustKind::sugar, 1000, 150, 50, 1050, 199},
      // 200 + 200 is formed wide before the bound, not wrapped in 8 bits.
      {"sugar a heavy must", MustKind::sugar, 1000, 200, 100, 1100, 199},
      {"sugar rounds halves up", MustKind::sugar, 1050, 85, 10, 1061, 94},
      {"water 25 %", MustKind::water, 1000, 80, 25, 1250, 60},
      {"water 100 %", MustKind::water, 1000, 80, 100, 2000, 1},
      {"water truncates the weight", MustKind::water, 333, 85, 3, 343, 83},
      {"water 1 % of 99 degrees takes nothing off", MustKind::water, 1000, 99, 1, 1010, 99},
  };
  for (const Case& c : cases) {
    // Clears the treatment and the cost of the previous case, since a must can be treated only
    // once.
    gs = GameState{};
    readyGrapes(riesling, c.kg, c.oechsle);
    gs.capital[1] = 5000;
    gs.sugarCostPerPercent = 12;
    gs.waterCostPerPercent = 7;
    // The cost depends on the percentage alone, not on the weight: 10 % sugar costs 120 DM for
    // 2000 kg as well as for 1050.
    const int32_t cost = c.pct * (c.kind == MustKind::sugar ? 12 : 7);
    // mustChange only works out the result. Nothing may be charged until adulterateMust runs,
    // which the capital of exactly 5000 - cost confirms.
    const MustChange change = mustChange(1, riesling, c.kind, c.pct);
    EXPECT_EQ(change.kg, c.newKg) << c.what;
    EXPECT_EQ(change.oechsle, c.newOechsle) << c.what;
    EXPECT_EQ(change.cost, cost) << c.what;
    ASSERT_EQ(mustDecision(1, riesling, c.kind, c.pct), MustDecision::ask) << c.what;
    adulterateMust(1, riesling, c.kind, c.pct);
    EXPECT_EQ(gs.grapeKg[riesling][1], c.newKg) << c.what;
    EXPECT_EQ(gs.grapeOechsle[riesling][1], c.newOechsle) << c.what;
    EXPECT_EQ(gs.mustAdulterationKind[riesling][1], c.kind == MustKind::sugar ? 1 : 2);
    EXPECT_EQ(gs.mustAdulterationDegree[riesling][1], c.pct);
    EXPECT_EQ(gs.capital[1], 5000 - cost) << c.what;
    EXPECT_EQ(gs.costFees[1], cost) << c.what;
  }
}

// At 20 % the cost is 200 DM, so 200 is enough and 199 is not. An earlier treatment of either kind
// blocks both kinds. When cash is short and the must is already treated, neither message appears
// and the answer is nothing.
TEST_F(WineryTest, WhatTheMustScreensDoWithAPercentage) {
  struct Case {
    const char* what;
    MustKind kind;
    uint8_t adulterated;
    int32_t capital, pct;
    MustDecision decision;
  };
  // Costs 10 DM per percent.
  const Case cases[] = {
      {"cash exactly the cost", MustKind::sugar, 0, 200, 20, MustDecision::ask},
      {"too little cash", MustKind::water, 0, 199, 20, MustDecision::noMoney},
      {"sugar after watering", MustKind::sugar, 2, 5000, 20, MustDecision::alreadyAdulterated},
      {"water after sugaring", MustKind::water, 1, 5000, 20, MustDecision::alreadyAdulterated},
      {"sugar twice", MustKind::sugar, 1, 5000, 20, MustDecision::alreadyAdulterated},
      {"too little cash, already sugared", MustKind::sugar, 1, 199, 20, MustDecision::nothing},
      {"0 %", MustKind::sugar, 0, 5000, 0, MustDecision::nothing},
      {"1 %", MustKind::sugar, 0, 5000, 1, MustDecision::ask},
  };
  for (const Case& c : cases) {
    gs = GameState{};
    readyGrapes(silvaner, 800, 75);
    gs.mustAdulterationKind[silvaner][1] = c.adulterated;
    gs.capital[1] = c.capital;
    gs.sugarCostPerPercent = 10;
    gs.waterCostPerPercent = 10;
    EXPECT_EQ(mustDecision(1, silvaner, c.kind, c.pct), c.decision) << c.what;
  }
  gs = GameState{};
  // There is enough weight, but grapesReady is still 0, so there is no must to treat.
  gs.grapeKg[silvaner][1] = 800;  // not read
  EXPECT_EQ(mustDecision(1, silvaner, MustKind::sugar, 5), MustDecision::noMust);
}

TEST_F(WineryTest, BlendingTwoBarrelWines) {
  struct Case {
    int a, b;
  };
  // 300 litres in slot 2, 1200 in slot 7: the share of the smaller is 25 %
  // whichever is chosen first, and the blend stays in the first one chosen.
  for (const Case c : {Case{2, 7}, Case{7, 2}}) {
    gs = GameState{};
    WineLot small = barrel(riesling, 300, kabinett);
    small.ageMonths = 3;
    small.oechsle = 81;
    small.qualityPoints = 5;
    small.priceHome = 8;
    WineLot large = barrel(silvaner, 1200, spaetlese);
    large.ageMonths = 6;
    large.oechsle = 90;
    large.priceHome = 11;
    large.priceExport[usa] = 14;
    gs.cellar[1][2] = small;
    gs.cellar[1][7] = large;
    // Taken before blending, since blendLots writes into this slot. The blend keeps the first
    // lot's variety, class, quality points and prices.
    WineLot expected = gs.cellar[1][c.a];
    ASSERT_EQ(blendRefusal(1, c.a, c.b), BlendRefusal::none);
    blendLots(1, c.a, c.b);
    expected.litres = 1500;
    expected.adulterationDegree = 25;
    // Age and degrees are plain averages of the two lots, not weighted by litres, and are
    // truncated: (3 + 6) / 2 = 4.5 gives 4 and (81 + 90) / 2 = 85.5 gives 85.
    expected.ageMonths = 4;
    expected.oechsle = 85;
    EXPECT_EQ(gs.cellar[1][c.a], expected) << c.a;
    EXPECT_EQ(gs.cellar[1][c.b], WineLot{}) << "emptied, prices included";
  }
}

// The sum 199 + 180 = 379 does not fit in 8 bits, so it has to be formed in a wider type before
// halving to 189.5 and cutting to 189. The degree is 400 / 500 = 80 %.
TEST_F(WineryTest, BlendingHeavyMustsAveragesWide) {
  gs.cellar[1][1] = barrel(burgunder, 500);
  gs.cellar[1][1].oechsle = 199;
  gs.cellar[1][2] = barrel(trollinger, 400);
  gs.cellar[1][2].oechsle = 180;
  blendLots(1, 1, 2);
  EXPECT_EQ(gs.cellar[1][1].oechsle, 189);
  EXPECT_EQ(gs.cellar[1][1].adulterationDegree, 80);
}

// The blend's degree is the smaller lot's share of the larger, rounded to
// the nearest percent, halves up.
TEST_F(WineryTest, BlendShareIsRoundedToTheNearestPercent) {
  // 1 of 8 is 12.5 % and becomes 13, 2 of 3 is 66.7 % and becomes 67, 1 of 3 becomes 33. The
  // smaller lot stands on either side, so the order must not matter.
  const struct {
    int32_t a, b;
    uint8_t degree;
  } cases[] = {{1, 1, 100}, {8, 1, 13}, {3, 2, 67}, {1, 3, 33}};
  for (const auto& c : cases) {
    gs.cellar[1][1] = barrel(riesling, c.a);
    gs.cellar[1][2] = barrel(silvaner, c.b);
    blendLots(1, 1, 2);
    EXPECT_EQ(gs.cellar[1][1].adulterationDegree, c.degree) << c.a << " and " << c.b;
  }
}

// A lot paired with itself reports a missing registration first, as slot 3 shows. Different
// varieties are no obstacle as long as the colours match, as with slots 4 and 1.
TEST_F(WineryTest, BlendRefusalsComeInOrder) {
  gs.cellar[1][1] = barrel(riesling, 500);
  gs.cellar[1][2] = barrel(portugieser, 500);
  gs.cellar[1][3] = barrel(silvaner, 500, unregistered);
  gs.cellar[1][4] = barrel(muellerThurgau, 500);
  EXPECT_EQ(blendRefusal(1, 1, 2), BlendRefusal::mixedColours);
  EXPECT_EQ(blendRefusal(1, 2, 1), BlendRefusal::mixedColours);
  EXPECT_EQ(blendRefusal(1, 1, 3), BlendRefusal::notRegistered);
  EXPECT_EQ(blendRefusal(1, 3, 3), BlendRefusal::notRegistered) << "before the same-lot check";
  EXPECT_EQ(blendRefusal(1, 1, 1), BlendRefusal::sameLot);
  EXPECT_EQ(blendRefusal(1, 4, 1), BlendRefusal::none);
}

// Only a barrel with at least one litre can be picked. With false as the last argument the pick
// fails before adulteration is looked at, so slot 2 answers notPossible instead of adulterated.
TEST_F(WineryTest, PickingABarrelWineForBlending) {
  gs.cellar[1][1] = barrel(riesling, 500);
  gs.cellar[1][2] = barrel(riesling, 500);
  gs.cellar[1][2].adulterationKind = 1;
  gs.cellar[1][3] = barrel(riesling, 500);
  gs.cellar[1][3].storageKind = inBottle;
  gs.cellar[1][4] = barrel(riesling, 0);
  gs.cellar[1][5] = barrel(riesling, 1);
  EXPECT_EQ(barrelPick(1, 1, true), BarrelPick::ok);
  EXPECT_EQ(barrelPick(1, 1, false), BarrelPick::notPossible);
  EXPECT_EQ(barrelPick(1, 2, true), BarrelPick::adulterated);
  EXPECT_EQ(barrelPick(1, 2, false), BarrelPick::notPossible);
  EXPECT_EQ(barrelPick(1, 3, true), BarrelPick::notPossible);
  EXPECT_EQ(barrelPick(1, 4, true), BarrelPick::notPossible);
  EXPECT_EQ(barrelPick(1, 5, true), BarrelPick::ok);
}

}  // namespace
