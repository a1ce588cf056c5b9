// A creditor's rate in force (a yearly rate with decimals, held beside the
// plan in memory): the level payment at that rate in every calculation that
// reads a creditor's interest, the monthly rate still held in 32 bits; and
// with no rate in force, the interest field as before.
#include <gtest/gtest.h>

#include "calc/calculate_command.h"
#include "calc/creditor_classes.h"
#include "calc/estimate.h"
#include "calc/fixed_payment.h"
#include "calc/money.h"
#include "calc/plan_terms.h"
#include "calc/trustee_rule.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::calculation_plan;

constexpr int row = 5;

// A fixed secured creditor of `amount` over `months`, its interest field 10.
Plan fixed_plan(const std::string& amount, const std::string& months) {
  return calculation_plan("36", "0", {{amount, amount, amount, "NIFSTN", "10", months}});
}

struct RateCase {
  int hundredths;
  const char* amount;
  const char* months;
  double cents;  // the monthly payment
};

// Yearly rates with decimals and what the level payment rule gives at them.
constexpr RateCase rate_cases[] = {
    {950, "4000", "36", 12813},  {925, "4000", "36", 12766}, {933, "4000", "36", 12781},
    {575, "12500", "60", 24021}, {1, "1000", "12", 8334},    {9999, "500", "24", 4881},
};

TEST(RateInForce, TheFixedPaymentIsTheLevelPaymentAtTheRate) {
  for (const RateCase& c : rate_cases) {
    Plan plan = fixed_plan(c.amount, c.months);
    plan.row(row).rate_in_force = c.hundredths;
    calculate_fixed_creditor(plan, row);
    const int months = std::stoi(c.months);
    for (int k = 1; k <= months; ++k) {
      ASSERT_EQ(plan.row(row).payments[k], c.cents) << c.hundredths << " month " << k;
      ASSERT_EQ(plan.total(mt::trustee_allocation, k), trustee_share(c.cents)) << c.hundredths;
      ASSERT_EQ(plan.total(mt::total_monthly_payment, k), c.cents + trustee_share(c.cents)) << c.hundredths;
    }
    if (months < plan_months) {
      EXPECT_EQ(plan.row(row).payments[months + 1], 0) << c.hundredths;
    }
    EXPECT_EQ(level_payment(std::stod(c.amount), c.hundredths / 100.0, months), c.cents) << c.hundredths;
    // The field keeps its text: only the calculation reads the rate.
    EXPECT_EQ(plan.row(row).field(rf::interest_percent), " 10") << c.hundredths;
  }
}

TEST(RateInForce, WithoutOneTheInterestFieldIsRead) {
  Plan plan = fixed_plan("4000", "36");
  EXPECT_EQ(yearly_interest_percent(plan.row(row)), 10);
  calculate_fixed_creditor(plan, row);
  EXPECT_EQ(plan.row(row).payments[1], 12907);
  plan.row(row).rate_in_force = 950;
  EXPECT_EQ(yearly_interest_percent(plan.row(row)), 9.5);
  plan.row(row).rate_in_force = 0;
  EXPECT_EQ(yearly_interest_percent(plan.row(row)), 0);
}

TEST(RateInForce, TheWholePlanTheEstimateAndTheFiguresCheckUseIt) {
  Plan plan = fixed_plan("4000", "36");
  plan.row(row).rate_in_force = 950;
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.row(row).payments[36], 12813);
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 1), 12813 + 1281);
  EXPECT_TRUE(check_plan_figures(plan).follows()) << plan_terms_reasons_text(check_plan_figures(plan));
  EXPECT_EQ(estimate_payments(plan).monthly_cents[36], TrusteeRule{}.with_fee(12813));

  // The same stored cells without the rate do not follow the field's 10 %.
  Plan without = plan;
  without.row(row).rate_in_force.reset();
  EXPECT_FALSE(check_plan_figures(without).follows());
  EXPECT_EQ(estimate_payments(without).monthly_cents[36], TrusteeRule{}.with_fee(12907));
}

TEST(RateInForce, AProRataCreditorIsWeightedAtItsRate) {
  // Two secured pro-rata creditors of the same amount, one at a rate in
  // force below the other's field: the lower rate weighs less, so it is
  // paid less each month of the run.
  Plan plan = calculation_plan(
      "36", "0", {{"4000", "4000", "4000", "NIPSTN", "10", ""}, {"4000", "4000", "4000", "NIPSTN", "10", ""}});
  for (int k = 1; k <= 36; ++k) plan.total(mt::available, k) = 20000;
  Plan same = plan;
  plan.row(row).rate_in_force = 250;
  calculate_whole_plan(plan);
  calculate_whole_plan(same);
  EXPECT_EQ(same.row(row).payments[1], same.row(row + 1).payments[1]);
  EXPECT_LT(plan.row(row).payments[1], plan.row(row + 1).payments[1]);
}

}  // namespace
}  // namespace tallowmere
