#include <gtest/gtest.h>

#include <ostream>

#include "events/yearly_accounts.h"
#include "state/game_state.h"

namespace {

struct ThresholdCase {
  const char* name;
  int16_t repayment, monthsLeft;
  int32_t capital;
  bool bankrupt;
};
// Named by their case in test listings.
void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.name; }

class BankruptcyThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// With a limit of 10000 DM: below -10000 while an instalment runs, below
// -20000 otherwise, whatever the months left say.
TEST_P(BankruptcyThreshold, FollowsTheInstalment) {
  const ThresholdCase c = GetParam();
  gs = GameState{};
  gs.creditLimit[2] = 10000;
  gs.creditRepayment[2] = c.repayment;
  gs.creditMonthsLeft[2] = c.monthsLeft;
  gs.capital[2] = c.capital;
  EXPECT_EQ(isBankrupt(2), c.bankrupt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankruptcyThreshold,
    ::testing::Values(ThresholdCase{"RunningCreditAtTheLimit", 83, 5, -10000, false},
                      ThresholdCase{"RunningCreditBelowTheLimit", 83, 5, -10001, true},
                      // The turn after the last instalment: months 0, instalment still set.
                      ThresholdCase{"LastInstalmentPaid", 83, 0, -10001, true},
                      // A credit smaller than its term: instalment 0, months running.
                      ThresholdCase{"InstalmentOfZero", 0, 12, -10001, false},
                      ThresholdCase{"InstalmentOfZeroAtTwiceTheLimit", 0, 12, -20000, false},
                      ThresholdCase{"InstalmentOfZeroBelowTwiceTheLimit", 0, 12, -20001, true},
                      ThresholdCase{"NoCreditBelowTwiceTheLimit", 0, 0, -20001, true},
                      // A negative instalment (16-bit wrap) still counts as running.
                      ThresholdCase{"NegativeInstalment", -5, 3, -10001, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
