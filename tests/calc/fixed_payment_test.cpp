/*
 * Checks how a single fixed creditor's plan amount becomes a run of equal monthly payments, and
 * how those reach the plan's month totals. Each test builds a small plan, may put start marks or
 * earlier totals into it, runs the calculation once and reads the same plan back, since the result
 * is written in place. The run begins at the first start mark, or at month 1 without one, and
 * lasts for the creditor's months or, when these are not set, the plan's duration. Money is in
 * whole cents, while the amounts in the creditor fields are dollars.
 */
#include "calc/fixed_payment.h"

#include <gtest/gtest.h>

#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::CalcCreditor;
using testing::calculation_plan;

// The first creditor handed to calculation_plan sits in row 5, so this is the row each test
// calculates and reads.
constexpr int row = 5;

// Months 1..60 of the row that hold `cents`, as a list.
std::vector<int> months_holding(const Plan& plan, double cents) {
  std::vector<int> months;
  for (int k = 1; k <= plan_months; ++k) {
    // Exact comparison of doubles works because payments are whole cents; start_mark can be looked
    // up in the same way.
    if (plan.row(row).payments[k] == cents) months.push_back(k);
  }
  return months;
}

// Both ends are included, so range(4, 6) is 4, 5, 6, the form months_holding returns.
std::vector<int> range(int first, int last) {
  std::vector<int> months;
  for (int k = first; k <= last; ++k) months.push_back(k);
  return months;
}

// 1,200 dollars over 12 months is 100.00 a month; the trustee's tenth, 10.00, goes on top, making
// 110.00.
TEST(FixedCreditor, PaysEveryMonthOfTheRunAndAddsIntoTheTotals) {
  Plan plan = calculation_plan("36", "0", {{"1200", "0", "1200", "NIFSTN", "0", "12"}});
  calculate_fixed_creditor(plan, row);
  EXPECT_EQ(months_holding(plan, 10000), range(1, 12));
  EXPECT_EQ(months_holding(plan, 0), range(13, 60));
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(plan.total(mt::to_creditors, k), 10000);
    EXPECT_EQ(plan.total(mt::trustee_allocation, k), 1000);
    EXPECT_EQ(plan.total(mt::total_monthly_payment, k), 11000);
  }
  EXPECT_EQ(plan.total(mt::to_creditors, 13), 0);
  EXPECT_EQ(plan.row(row).field(rf::status), "Y");
}

TEST(FixedCreditor, MonthlyPaymentByAmountInterestAndMonths) {
  struct Case {
    const char* amount;
    const char* interest;
    const char* months;
    double cents, trustee, total;
  };
  // The trustee's tenth is taken from the rounded payment and rounded again, a half cent going up:
  // 8885 gives 888.5, so 889, and the total is 8885 + 889 = 9774.
  const Case cases[] = {
      {"1001", "0", "8", 12513, 1251, 13764},     // no interest: the half cent goes up
      {"1000", "12", "12", 8885, 889, 9774},      // r = 0.01
      {"5000", " 10", "36", 16134, 1613, 17747},  //
      {"UNKNOWN", "0", "6", 0, 0, 0},             // a valuation word pays 0
      // Without interest the amount is held in 32 bits: 16,777,217 dollars
      // are paid as 16,777,216.
      {"16777217", "0", "1", 1677721600, 167772160, 1845493760},
  };
  for (const Case& c : cases) {
    Plan plan = calculation_plan("36", "0", {{"0", "0", c.amount, "NIFSTN", c.interest, c.months}});
    calculate_fixed_creditor(plan, row);
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(plan.row(row).payments[1], c.cents);
    EXPECT_EQ(plan.total(mt::trustee_allocation, 1), c.trustee);
    EXPECT_EQ(plan.total(mt::total_monthly_payment, 1), c.total);
    // A payment of 0 still leaves the row marked as calculated, because the months are known;
    // compare the "N" when there are none.
    EXPECT_EQ(plan.row(row).field(rf::status), "Y");
  }
}

TEST(FixedCreditor, AddsIntoTotalsAlreadyHeld) {
  Plan plan = calculation_plan("36", "0", {{"0", "0", "1200", "NIFSTN", "0", "12"}});
  plan.total(mt::to_creditors, 3) = 505;
  plan.total(mt::trustee_allocation, 3) = 51;
  plan.total(mt::total_monthly_payment, 3) = 556;
  calculate_fixed_creditor(plan, row);
  // 505 + 10000; the trustee's 1051 is also a tenth of the new sum, 1050.5 rounded up, and 10505 +
  // 1051 = 11556.
  EXPECT_EQ(plan.total(mt::to_creditors, 3), 10505);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 3), 1051);
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 3), 11556);
}

TEST(FixedCreditor, RunStartsAtTheFirstStartMark) {
  Plan plan = calculation_plan("36", "0", {{"0", "0", "1000", "NIFSTN", "0", "10"}});
  plan.row(row).payments[4] = start_mark;
  calculate_fixed_creditor(plan, row);
  // The marked month is itself paid, so ten payments from month 4 end in month 13.
  EXPECT_EQ(months_holding(plan, 10000), range(4, 13));
  EXPECT_EQ(plan.total(mt::to_creditors, 3), 0);
  EXPECT_EQ(plan.total(mt::to_creditors, 14), 0);

  Plan two_marks = calculation_plan("36", "0", {{"0", "0", "300", "NIFSTN", "0", "3"}});
  two_marks.row(row).payments[4] = start_mark;
  two_marks.row(row).payments[9] = start_mark;
  calculate_fixed_creditor(two_marks, row);
  EXPECT_EQ(months_holding(two_marks, 10000), range(4, 6));
  // A mark beyond the run stays in the row, and must not reach the totals as if it were money.
  EXPECT_EQ(months_holding(two_marks, start_mark), std::vector<int>{9});
  EXPECT_EQ(two_marks.total(mt::to_creditors, 9), 0);
}

TEST(FixedCreditor, LaterStartMarkInsideTheRunIsPaidOver) {
  Plan plan = calculation_plan("36", "0", {{"0", "0", "300", "NIFSTN", "0", "3"}});
  plan.row(row).payments[2] = start_mark;
  plan.row(row).payments[3] = start_mark;
  calculate_fixed_creditor(plan, row);
  // Three payments from month 2 cover months 2 to 4, so the mark in month 3 is replaced by a
  // payment and does not restart the run.
  EXPECT_EQ(months_holding(plan, 10000), range(2, 4));
}

TEST(FixedCreditor, MonthsNotSetTakeThePlanDuration) {
  struct Case {
    const char* duration;
    const char* months;
    const char* written;
    int last_paid;
  };
  const Case cases[] = {{"36", "", "36", 36}, {"9", " 0", " 9", 9}, {"36", "NOMINAL", "36", 36}};
  for (const Case& c : cases) {
    Plan plan = calculation_plan(c.duration, "0", {{"0", "0", "3600", "NIFSTN", "0", ""}});
    plan.row(row).field(rf::months) = right_justify(c.months, 2);
    calculate_fixed_creditor(plan, row);
    SCOPED_TRACE(c.duration);
    // The duration used is written back into the row, right-justified to two places, so 9 becomes
    // " 9".
    EXPECT_EQ(plan.row(row).field(rf::months), c.written);
    // The last paid month and the empty one after it together fix the length of the run.
    EXPECT_NE(plan.row(row).payments[c.last_paid], 0);
    EXPECT_EQ(plan.row(row).payments[c.last_paid + 1], 0);
  }
}

TEST(FixedCreditor, WithNoMonthsNothingIsPaidAndNothingDivides) {
  for (const char* duration : {"", "0"}) {
    Plan plan = calculation_plan(duration, "0", {{"0", "0", "1200", "NIFSTN", "0", ""}});
    plan.row(row).payments[5] = start_mark;
    calculate_fixed_creditor(plan, row);
    EXPECT_EQ(plan.row(row).field(rf::status), "N");
    // The other 59 months are 0 and month 5 still holds its mark: with no run to pay, the mark is
    // not used up.
    EXPECT_EQ(months_holding(plan, 0).size(), 59U);
    EXPECT_EQ(plan.row(row).payments[5], start_mark);
    for (int k = 1; k <= plan_months; ++k) EXPECT_EQ(plan.total(mt::to_creditors, k), 0);
  }
}

TEST(FixedCreditor, RunPastMonth60StopsAtMonth60) {
  Plan plan = calculation_plan("60", "0", {{"0", "0", "1200", "NIFSTN", "0", "12"}});
  plan.row(row).payments[55] = start_mark;
  calculate_fixed_creditor(plan, row);
  // Twelve payments from month 55 would reach month 66. The six that fit keep the size of 1,200 /
  // 12 and are not raised to make up for those cut off.
  EXPECT_EQ(months_holding(plan, 10000), range(55, 60));
  EXPECT_EQ(plan.total(mt::to_creditors, 60), 10000);
  EXPECT_EQ(plan.row(row).field(rf::status), "Y");
}

}  // namespace
}  // namespace tallowmere
