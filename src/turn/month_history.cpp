#include "turn/month_history.h"

#include "state/arith.h"
#include "state/game_state.h"

void recordMonthHistory() {
  const int p = gs.currentPlayer;
  // Summed at full width: every accumulator may stand at the 32-bit limit.
  const int32_t expenses =
      clampTo<int32_t>(int64_t{gs.costMaintenance[p]} + gs.costAdvertising[p] +
                       gs.costExportDuty[p] + gs.costInvestment[p] + gs.costFees[p] +
                       gs.costWages[p] + gs.costTradePartners[p] + gs.creditRepayment[p]);
  const int32_t income =
      clampTo<int32_t>(int64_t{gs.incomeThisMonth[p]} + gs.incomeOtherThisMonth[p]);

  // The free slot is the highest one, down to 2, whose totals are both 0. A
  // month with two zero totals therefore leaves its slot to be overwritten by
  // the next month instead of moving the history on.
  int s = 1;
  for (int candidate = historySlots; candidate >= 2; --candidate) {
    if (gs.historyExpenses[candidate][p] == 0 && gs.historyIncome[candidate][p] == 0) {
      s = candidate;
      break;
    }
  }
  if (s == 1 && gs.historyExpenses[1][p] != 0) {
    for (int slot = historySlots; slot >= 2; --slot) {
      gs.historyExpenses[slot][p] = gs.historyExpenses[slot - 1][p];
      gs.historyIncome[slot][p] = gs.historyIncome[slot - 1][p];
    }
    s = 1;
  }
  gs.historyExpenses[s][p] = expenses;
  gs.historyIncome[s][p] = income;
}
