/*
 * Checks the estate's rules directly, without drawing a screen: planting, reading grapes,
 * machines, fertilising and staff. Most tests write the fields of the global gs that a rule reads,
 * call the rule, then compare its result and the fields it books to, for refusals as well as
 * successes. Since the rules change gs, tables whose rows would affect one another call SetUp
 * again for each row and only then set the row's values. Where a test sets neither, the expected
 * figures rest on the fixture's 10 ha and 40000 DM for player 1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "estate/harvest.h"
#include "estate/shed.h"
#include "estate/vineyard.h"
#include "state/game_state.h"
#include "support/estate_fixture.h"
#include "town/job_centre.h"

namespace {

// --- Vineyard --------------------------------------------------------------

TEST_F(EstateTest, PlantingCutsToTheFreeLandButChecksTheCashForTheNumberEntered) {
  // The cash is checked for the number entered, but only the vines planted are charged. In the
  // first row 1000 vines need 5000 DM in hand, yet the 400 that fit cost 2000 and leave 3000.
  // Entering zero costs 0 DM, which a balance of -1 still does not cover.
  struct Case {
    const char* what;
    int32_t capital, entered;
    bool refused;
    int32_t planted, capitalAfter;
  };
  // 10 ha with 600 vines: room for 400 more; a vine costs 5 DM.
  const Case cases[] = {
      {"cash for the 1000 entered", 5000, 1000, false, 400, 3000},
      {"cash for 500 only", 2500, 1000, true, 0, 2500},
      {"zero entered", 2500, 0, false, 0, 2500},
      {"zero entered with negative cash", -1, 0, true, 0, -1},
      {"within the land", 5000, 100, false, 100, 4500},
  };
  for (const Case& c : cases) {
    SetUp();
    gs.vineCount[silvaner][1] = 600;
    gs.vinePrice[riesling][rheinpfalz] = 5;
    gs.capital[1] = c.capital;
    const VinePurchase result = buyVines(1, riesling, c.entered);
    EXPECT_EQ(result.tooLittleMoney, c.refused) << c.what;
    EXPECT_EQ(result.planted, c.planted) << c.what;
    EXPECT_EQ(gs.vineCount[riesling][1], c.planted) << c.what;
    EXPECT_EQ(gs.capital[1], c.capitalAfter) << c.what;
    EXPECT_EQ(gs.costInvestment[1], c.capital - c.capitalAfter) << c.what;
  }
}

TEST_F(EstateTest, LandIsFullAtOneHundredVinesAHectare) {
  gs.vineCount[riesling][1] = 999;
  EXPECT_FALSE(allPlanted(1));
  // The limit applies to the sum over the varieties: 999 and 1 fill the 1000 places on 10 ha.
  gs.vineCount[trollinger][1] = 1;
  EXPECT_TRUE(allPlanted(1));
}

// --- Harvest ----------------------------------------------------------------

TEST_F(EstateTest, TheKindOfReadingDecidesTheAmount) {
  // The overripe percentage is taken from the ripe amount, not from the whole crop: 10000 * 60 /
  // 100 = 6000, of which 25 % are 1500 overripe, leaving 4500 for a reading of ripe grapes only.
  EXPECT_EQ(kilogramsRead(10000, 60, 25, harvestRipe), 4500);
  EXPECT_EQ(kilogramsRead(10000, 60, 25, harvestOverripe), 1500);
  EXPECT_EQ(kilogramsRead(10000, 60, 25, harvestBoth), 6000);
  // Each step truncates: 999 * 33 / 100 = 329, then 329 * 33 / 100 = 108.
  EXPECT_EQ(kilogramsRead(999, 33, 33, harvestRipe), 329 - 108);
  EXPECT_EQ(kilogramsRead(999, 33, 33, harvestOverripe), 108);
  // A crop near the top of its width does not overflow the product.
  EXPECT_EQ(kilogramsRead(2000000000, 100, 0, harvestBoth), 2000000000);
}

TEST_F(EstateTest, ReadingWearsTheMachinesOnePointPerFullThousandKilograms) {
  struct Case {
    const char* what;
    int32_t kg;
    int16_t machines;
    uint8_t condition, conditionAfter;
  };
  // Wear does not depend on the size of the fleet: 2500 kg take 2 points from the shared condition
  // of two machines. For 4500 kg it would be 4 points, so a condition of 3 stops at 0 instead of
  // wrapping round in its unsigned byte.
  const Case cases[] = {
      {"999 kg", 999, 2, 80, 80},
      {"2500 kg", 2500, 2, 80, 78},
      {"machines at 3 % reading 4500 kg", 4500, 1, 3, 0},
      {"no machines", 4500, 0, 55, 55},
  };
  for (const Case& c : cases) {
    SetUp();
    gs.month = 9;
    gs.grapeKg[riesling][1] = c.kg;
    // With everything ripe and nothing overripe the whole crop is read, so the row's kg is also
    // the amount that causes the wear.
    gs.ripePct[riesling][1] = 100;
    gs.overripePct[riesling][1] = 0;
    gs.harvestMachines[1] = c.machines;
    gs.machineCondition[1] = c.condition;
    ASSERT_TRUE(grapesReadable(1, riesling)) << c.what;
    EXPECT_EQ(readVariety(1, riesling, harvestRipe), c.kg) << c.what;
    EXPECT_EQ(gs.machineCondition[1], c.conditionAfter) << c.what;
  }
}

// Reading overwrites the crop with the amount read, so the other 8500 kg are gone. The ripeness
// shares drop to zero, while Oechsle and noble rot stay with the grapes.
TEST_F(EstateTest, AReadVarietyWaitsAtThePressAndCannotBeReadAgain) {
  gs.month = 9;
  gs.vineCount[burgunder][1] = 1000;
  gs.grapeKg[burgunder][1] = 10000;
  gs.ripePct[burgunder][1] = 60;
  gs.overripePct[burgunder][1] = 25;
  gs.grapeOechsle[burgunder][1] = 84;
  gs.grapeNobleRot[burgunder][1] = 1;
  EXPECT_EQ(readVariety(1, burgunder, harvestOverripe), 1500);
  EXPECT_EQ(gs.grapeKg[burgunder][1], 1500);
  EXPECT_EQ(gs.grapesReady[burgunder][1], 1);
  EXPECT_EQ(gs.grapeHarvestKind[burgunder][1], harvestOverripe);
  EXPECT_EQ(gs.ripePct[burgunder][1], 0);
  EXPECT_EQ(gs.overripePct[burgunder][1], 0);
  EXPECT_EQ(gs.grapeOechsle[burgunder][1], 84);
  EXPECT_EQ(gs.grapeNobleRot[burgunder][1], 1);
  EXPECT_FALSE(grapesReadable(1, burgunder));
}

TEST_F(EstateTest, GrapesCanBeReadOnlyFromAugustWhileTheyHang) {
  gs.grapeKg[riesling][1] = 500;
  gs.month = 7;
  EXPECT_FALSE(grapesReadable(1, riesling));
  gs.month = 8;
  EXPECT_TRUE(grapesReadable(1, riesling));
  gs.grapeKg[riesling][1] = 0;
  EXPECT_FALSE(grapesReadable(1, riesling));
}

// --- Shed -------------------------------------------------------------------

TEST_F(EstateTest, MachinesAreLimitedToOneForEveryFiveHectares) {
  struct Case {
    int16_t land, owned;
    int32_t n;
    bool bought;
  };
  // The limit is land / 5 rounded down: 12 ha allow 2 machines and 15 ha allow 3. A fleet already
  // at its limit is refused even for a purchase of zero, as the rows with n = 0 show.
  const Case cases[] = {
      {10, 0, 2, true},  {10, 0, 3, false}, {10, 2, 0, false}, {10, 1, 1, true},
      {12, 2, 1, false}, {15, 2, 1, true},  {15, 3, 0, false}, {4, 0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gs.landOwned[1] = c.land;
    gs.harvestMachines[1] = c.owned;
    gs.machineBuyPrice[1] = 1000;
    EXPECT_EQ(buyMachines(1, c.n), c.bought) << c.land << " ha, " << c.owned << " + " << c.n;
    EXPECT_EQ(gs.harvestMachines[1], c.bought ? c.owned + c.n : c.owned);
  }
}

TEST_F(EstateTest, BuyingMachinesAveragesTheConditionAndBooksAnInvestment) {
  struct Case {
    int16_t owned;
    uint8_t condition;
    int32_t n;
    uint8_t after;
  };
  // The two old machines enter the average as one share beside n - 1 new ones, divided by the n
  // bought: three added at 50 give (50 + 100 + 100) / 3 = 83, and two added at 51 give 151 / 2 =
  // 75, truncated. Without old machines the result is 100.
  const Case cases[] = {{0, 0, 1, 100}, {0, 0, 2, 100}, {2, 50, 1, 50},
                        {2, 50, 2, 75}, {2, 51, 2, 75}, {2, 50, 3, 83}};
  for (const Case& c : cases) {
    SetUp();
    gs.landOwned[1] = 30;
    gs.harvestMachines[1] = c.owned;
    gs.machineCondition[1] = c.condition;
    gs.machineBuyPrice[1] = 7000;
    ASSERT_TRUE(buyMachines(1, c.n));
    EXPECT_EQ(gs.machineCondition[1], c.after) << c.owned << " at " << int{c.condition};
    EXPECT_EQ(gs.capital[1], 40000 - 7000 * c.n);
    EXPECT_EQ(gs.costInvestment[1], 7000 * c.n);
  }
  SetUp();
  // Two machines fit on 10 ha, so only the price of 40002 DM against 40000 can cause the refusal.
  gs.machineBuyPrice[1] = 20001;
  EXPECT_FALSE(buyMachines(1, 2)) << "two machines cost more than the cash";
  EXPECT_EQ(gs.capital[1], 40000);
}

TEST_F(EstateTest, SellingMachinesIsOtherIncomeAndTheLastOneLeavesNoCondition) {
  gs.harvestMachines[1] = 2;
  gs.machineCondition[1] = 70;
  gs.machineSellPrice[1] = 3000;
  EXPECT_FALSE(sellMachines(1, 3));
  EXPECT_EQ(gs.harvestMachines[1], 2);
  EXPECT_TRUE(sellMachines(1, 1));
  EXPECT_EQ(gs.machineCondition[1], 70);
  EXPECT_TRUE(sellMachines(1, 1));
  EXPECT_EQ(gs.harvestMachines[1], 0);
  EXPECT_EQ(gs.machineCondition[1], 0);
  EXPECT_EQ(gs.capital[1], 46000);
  EXPECT_EQ(gs.incomeOtherThisMonth[1], 6000);
}

TEST_F(EstateTest, MaintenanceChecksThePointsEnteredAndChargesThePointsUsed) {
  gs.harvestMachines[1] = 3;
  gs.maintenancePricePerPct[1] = 5;
  gs.machineCondition[1] = 80;
  EXPECT_EQ(fleetPricePerPoint(1), 15);
  // The 50 points entered cost 50 * 15 = 750 DM, one more than the cash. With 750 the call
  // succeeds, but only the 20 points from 80 to 100 are charged: 300 DM, leaving 450.
  gs.capital[1] = 749;
  EXPECT_FALSE(maintainMachines(1, 50)) << "750 DM checked against the cash";
  EXPECT_EQ(gs.machineCondition[1], 80);
  gs.capital[1] = 750;
  EXPECT_TRUE(maintainMachines(1, 50));
  EXPECT_EQ(gs.capital[1], 450);
  EXPECT_EQ(gs.costMaintenance[1], 300);
  EXPECT_EQ(gs.machineCondition[1], 100);
  gs.harvestMachines[1] = 0;
  EXPECT_FALSE(maintainMachines(1, 0)) << "no machines";
}

TEST_F(EstateTest, FertilisingCountsTurnsNotFertilisings) {
  gs.fertiliserPricePerPct[1] = 10;
  gs.vineyardCondition[1] = 90;
  EXPECT_TRUE(fertilise(1, 30));
  EXPECT_EQ(gs.vineyardCondition[1], 100);
  EXPECT_EQ(gs.capital[1], 39900) << "10 points charged of the 30 entered";
  EXPECT_EQ(gs.costMaintenance[1], 100);
  EXPECT_EQ(gs.fertiliseCount[1], 1);
  gs.vineyardCondition[1] = 60;
  EXPECT_TRUE(fertilise(1, 5));
  EXPECT_EQ(gs.vineyardCondition[1], 65);
  EXPECT_EQ(gs.fertiliseCount[1], 1) << "the same turn";

  // The turn that makes it three: a second fertilising does nothing.
  gs.fertiliseCount[1] = 2;
  // Clearing the flag stands in for a new turn. The next call raises the count to 3, and after
  // that a call still returns true but leaves the condition alone.
  gs.fertilisedThisTurn = 0;
  EXPECT_TRUE(fertilise(1, 5));
  EXPECT_EQ(gs.fertiliseCount[1], 3);
  EXPECT_EQ(gs.vineyardCondition[1], 70);
  EXPECT_TRUE(fertilise(1, 5));
  EXPECT_EQ(gs.vineyardCondition[1], 70);

  // The count has to go back below three first, or the call would return true before the missing
  // cash mattered: 5 points cost 50 DM against 49.
  gs.fertiliseCount[1] = 0;
  gs.capital[1] = 49;
  EXPECT_FALSE(fertilise(1, 5)) << "Kein Geld !!";
  EXPECT_EQ(gs.vineyardCondition[1], 70);
}

// --- Job centre -------------------------------------------------------------

TEST_F(EstateTest, HiringIsCappedAtOneHundredAndDismissingTooManyChangesNothing) {
  // Both functions change the number passed in, and each starts from the row's staff. Hiring fills
  // up to the cap, so 98 + 5 gives 100, whereas dismissing 4 of 3 is refused as a whole and not
  // cut to 3.
  const struct {
    int16_t staff;
    int32_t n;
    int16_t hired, dismissed;
  } cases[] = {
      {98, 5, 100, 93},
      {100, 7, 100, 93},
      {3, 0, 3, 3},
      {3, 4, 7, 3},
      {3, 3, 6, 0},
      {0, 999, 100, 0},
      // A loaded game may hold more than the cap: hiring never lowers it.
      {120, 5, 120, 115},
  };  // the cap: hiring never lowers it
  for (const auto& c : cases) {
    int16_t staff = c.staff;
    hireStaff(staff, c.n);
    EXPECT_EQ(staff, c.hired) << c.staff << " + " << c.n;
    staff = c.staff;
    dismissStaff(staff, c.n);
    EXPECT_EQ(staff, c.dismissed) << c.staff << " - " << c.n;
  }
}

TEST_F(EstateTest, StorageTotalCountsBarrelWineButNotBottles) {
  gs.storageSpace[1] = 1500;
  gs.cellar[1][1].litres = 800;
  gs.cellar[1][1].storageKind = inBarrel;
  gs.cellar[1][4].litres = 300;
  gs.cellar[1][4].storageKind = inBottle;
  gs.cellar[2][2].litres = 999;  // another player's barrel
  gs.cellar[2][2].storageKind = inBarrel;
  EXPECT_EQ(totalStorage(1), 2300);
}

// The staff the house asks for can always be hired at the job centre.
TEST_F(EstateTest, StaffCheckAsksForNoMoreThanOneHundredOfAKind) {
  // The shortfall is the demand, capped at 100, less the staff employed: 1 worker leaves 99
  // missing and 99 helpers leave 1. Even 19999 vines reach the cap for helpers.
  const struct {
    int32_t storage, bottles, vines;
    int16_t workers, helpers;
    int32_t missingWorkers, missingHelpers;
  } cases[] = {
      {600000, 3000, 0, 1, 0, 99, 0},
      {600000, 3000, 0, 100, 0, 0, 0},
      {1500, 1600000, 0, 100, 0, 0, 0},
      {1500, 3000, 30000, 1, 100, 0, 0},
      {1500, 3000, 30000, 1, 99, 0, 1},
      {1500, 3000, 19999, 1, 0, 0, 100},
      // Storage and bottles at the 32-bit limit: the remainders are taken at
      // full width.
      {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0, 1, 0, 99, 0},
  };
  // No SetUp is needed here, because every row overwrites all five fields that the rows vary.
  for (const auto& c : cases) {
    gs.storageSpace[1] = c.storage;
    gs.bottles[1] = c.bottles;
    gs.vineCount[riesling][1] = c.vines;
    gs.warehouseWorkers[1] = c.workers;
    gs.harvestHelpers[1] = c.helpers;
    const MissingStaff missing = missingStaff(1);
    EXPECT_EQ(missing.warehouseWorkers, c.missingWorkers) << c.storage << " " << c.bottles;
    EXPECT_EQ(missing.harvestHelpers, c.missingHelpers) << c.vines;
  }
  // Vines of all six varieties that add up beyond the 32-bit range.
  gs.storageSpace[1] = 1500;
  gs.bottles[1] = 3000;
  gs.harvestHelpers[1] = 0;
  // Six billion vines exceed the 32-bit maximum of 2147483647, so the sum needs a wider type to
  // reach the cap of 100.
  for (int v = 1; v <= varietyCount; ++v) gs.vineCount[v][1] = 1000000000;
  EXPECT_EQ(missingStaff(1).harvestHelpers, 100);
}

}  // namespace
