#include "stats/statistics.h"

#include <algorithm>

#include "state/arith.h"
#include "state/game_state.h"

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

// The edges from the front face's corners climb about rise x d / depth rows
// over the d pixels between the front face and a seed point: the side face
// holds a point between the two edges from the front's right corners, the top
// face one above the upper edge. A face with a single free row (a bar 2
// pixels high) is a chain of pixels that touch only at their corners, which
// no fill from one point covers whatever the slant; from 3 pixels on, these
// rises fill every face whole, on the scaled Hercules screen too.
int barFaceRise(BarChart chart) {
  switch (chart) {
    case BarChart::costs:
      // 3 rows over the 3 pixels (4 over 4 in Hercules) to the points, so
      // that the side point, 5 rows above the foot, lies inside from 3 % on;
      // the top face stays below the percentage written 22 rows above the bar.
      return 14;
    case BarChart::incomeExpenses:
      // 4 rows over the 5 pixels (6 in Hercules) to the points.
      return 22;
    case BarChart::year:
      // 1 row over the 1 or 2 pixels to the side point, 2 rows above the
      // foot; 3 or more over the 5 or 6 pixels from the left edge to the top
      // point, 2 rows above the front.
      return 6;
    case BarChart::score:
      // 6 rows over the 8 pixels to the point beside the front, 5 rows above
      // its top: that point falls in the side face, the other in the top.
      return 15;
  }
  return 0;
}
