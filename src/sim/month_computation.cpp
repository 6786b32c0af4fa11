/*
 * Computes one month of the game on the shared state gs: weather, prices, accounts, grapes, vines
 * and crop. computeMonth runs the steps in an order they depend on, because they pass results on
 * through gs. The monthly books are cleared before the accounts fill them, and the weather is
 * rolled before ripening, winter loss and wear read it. Grapes follow the calendar: cleared in
 * January, set up in June, ripened from July and lost in November or December when the weather
 * code is too low. Player, region and variety indices start at 1, and Random(n) gives 0 to n - 1.
 */
#include "sim/month_computation.h"

#include <algorithm>
#include <cstdint>

#include "cellar/cellar_book.h"
#include "sim/monthly_prices.h"
#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

// Weather is kept per region, so players in the same region share one code.
int ownWeather(int p) { return gs.weather[gs.region[p]]; }

// The rate is a yearly percentage, so dividing by 1200 gives one month's share: 12000 at 5 percent
// earns 50. The product is formed in 64 bits because capital times rate can exceed 32.
void creditInterestOnBalance(int p) {
  const bool firstMonthOfGame = gs.year == 1975 && gs.month == 1;
  if (gs.capital[p] >= 0 && !firstMonthOfGame)
    addClamped(gs.capital[p], int64_t{gs.capital[p]} * gs.creditInterestRate[p] / 1200);
}

void payWages(int p) {
  const int64_t helpers = int64_t{gs.harvestHelpers[p]} * gs.harvestHelperWage[p];
  const int64_t workers = int64_t{gs.warehouseWorkers[p]} * gs.warehouseWorkerWage[p];
  addClamped(gs.capital[p], -helpers);
  addClamped(gs.capital[p], -workers);
  gs.costWages[p] = clampTo<int32_t>(helpers + workers);
}

// The balance is negative here and so is the product, so adding it deepens the debt: -6000 at 10
// percent becomes -6050.
void chargeDebitInterest(int p) {
  if (gs.capital[p] < 0)
    addClamped(gs.capital[p], int64_t{gs.capital[p]} * gs.debitInterestRate[p] / 1200);
}

// From 1977 the limit is redrawn monthly as 10000 to 20000 times the title level, so level 3 gives
// 30000 to 60000.
void drawCreditLimit(int p) {
  if (gs.year < 1977)
    gs.creditLimit[p] = 10000;
  else
    gs.creditLimit[p] = (10000 + Random(10001)) * gs.titleLevel[p];
}

void chargeContract(int p, uint8_t flag, int16_t cost) {
  if (flag != 1) return;
  addClamped(gs.capital[p], -int64_t{cost});
  addClamped(gs.costTradePartners[p], cost);
}

void chargeCredit(int p) {
  // The last instalment brings the count from 1 to 0; the remains of the credit are cleared by the
  // other branch a month later.
  if (gs.creditMonthsLeft[p] > 0) {
    --gs.creditMonthsLeft[p];
    // The interest field is 16 bits wide; a credit large enough to exceed it
    // is charged the largest interest the field can hold.
    const int64_t interest = int64_t{gs.creditAmount[p]} * gs.debitInterestRate[p] / 1200;
    // Interest is taken on the debt before this month's repayment: 24000 at 10 percent costs 200.
    // The capital is charged from this stored field, so both show the same amount.
    gs.creditInterest[p] = clampTo<int16_t>(interest);
    addClamped(gs.creditAmount[p], -int64_t{gs.creditRepayment[p]});
    addClamped(gs.capital[p], -int64_t{gs.creditInterest[p]});
    addClamped(gs.capital[p], -int64_t{gs.creditRepayment[p]});
  } else {
    // Clearing drops what the whole-number instalments left over.
    gs.creditMonthsLeft[p] = 0;
    gs.creditInterest[p] = 0;
    gs.creditAmount[p] = 0;
    gs.creditRepayment[p] = 0;
  }
}

// Grapes that were read but still have kilograms left when the next month is computed are lost.
// grapesReady stays 1, so ripening and noble rot go on skipping that variety.
void spoilGrapesAtPress() {
  for (int p = 1; p <= playerSlots; ++p)
    for (int v = 1; v <= varietyCount; ++v) {
      if (gs.grapesReady[v][p] != 1 || gs.grapeKg[v][p] == 0) continue;
      gs.grapeKg[v][p] = 0;
      gs.ripePct[v][p] = 0;
      gs.overripePct[v][p] = 0;
      gs.grapeOechsle[v][p] = 0;
      gs.mustAdulterationKind[v][p] = 0;
      gs.mustAdulterationDegree[v][p] = 0;
    }
}

void startGrapeYear() {
  for (int v = 1; v <= varietyCount; ++v)
    for (int p = 1; p <= playerSlots; ++p) {
      gs.fertiliseCount[p] = 0;
      gs.mustAdulterationKind[v][p] = 0;
      gs.mustAdulterationDegree[v][p] = 0;
      gs.grapeHarvestKind[v][p] = 0;
      gs.grapesReady[v][p] = 0;
      gs.grapeNobleRot[v][p] = 0;
      gs.grapeKg[v][p] = 0;
      gs.ripePct[v][p] = 0;
      gs.overripePct[v][p] = 0;
      gs.grapeOechsle[v][p] = 0;
    }
}

void setStartingOechsle() {
  // June codes run from 1 to 8, so the start lies between 23 (code 8) and 37 (code 1); lower codes
  // give better must.
  for (int p = 1; p <= playerSlots; ++p)
    for (int v = 1; v <= varietyCount; ++v)
      gs.grapeOechsle[v][p] = static_cast<uint8_t>(31 - ownWeather(p) + Random(8));
}

void strikeNobleRot(int p) {
  for (int v = 1; v <= varietyCount; ++v) {
    if (gs.grapesReady[v][p] != 0 || gs.grapeKg[v][p] == 0) continue;
    // One chance in six per month and variety. A later strike raises the value again, by a tenth
    // in whole numbers: 85 becomes 93.
    if (Random(6) == 2) {
      gs.grapeNobleRot[v][p] = 1;
      const int raised = gs.grapeOechsle[v][p] + gs.grapeOechsle[v][p] * 10 / 100;
      gs.grapeOechsle[v][p] = static_cast<uint8_t>(std::min(raised, 255));
    }
  }
}

// Unread grapes survive November only in night frost and December only in
// cold night frost.
bool grapesLostToWinter(int p) {
  const int w = ownWeather(p);
  // November codes are 6 to 13, so 11 to 13 save the grapes; December codes are 12 to 19, so only
  // 18 and 19 do.
  return (gs.month == 11 && w < 11) || (gs.month == 12 && w < 18);
}

void loseYearsGrapes(int p) {
  for (int v = 1; v <= varietyCount; ++v) {
    gs.grapesReady[v][p] = 0;
    gs.grapeKg[v][p] = 0;
    gs.ripePct[v][p] = 0;
    gs.overripePct[v][p] = 0;
    gs.grapeOechsle[v][p] = 0;
    gs.grapeNobleRot[v][p] = 0;
  }
}

// One ripening row: the ranges of the three changes, made in this order.
struct RipeningRow {
  int oechsleBase, oechsleRange;
  int ripeBase, ripeRange;  // a negative base lowers by |base| + Random(range)
  int overripeBase, overripeRange;
};

constexpr RipeningRow ripeningRows[8] = {
    {10, 21, 15, 15, 9, 15},    // A: codes 1..2
    {10, 11, 15, 10, 5, 10},    // B: 3..5
    {15, 7, 10, 10, 6, 15},     // C: 6..8
    {10, 11, 10, 5, 6, 15},     // D: 9..10
    {2, 11, 15, 10, 8, 15},     // E: 11..13
    {8, 8, 5, 10, 3, 10},       // F: 14..15
    {2, 6, -1, 8, 1, 15},       // G: 16..18
    {20, 11, -3, 10, -10, 10},  // H: 19..20
};

// Finds the first row whose last code is not below w: code 7 passes 2 and 5 and stops at 8, row C.
// Codes above 18 run out of limits and take row H.
const RipeningRow& ripeningRowFor(int w) {
  constexpr int lastCodeOfRow[7] = {2, 5, 8, 10, 13, 15, 18};
  int row = 0;
  while (row < 7 && w > lastCodeOfRow[row]) ++row;
  return ripeningRows[row];
}

// base + Random(range), or for a negative base a decrease by -base + Random(range).
int ripeningChange(int base, int range) {
  return base >= 0 ? base + Random(range) : -(-base + Random(range));
}

// The changed value; a decrease stops at 0.
int changedPercent(int value, int change) { return std::max(value + change, 0); }

// Yield classes per vine: A 6..13 kg, B 10..19 kg, C 15..26 kg.
enum YieldClass { yieldA, yieldB, yieldC };
constexpr YieldClass yieldClass[regionCount][varietyCount] = {
    {yieldA, yieldC, yieldB, yieldA, yieldB, yieldC},  // Rheinpfalz
    {yieldA, yieldC, yieldC, yieldB, yieldA, yieldA},  // Rheinhessen
    {yieldC, yieldA, yieldA, yieldB, yieldB, yieldC},  // Württemberg
    {yieldA, yieldA, yieldA, yieldC, yieldC, yieldC},  // Franken
};

int drawYieldPerVine(YieldClass k) {
  switch (k) {
    case yieldA:
      return 6 + Random(8);
    case yieldB:
      return 10 + Random(10);
    case yieldC:
      break;
  }
  return 15 + Random(12);
}

void setCropFromVines(int p) {
  for (int v = 1; v <= varietyCount; ++v) {
    // The table counts from 0 while regions and varieties count from 1, hence both subtractions.
    const int perVine = drawYieldPerVine(yieldClass[gs.region[p] - 1][v - 1]);
    gs.grapeKg[v][p] = clampTo<int32_t>(int64_t{gs.vineCount[v][p]} * perVine);
  }
  for (int v = 1; v <= varietyCount; ++v) {
    // With June codes of 1 to 8 this starts the ripe share at 13 to 20 percent, the base that
    // ripenGrapes builds on from July.
    gs.ripePct[v][p] = static_cast<uint8_t>(20 - Random(ownWeather(p)));
    gs.overripePct[v][p] = 0;
  }
}

// The machines add to the crop only with at least one fully working machine
// per 5 ha; the whole-number divisions swallow anything less.
void addMachineBonus(int p, int v) {
  // With 20 ha the area is 4, so 8 machines in condition 95 (counted as 100) give 8 / 4 = 2, times
  // a factor of 15 to 22: a bonus of 30 to 44 percent. Three machines give 0.
  const int area = gs.landOwned[p] / 5;
  const int condition = gs.machineCondition[p] > 90 ? 100 : gs.machineCondition[p];
  const int factor = 15 + Random(8);
  // Less than 5 ha would divide by zero; such an estate gets no bonus.
  const int bonus = area > 0 ? (gs.harvestMachines[p] * condition / 100) / area * factor : 0;
  gs.machineExtraKg[v][p] = clampTo<int32_t>(int64_t{gs.grapeKg[v][p]} * bonus / 100);
  addClamped(gs.grapeKg[v][p], gs.machineExtraKg[v][p]);
}

}  // namespace

// Must run before settleAccounts, which adds contract costs to costTradePartners and would
// otherwise carry on last month's sum.
void startMonth() {
  gs.advertisingRaiseThisTurn = 0;
  for (int p = 1; p <= playerSlots; ++p) {
    if (gs.harvestMachines[p] == 0) gs.machineCondition[p] = 0;
    gs.costWages[p] = 0;
    gs.incomeThisMonth[p] = 0;
    gs.incomeOtherThisMonth[p] = 0;
    gs.costTradePartners[p] = 0;
    gs.costMaintenance[p] = 0;
    gs.costAdvertising[p] = 0;
    gs.costExportDuty[p] = 0;
    gs.costInvestment[p] = 0;
    gs.costFees[p] = 0;
    for (int k = 1; k <= advertisingMedia; ++k) gs.advertBooked[k][p] = 0;
    gs.poisonOrdered[p] = 0;
    gs.devastationOrdered[p] = 0;
    gs.forgeryOrdered[p] = 0;
  }
  ageCellar();
}

void rollWeather() {
  for (int r = 1; r <= regionCount; ++r) {
    int w;
    switch (gs.month) {
      case 12:
      case 1:
      case 2:
        w = 12 + Random(8);
        break;
      case 3:
      case 4:
      case 5:
        w = 4 + Random(10);
        break;
      case 10:
      case 11:
        w = 6 + Random(8);
        break;
      default:  // June to September
        w = 1 + Random(8);
        break;
    }
    gs.weather[r] = static_cast<uint8_t>(w);
  }
}

void rollRetailOpen() {
  for (int r = 1; r <= regionCount; ++r) gs.retailOpen[r] = Random(2) == 1 ? 1 : 0;
}

void settleAccounts() {
  for (int p = 1; p <= playerSlots; ++p) {
    // Credit interest comes before wages and debit interest after them, so an overdraft caused by
    // wages costs interest at once. One caused by contracts or credit instalments is not charged
    // until the next month.
    creditInterestOnBalance(p);
    payWages(p);
    chargeDebitInterest(p);
    drawCreditLimit(p);
    chargeContract(p, gs.tradesWithEngland[p], gs.costEngland[p]);
    chargeContract(p, gs.tradesWithCanada[p], gs.costCanada[p]);
    chargeContract(p, gs.tradesWithUsa[p], gs.costUsa[p]);
    chargeCredit(p);
  }
}

void ripenGrapes() {
  for (int p = 1; p <= playerSlots; ++p) {
    const RipeningRow& row = ripeningRowFor(ownWeather(p));
    for (int v = 1; v <= varietyCount; ++v) {
      int oechsle = gs.grapeOechsle[v][p];
      int ripe = gs.ripePct[v][p];
      int overripe = gs.overripePct[v][p];
      // Read grapes no longer ripen and draw no random numbers.
      if (gs.grapesReady[v][p] == 0) {
        oechsle = changedPercent(oechsle, ripeningChange(row.oechsleBase, row.oechsleRange));
        ripe = changedPercent(ripe, ripeningChange(row.ripeBase, row.ripeRange));
        overripe = changedPercent(overripe, ripeningChange(row.overripeBase, row.overripeRange));
      }
      // Read or not, the values are held to their ranges.
      gs.grapeOechsle[v][p] = static_cast<uint8_t>(std::min(oechsle, 199));
      gs.ripePct[v][p] = static_cast<uint8_t>(std::min(ripe, 100));
      gs.overripePct[v][p] = static_cast<uint8_t>(std::min(overripe, 100));
    }
  }
}

void updateGrapes() {
  // Comes before the January reset and ripening, so leftover read grapes are gone before either
  // looks at them.
  spoilGrapesAtPress();
  if (gs.month == 1) startGrapeYear();
  if (gs.month == 6) setStartingOechsle();
  if (gs.month > 6) ripenGrapes();
  for (int p = 1; p <= playerSlots; ++p) {
    // Noble rot follows the month's ripening and raises the new value; anything above 199 is cut
    // back by the next ripening.
    if (gs.month > 6 && gs.month < 12) strikeNobleRot(p);
    if (grapesLostToWinter(p)) loseYearsGrapes(p);
  }
}

// Condition 90 or better loses nothing, and below 85 the loss is always worked out. Condition 80
// gives 20 * (20 to 50) / 100, or 4 to 10 percent, one draw for all varieties of the player.
void loseVines() {
  for (int p = 1; p <= playerSlots; ++p) {
    const int threshold = 85 + Random(6);
    if (gs.vineyardCondition[p] >= threshold) continue;
    const int lossPct = (100 - gs.vineyardCondition[p]) * (20 + Random(31)) / 100;
    for (int v = 1; v <= varietyCount; ++v) {
      if (gs.vineCount[v][p] == 0) continue;
      int32_t& vines = gs.vineCount[v][p];
      vines = static_cast<int32_t>(vines - int64_t{vines} * lossPct / 100);
      if (vines < 1) vines = 0;
      int32_t& kg = gs.grapeKg[v][p];
      // Unread grapes shrink with their vines. In June no cut is needed, since setCrop runs
      // afterwards and counts the remaining vines.
      if (gs.month > 6 && kg != 0 && gs.grapesReady[v][p] == 0)
        kg = static_cast<int32_t>(kg - int64_t{kg} * lossPct / 100);
    }
  }
}

// Code 4 costs 0 to 3 points, code 8 costs 5 to 7 and code 18 costs 7 to 9. Each branch passes
// Random at least 1, given codes from 1 up.
void wearVineyard() {
  if (gs.month <= 3) return;
  for (int p = 1; p <= playerSlots; ++p) {
    const int w = ownWeather(p);
    int damage;
    if (w <= 5)
      damage = Random(w);
    else if (w <= 10)
      damage = 5 + Random(w - 5);
    else if (w <= 15)
      damage = 6 + Random(w - 10);
    else
      damage = 7 + Random(w - 15);
    // Limits the damage to what is left, as the unsigned 8-bit condition would wrap round below 0.
    damage = std::min(damage, static_cast<int>(gs.vineyardCondition[p]));
    gs.vineyardCondition[p] = static_cast<uint8_t>(gs.vineyardCondition[p] - damage);
  }
}

void setCrop() {
  if (gs.month != 6) return;
  // The bonus is a share of grapeKg, so the crop has to be set first.
  for (int p = 1; p <= playerSlots; ++p) setCropFromVines(p);
  for (int p = 1; p <= playerSlots; ++p)
    for (int v = 1; v <= varietyCount; ++v) addMachineBonus(p, v);
}

void computeMonth() {
  startMonth();
  rollWeather();
  rollRetailOpen();
  updateMonthlyPrices();
  settleAccounts();
  updateGrapes();
  // Losses use the condition left by earlier months; this month's wear comes after and counts from
  // the next computation.
  loseVines();
  wearVineyard();
  setCrop();
}
