/*
 * Turns the money history and the scores into the figures that the statistics screens draw,
 * without any drawing of its own.
 */
#include "stats/statistics.h"

#include <algorithm>

#include "core/arith.h"
#include "core/game_state.h"

namespace {
bool slotIsEmpty(int s, int p) {
  return gs.historyExpenses[s][p] == 0 && gs.historyIncome[s][p] == 0;
}
}  // namespace

int16_t latestHistorySlot(int p) {
  // With slots 1 to 9 empty the search stops at 9 and the result is 10; with all empty it stays at
  // 12.
  int s = 1;
  for (int candidate = historySlots; candidate >= 2; --candidate) {
    if (slotIsEmpty(candidate, p)) {
      s = candidate;
      break;
    }
  }
  if (s < historySlots && slotIsEmpty(s, p)) ++s;
  return static_cast<int16_t>(s);
}

std::array<int64_t, costCategories> monthCosts(int p) {
  return {gs.costMaintenance[p], gs.costWages[p],       gs.costTradePartners[p],
          gs.creditRepayment[p], gs.costAdvertising[p], gs.costExportDuty[p],
          gs.costInvestment[p],  gs.costFees[p]};
}

int32_t countedUpShare(int64_t part, int64_t total, double bump) {
  // 1 of 3 is 33.3, with the bump 33.8, rounded 34; an exact 30 stays 30.
  if (total <= 0) return 0;
  // 64 bits: a rich month times 100 leaves the 32-bit range.
  return nearest(static_cast<double>(part * 100) / static_cast<double>(total) + bump);
}

int chartBarHeight(int32_t amount) { return std::clamp(amount / 500, 0, 160); }

// In month 3, slot 3 is month 1 and slot 4 wraps to 12.
int chartLabelMonth(int s, int month) { return s <= month ? month + 1 - s : month + 13 - s; }

void raiseLowScores() {
  for (int p = 1; p <= playerSlots; ++p) {
    if (gs.score[p] <= 10) gs.score[p] = 10;
  }
}
