// The bank's rules: trading contracts, credits and their repayment.
#pragma once

#include <cstdint>

// Why a credit of a given amount is not granted.
enum class CreditRefusal {
  none,            // granted: ask for the term
  notInteresting,  // below 1000 DM or above the credit limit
  creditRunning,   // a credit runs and the amount is at least 1000 DM
  silent,          // a credit runs and the amount is below 1000 DM: nothing happens
};

constexpr int32_t smallestCredit = 1000;

CreditRefusal creditRefusal(int p, int32_t amount);
// Grants `amount` over `termMonths` (12, 24, 36 or 48): the credit is rounded
// down to a multiple of the term so that the instalments repay it exactly.
void grantCredit(int p, int32_t amount, int16_t termMonths);
// Repays the whole credit with its last interest when the cash covers both;
// false when nothing was repaid (no credit, or too little cash).
bool repayWholeCredit(int p);
// Signs a contract with `country` (england, kanada, usa) for 12 months; a
// running contract is neither renewed nor extended. True when signed now.
bool signTradingContract(int p, int country);
