#include "events/yearly_accounts.h"

#include <algorithm>
#include <cmath>

#include "state/arith.h"
#include "state/game_state.h"
#include "state/random.h"

namespace {

constexpr int32_t seizureTarget = 10000;
constexpr int32_t maxYearPoints = 10;

// Score a title level needs to rise to the next one; level 1 also needs
// cash above 30000 DM.
constexpr int16_t promotionScore[titleLevels] = {50,  100, 150, 250, 350, 450,
                                                 550, 700, 800, 870, 950, 999};

// The 64-bit amount widens the sum, so a huge sale or tax ends at the 32-bit limit instead of
// wrapping round.
void addCash(int p, int64_t amount) { gs.capital[p] = clampTo<int32_t>(gs.capital[p] + amount); }

bool isShort(int p) { return gs.capital[p] < seizureTarget; }

void sellHalfOfTheVines(int p) {
  double money = 0.0;
  for (int v = 1; v <= varietyCount; ++v) {
    // The halves are whole numbers: of 7 vines 3 are paid for and 3 remain. The payment must be
    // added before the count is halved on the next line.
    money += static_cast<double>(gs.vineCount[v][p] / 2) * gs.vinePrice[v][gs.region[p]];
    gs.vineCount[v][p] /= 2;
    gs.grapeKg[v][p] /= 2;  // the grapes bring no money
  }
  addCash(p, static_cast<int64_t>(std::trunc(money)));
  // All harvest helpers leave, although half of the vines stay.
  gs.harvestHelpers[p] = 0;
}

void sellTheRestOfTheVines(int p) {
  int64_t money = 0;
  for (int v = 1; v <= varietyCount; ++v) {
    money += int64_t{gs.vineCount[v][p]} * gs.vinePrice[v][gs.region[p]];
    gs.vineCount[v][p] = 0;
    gs.grapeKg[v][p] = 0;
  }
  addCash(p, money);
  gs.harvestHelpers[p] = 0;
}

// Each remaining bottle counts at the price of ten bottles.
void sellBottles(int p) {
  // The bottle count is not changed here; seizeAssets does that itself, halving it before its
  // first call and clearing it after the second.
  addCash(p, int64_t{gs.bottles[p]} * gs.bottlePricePer10[p]);
  gs.warehouseWorkers[p] = 0;
}

void cancelCredit(int p) {
  gs.creditInterest[p] = 0;
  gs.creditRepayment[p] = 0;
  gs.creditAmount[p] = 0;
  gs.creditMonthsLeft[p] = 0;
}

}  // namespace

YearlyBalance settleYear(int p) {
  YearlyBalance b;
  for (int s = 1; s <= historySlots; ++s) {
    b.income += gs.historyIncome[s][p];
    b.expenses += gs.historyExpenses[s][p];
  }
  b.result = b.income - b.expenses;
  if (b.result > 0) {
    // The rate is 5 to 29 percent. A profit of 100000 at 20 percent leaves 80000 after tax, and a
    // divisor of 15000 turns that into 5 points; the cap of 10 holds however large the profit.
    b.taxRate = Random(25) + 5;
    b.tax = b.result * b.taxRate / 100;
    addCash(p, -b.tax);
    const int32_t divisor = Random(10001) + 10000;
    b.points = static_cast<int32_t>(std::min<int64_t>((b.result - b.tax) / divisor, maxYearPoints));
    gs.score[p] = clampTo<int16_t>(gs.score[p] + b.points);
  } else {
    // A result of exactly 0 lands here as well: it costs no points but still uses one draw. A loss
    // of 45000 with a divisor of 12000 takes 3 points.
    const int32_t divisor = Random(10001) + 10000;
    b.points = static_cast<int32_t>(std::min<int64_t>(-b.result / divisor, maxYearPoints));
    gs.score[p] = clampTo<int16_t>(gs.score[p] - b.points);
  }
  return b;
}

// The instalment decides, not the months left: after the last instalment
// the months are 0 until the next month start clears the repayment, and a
// credit smaller than its term has an instalment of 0.
bool isBankrupt(int p) {
  const int64_t limit = gs.creditLimit[p];
  // With a limit of 50000 the threshold is -50000 while an instalment is set and -100000
  // otherwise. Cash exactly on the threshold is not yet bankrupt.
  const int64_t threshold = gs.creditRepayment[p] != 0 ? -limit : -2 * limit;
  return gs.capital[p] < threshold;
}

bool seizeAssets(int p) {
  // Machines fetch half their buying price, halved before multiplying: at 15001 each one brings
  // 7500.
  addCash(p, int64_t{gs.harvestMachines[p]} * (gs.machineBuyPrice[p] / 2));
  gs.harvestMachines[p] = 0;
  cancelCredit(p);
  // Only lots that fetch a price are sold; a barrel lot frees its space.
  for (int l = 1; l <= lotSlots && isShort(p); ++l) {
    WineLot& lot = gs.cellar[p][l];
    if (lot.priceHome > 0 && lot.litres != 0) {
      addCash(p, int64_t{lot.litres} * lot.priceHome);
      if (lot.storageKind == inBarrel) {
        gs.storageSpace[p] = clampTo<int32_t>(int64_t{gs.storageSpace[p]} + lot.litres);
      }
      lot.litres = 0;
    }
  }
  // From here each step tests the cash again, so a player gives up no further kind of property
  // once the target is met: half the vines, half the bottles, the other vines, the other bottles.
  if (isShort(p)) sellHalfOfTheVines(p);
  if (isShort(p)) {
    gs.bottles[p] /= 2;
    sellBottles(p);
  }
  if (isShort(p)) sellTheRestOfTheVines(p);
  if (isShort(p)) {
    sellBottles(p);
    gs.bottles[p] = 0;
  }
  return isShort(p);
}

// Title level and score stay as they are; the reset covers cash, storage, bottles, vineyard,
// credit, vines and lots. Lots are emptied along with the storage reset so that no old wine is
// left beside the fresh space.
void startAfresh(int p) {
  gs.capital[p] = 40000;
  gs.storageSpace[p] = 3000;
  gs.bottles[p] = 6000;
  gs.vineyardCondition[p] = 100;
  cancelCredit(p);
  for (int v = 1; v <= varietyCount; ++v) {
    gs.vineCount[v][p] = 0;
    gs.grapeKg[v][p] = 0;
  }
  for (int l = 1; l <= lotSlots; ++l) {
    gs.cellar[p][l].litres = 0;
    gs.cellar[p][l].storageKind = 0;
  }
}

bool promotionDue(int p) {
  const int level = gs.titleLevel[p];
  // Keeps the table index below in range, as level 1 reads entry 0.
  if (level < 1 || level > titleLevels) return false;
  // The score has to exceed the entry: at level 2 a score of 100 is not enough, 101 is.
  if (gs.score[p] <= promotionScore[level - 1]) return false;
  return level != 1 || gs.capital[p] > 30000;
}

void promote(int p) {
  // The level rises first, so the points added are those of the new level: from level 1 with 51
  // points to level 2 with 53. There is no upper check here; checkPromotion calls this for levels
  // below the last.
  ++gs.titleLevel[p];
  gs.score[p] = clampTo<int16_t>(gs.score[p] + gs.titleLevel[p]);
}
