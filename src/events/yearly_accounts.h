// Yearly accounts, bankruptcy and promotion: the checks at the start of a
// player's turn.
#pragma once

#include <cstdint>

// The balance of the last twelve months of player p, with its draws made and
// booked: the tax leaves the cash, the points move the score.
struct YearlyBalance {
  int64_t income = 0;
  int64_t expenses = 0;
  int64_t result = 0;   // income - expenses
  int32_t taxRate = 0;  // percent, only with a profit
  int64_t tax = 0;
  int32_t points = 0;  // added with a profit, taken with a loss
};
YearlyBalance settleYear(int p);

// Below the credit limit while a repayment runs, below twice the limit while
// none runs.
bool isBankrupt(int p);
// The seizure: the machines always, then wine, vines and bottles step by step
// while the cash is below 10000 DM. True when the player is still short.
bool seizeAssets(int p);
// The fresh start of a player whom the seizure left short.
void startAfresh(int p);

// Whether the rule of the player's current title level promotes now.
bool promotionDue(int p);
// One promotion: the next title and its level in points.
void promote(int p);
