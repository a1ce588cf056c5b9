/*
 * Checks the four trustee tests on a calculated plan, verdict and exact wording together, along
 * with the budget comparison, the status number and the texts for month runs and dollars. A plan,
 * mostly the worked example after calculate_whole_plan, goes to apply_trustee_tests with the
 * optional inputs and the names of their sources; the results come back in a set order, and
 * trustee_test_line puts the test's name before the result's text. Money is held in cents, and an
 * absent input leads to a not-known verdict that names its source. Two tests set monthly payment
 * totals by hand instead, to control which months pay.
 */
#include "calc/trustee_tests.h"

#include <gtest/gtest.h>

#include "calc/calculate_command.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

// The names stand in the same order as the inputs: income less expenses, disposable income,
// liquidation value, commitment months. A not-known line quotes the name whose input is absent, so
// these texts reappear in the expected lines.
const TrusteeTestSources sources{"income and expenses file EXAMPLE.INC", "Chapter 13 income file EXAMPLE.I13",
                                 "setting case.EXAMPLE.liquidation_value", "setting case.EXAMPLE.commitment_months"};

// The worked example calculated: 36 months, 50 %; 448.23 a month, 16,136.28
// paid in, an unsecured pool of 6,499.80.
Plan calculated_example(std::string_view percent = "50") {
  Plan plan = testing::worked_example(percent);
  calculate_whole_plan(plan);
  return plan;
}

TEST(TrusteeTests, EachMetNotMetAndNotKnown) {
  // The member test is the place in the result vector: 0 feasibility, 1 best interest, 2
  // commitment period, 3 disposable income. Empty braces leave an input unknown. Equality counts
  // as met: 448.23 against 448.23, 36 months against 36, and 448.23 x 36 = 16,136.28 against the
  // same sum paid in.
  const struct {
    TrusteeTestInputs inputs;
    std::size_t test;
    TestVerdict verdict;
    std::string line;
  } cases[] = {
      {{61250, {}, {}, {}},
       0,
       TestVerdict::met,
       "Feasibility: met: the plan needs at most 448.23 a month; income less expenses is 612.50: 164.27 to spare"},
      {{44823, {}, {}, {}},
       0,
       TestVerdict::met,
       "Feasibility: met: the plan needs at most 448.23 a month; income less expenses is 448.23: 0.00 to spare"},
      {{40000, {}, {}, {}},
       0,
       TestVerdict::not_met,
       "Feasibility: not met by 48.23: the plan needs at most 448.23 a month; income less expenses is 400.00, "
       "short in months 1-36"},
      {{}, 0, TestVerdict::not_known, "Feasibility: not known: no income and expenses file EXAMPLE.INC"},
      {{{}, {}, 480000, {}},
       1,
       TestVerdict::met,
       "Best interest of creditors: met: the unsecured pool is 6499.80, 1699.80 more than the liquidation value "
       "4800.00"},
      {{{}, {}, 2000000, {}},
       1,
       TestVerdict::not_met,
       "Best interest of creditors: not met by 13500.20: the unsecured pool is 6499.80, the liquidation value "
       "20000.00; no percent up to 100 at 36 months meets it"},
      {{},
       1,
       TestVerdict::not_known,
       "Best interest of creditors: not known: no setting case.EXAMPLE.liquidation_value"},
      {{{}, {}, {}, 36},
       2,
       TestVerdict::met,
       "Commitment period: met: the plan runs 36 months, the commitment period of 36 months"},
      {{{}, {}, {}, 60},
       2,
       TestVerdict::not_met,
       "Commitment period: not met by 24 months: the plan runs 36 months, shorter than the commitment period of 60, "
       "and pays the unsecured creditors 50 %"},
      {{}, 2, TestVerdict::not_known, "Commitment period: not known: no setting case.EXAMPLE.commitment_months"},
      {{{}, 44823, {}, 36},
       3,
       TestVerdict::met,
       "Disposable income: met: total paid into the plan 16136.28, disposable income 448.23 x 36 months = 16136.28, "
       "difference 0.00"},
      {{{}, 50000, {}, 36},
       3,
       TestVerdict::not_met,
       "Disposable income: not met by 1863.72: total paid into the plan 16136.28, disposable income 500.00 x 36 "
       "months = 18000.00, difference -1863.72"},
      {{{}, 50000, {}, {}},
       3,
       TestVerdict::not_known,
       "Disposable income: not known: no setting case.EXAMPLE.commitment_months"},
      {{},
       3,
       TestVerdict::not_known,
       "Disposable income: not known: no Chapter 13 income file EXAMPLE.I13 and no setting "
       "case.EXAMPLE.commitment_months"},
  };
  const Plan plan = calculated_example();
  for (const auto& c : cases) {
    const std::vector<TrusteeTestResult> results = apply_trustee_tests(plan, c.inputs, sources);
    // Asserted rather than expected, because c.test indexes the vector right after this.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[c.test].verdict, c.verdict) << c.line;
    EXPECT_EQ(trustee_test_line(results[c.test]), c.line);
  }
}

// At 50 % the pool is 8,000.00 - 6,499.80 = 1,500.20 short. The percent is not written down here
// but taken from the result and proved by calculating the plan again.
TEST(TrusteeTests, BestInterestNotMetNamesTheLowestPercentThatMeetsIt) {
  const Plan plan = calculated_example();
  const TrusteeTestResult result = apply_trustee_tests(plan, {{}, {}, 800000, {}}, sources)[1];
  ASSERT_EQ(result.verdict, TestVerdict::not_met);
  ASSERT_TRUE(result.lowest_percent);
  const int p = *result.lowest_percent;
  // The pair holds p from both sides: the pool reaches 8,000.00 at p and misses it one percent
  // lower.
  EXPECT_GE(plan_figures(candidate_plan(plan, 36, p), 36).unsecured_pool, 800000);
  EXPECT_LT(plan_figures(candidate_plan(plan, 36, p - 1), 36).unsecured_pool, 800000);
  EXPECT_EQ(trustee_test_line(result),
            "Best interest of creditors: not met by 1500.20: the unsecured pool is 6499.80, "
            "the liquidation value 8000.00; " +
                std::to_string(p) + " % at 36 months meets it");
}

TEST(TrusteeTests, FeasibilityCountsEveryMonthThatPays) {
  // A fixed creditor paid past the plan's 12 months.
  Plan plan = testing::calculation_plan("12", "0", {});
  // Month 5 pays 100.00, within the 200.00 available, so it must stay out of the list of short
  // months. Months 20 and 21 pay 300.00, which sets the highest payment and the gap of 100.00.
  plan.total(mt::total_monthly_payment, 5) = 10000;
  plan.total(mt::total_monthly_payment, 20) = 30000;
  plan.total(mt::total_monthly_payment, 21) = 30000;
  const TrusteeTestResult result = apply_trustee_tests(plan, {20000, {}, {}, {}}, sources)[0];
  EXPECT_EQ(result.verdict, TestVerdict::not_met);
  EXPECT_EQ(result.text,
            "not met by 100.00: the plan needs at most 300.00 a month; income less expenses is 200.00, short in "
            "months 20-21");
}

TEST(BudgetTest, ShortfallOfEveryMonthAboveTheBudget) {
  Plan plan;
  plan.total(mt::total_monthly_payment, 1) = 50000;
  plan.total(mt::total_monthly_payment, 2) = 40000;
  plan.total(mt::total_monthly_payment, 60) = 45000;  // after any duration: still counts
  // The margin is the budget less the highest payment: 42000 - 50000 = -8000. The shortfall is
  // held by month number, from 1: month 1 lacks 8000, month 60 lacks 45000 - 42000 = 3000, and
  // month 2, which is under the budget, gets 0 and not a negative figure.
  const BudgetTest short_test = test_against_budget(plan, 42000);
  EXPECT_EQ(short_test.highest_payment, 50000);
  EXPECT_EQ(short_test.margin, -8000);
  EXPECT_FALSE(short_test.met());
  EXPECT_EQ(short_test.shortfall[1], 8000);
  EXPECT_EQ(short_test.shortfall[2], 0);
  EXPECT_EQ(short_test.shortfall[60], 3000);
  // A budget equal to the highest payment is met, with nothing to spare and no month short.
  const BudgetTest met_test = test_against_budget(plan, 50000);
  EXPECT_TRUE(met_test.met());
  EXPECT_EQ(met_test.margin, 0);
  for (int k = 1; k <= plan_months; ++k) EXPECT_EQ(met_test.shortfall[k], 0) << k;
}

// Two neighbouring months already make a run, while a lone month stands by itself. The second
// argument replaces the hyphen inside a run; runs are still parted by a comma.
TEST(MonthRunsText, ConsecutiveMonthsJoined) {
  EXPECT_EQ(month_runs_text({}), "");
  EXPECT_EQ(month_runs_text({7}), "7");
  EXPECT_EQ(month_runs_text({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 30, 31, 32}), "1-12, 20, 30-32");
  EXPECT_EQ(month_runs_text({4, 5, 9}, " to "), "4 to 5, 9");
}

// A plan shorter than the commitment period passes when it pays the unsecured creditors 100 %; the
// same 36 months against 60 fail at 50 % in the table above.
TEST(TrusteeTests, CommitmentMetByPayingUnsecuredsInFull) {
  const TrusteeTestResult result = apply_trustee_tests(calculated_example("100"), {{}, {}, {}, 60}, sources)[2];
  EXPECT_EQ(result.verdict, TestVerdict::met);
  EXPECT_EQ(result.text,
            "met: the plan runs 36 months, shorter than the commitment period of 60, and pays the unsecured creditors "
            "100 %");
}

// Unknown results do not raise the status: with no inputs it is 0, as it is when the four tests
// are met. Raising the commitment from 36 to 60 months is enough to turn it to 3.
TEST(TrusteeTests, StatusIsThreeOnlyWhenOneIsNotMet) {
  const Plan plan = calculated_example();
  EXPECT_EQ(trustee_tests_status(apply_trustee_tests(plan, {}, sources)), 0);
  EXPECT_EQ(trustee_tests_status(apply_trustee_tests(plan, {61250, 44823, 480000, 36}, sources)), 0);
  EXPECT_EQ(trustee_tests_status(apply_trustee_tests(plan, {61250, 44823, 480000, 60}, sources)), 3);
}

// Cents are padded to two digits, so 5 gives 0.05; the minus sign stands before the whole amount,
// and thousands are not separated.
TEST(DollarsText, PlainDecimals) {
  EXPECT_EQ(dollars_text(44823), "448.23");
  EXPECT_EQ(dollars_text(5), "0.05");
  EXPECT_EQ(dollars_text(0), "0.00");
  EXPECT_EQ(dollars_text(-1250), "-12.50");
  EXPECT_EQ(dollars_text(123456789), "1234567.89");
}

}  // namespace
}  // namespace tallowmere
