#include "town/bank.h"

#include "state/arith.h"
#include "state/game_state.h"

CreditRefusal creditRefusal(int p, int32_t amount) {
  if (gs.creditAmount[p] != 0) {
    return amount >= smallestCredit ? CreditRefusal::creditRunning : CreditRefusal::silent;
  }
  if (amount < smallestCredit || amount > gs.creditLimit[p]) return CreditRefusal::notInteresting;
  return CreditRefusal::none;
}

void grantCredit(int p, int32_t amount, int16_t termMonths) {
  // 10000 over 36 months gives an instalment of 277 and a credit of 9972; the remaining 28 are
  // neither paid out nor owed.
  const int32_t instalment = amount / termMonths;
  gs.creditAmount[p] = instalment * termMonths;
  addClamped(gs.capital[p], gs.creditAmount[p]);
  // The credit limit keeps the instalment far inside 16 bits (at most
  // 240012 / 12); the clamp only guards a limit set by hand.
  gs.creditRepayment[p] = clampTo<int16_t>(instalment);
  gs.creditMonthsLeft[p] = termMonths;
}

bool repayWholeCredit(int p) {
  // Without a credit there is nothing to repay, not even an old interest.
  if (gs.creditAmount[p] == 0) return false;
  // The sum is formed in 64 bits so that credit plus interest cannot overflow.
  const int64_t due = int64_t{gs.creditAmount[p]} + gs.creditInterest[p];
  if (due > gs.capital[p]) return false;
  gs.capital[p] = static_cast<int32_t>(gs.capital[p] - due);
  gs.creditAmount[p] = 0;
  gs.creditMonthsLeft[p] = 0;
  gs.creditRepayment[p] = 0;
  gs.creditInterest[p] = 0;
  return true;
}

bool signTradingContract(int p, int country) {
  TradingContract contract = tradingContractOf(p, country);
  if (contract.flag == 1) return false;
  contract.flag = 1;
  contract.months = 12;
  return true;
}
