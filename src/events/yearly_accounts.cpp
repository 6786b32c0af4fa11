// Placeholders apart from the bankruptcy test, which the month loop needs.
#include "events/yearly_accounts.h"

#include "core/game_state.h"

void showYearlyAccounts() {}

// Bankrupt below the credit limit while a repayment runs, below twice the
// limit while none runs. The instalment decides, not the months left: after
// the last instalment the months are 0 until the next month start clears
// the repayment, and a credit smaller than its term has an instalment of 0.
bool isBankrupt(int p) {
  const int64_t limit = gs.creditLimit[p];
  const int64_t threshold = gs.creditRepayment[p] != 0 ? -limit : -2 * limit;
  return gs.capital[p] < threshold;
}

void handleBankruptcy() {}
void checkPromotion() {}
