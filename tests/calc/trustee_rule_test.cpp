// The trustee's fee rules: the share of one payment under each rule, the
// worked example and the estimate under each, and the check of a stored
// trustee row against a rule.
#include "calc/trustee_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "calc/calculate_command.h"
#include "calc/estimate.h"
#include "calc/money.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::worked_example;

constexpr int attorney = 5;
constexpr int secured = 6;

// percent_of takes hundredths of a percent, so 1000 is 10 % and 650 is 6.5 %. The
// default-constructed rule takes no percent and compares unequal to every rule built with one.
const TrusteeRule ten_percent_on_top;
const TrusteeRule receipts_10 = TrusteeRule::percent_of(1000, TrusteeBase::receipts);
const TrusteeRule receipts_8 = TrusteeRule::percent_of(800, TrusteeBase::receipts);
const TrusteeRule payments_6_5 = TrusteeRule::percent_of(650, TrusteeBase::payments);

// The fee formulas, written out with the percent as a plain number.
double receipts_share(double x, double p) { return std::floor(x * p / (100 - p) + 0.5); }
// Adding 0.5 before the floor rounds half a cent up: 6.5 % of 18055 is 1173.575, which gives 1174.
// The receipts form divides by 100 - p instead, because there the fee is a part of payment and fee
// together: 10000 * 10 / 90 gives 1111.
double payments_share(double x, double p) { return std::floor(x * p / 100 + 0.5); }

TEST(TrusteeRule, ShareOfOnePayment) {
  struct Case {
    TrusteeRule rule;
    double cents;
    double share;
  };
  // The small amounts sit at the rounding edge: a tenth of 5 cents is 0.5 and goes up to 1, a
  // tenth of 4 is 0.4 and drops to 0.
  const Case cases[] = {
      {ten_percent_on_top, 5, 1},
      {ten_percent_on_top, 4, 0},
      {ten_percent_on_top, 10000, 1000},
      {ten_percent_on_top, 12693, 1269},
      {receipts_10, 10000, 1111},
      {receipts_10, 12693, 1410},
      {receipts_10, 18055, 2006},
      {receipts_10, 22693, 2521},
      {receipts_10, 9, 1},  // 1.0
      {receipts_8, 10000, 870},
      {payments_6_5, 100, 7},  // 6.5: half a cent up
      {payments_6_5, 10000, 650},
      {TrusteeRule::percent_of(0, TrusteeBase::receipts), 10000, 0},
      {TrusteeRule::percent_of(1000, TrusteeBase::payments), 12345, 1235},  // 1234.5 up
      {TrusteeRule::percent_of(325, TrusteeBase::receipts), 9675, 325},     // exactly 325.0
  };
  for (const Case& c : cases) EXPECT_EQ(c.rule.share(c.cents), c.share) << c.rule.describe() << " of " << c.cents;
}

TEST(TrusteeRule, TheDefaultIsTheTenPercentOnTopComputedAsBefore) {
  EXPECT_TRUE(ten_percent_on_top.is_ten_percent_on_top());
  // A percent that happens to give the same figures is still a setting.
  EXPECT_FALSE(TrusteeRule::percent_of(1000, TrusteeBase::payments).is_ten_percent_on_top());
  // Starting below zero and stepping by 7.5 brings in negative amounts and half cents. 7.5 is
  // exact in binary, so x does not drift over the loop.
  for (double x = -50; x <= 100000; x += 7.5) EXPECT_EQ(ten_percent_on_top.share(x), trustee_share(x)) << x;
  // with_fee floors the sum of payment and fee, it does not add a rounded share: 40748 + 4074.8
  // gives 44822, where a fee rounded first to 4075 would give 44823.
  EXPECT_EQ(ten_percent_on_top.with_fee(40748), std::floor(40748 + 40748.0 / 10));
}

TEST(TrusteeRule, Description) {
  EXPECT_EQ(ten_percent_on_top.describe(), "TRUSTEE FEE: 10% ADDED TO EVERY PAYMENT");
  // The percent in brackets is what the payment itself grows by, p / (100 - p): 10 / 90 is 11.11
  // %, and 8 / 92 is 8.70 %.
  EXPECT_EQ(receipts_10.describe(), "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)");
  EXPECT_EQ(receipts_8.describe(), "TRUSTEE FEE: 8.00% OF RECEIPTS (8.70% ADDED)");
  EXPECT_EQ(payments_6_5.describe(), "TRUSTEE FEE: 6.50% ADDED TO EVERY PAYMENT");
  EXPECT_EQ(TrusteeRule::percent_of(5, TrusteeBase::payments).describe(), "TRUSTEE FEE: 0.05% ADDED TO EVERY PAYMENT");
}

TEST(TrusteeRule, PercentAddedToEveryPayment) {
  EXPECT_EQ(ten_percent_on_top.added_hundredths(), 1000);
  EXPECT_EQ(receipts_10.added_hundredths(), 1111);
  EXPECT_EQ(receipts_8.added_hundredths(), 870);
  EXPECT_EQ(payments_6_5.added_hundredths(), 650);
  EXPECT_EQ(receipts_8.fee_text(), "8.00% OF RECEIPTS (8.70% ADDED)");
  // Only the first element names its type; the later brace pairs are converted to it.
  for (const auto& [hundredths, text] : {std::pair{0, "0.00"}, {5, "0.05"}, {650, "6.50"}, {1000, "10.00"}}) {
    EXPECT_EQ(hundredths_text(hundredths), text);
  }
}

// The fee is rounded on each part of the month and then summed. Taken once on the whole 40748 it
// would be 4527.56, rounded to 4528, a cent more than the sum expected here.
TEST(TrusteeRule, WorkedExampleAtTenPercentOfReceipts) {
  Plan plan = worked_example();
  calculate_whole_plan(plan, receipts_10);
  for (int k = 1; k <= 36; ++k) {
    SCOPED_TRACE(k);
    // 1111 + 1410 + 2006 in months 1-12, 2521 + 2006 in months 13-36.
    EXPECT_EQ(plan.total(mt::trustee_allocation, k), 4527);
    EXPECT_EQ(plan.total(mt::total_monthly_payment, k), 45275);
    // What the creditors get does not depend on the trustee's rule.
    EXPECT_EQ(plan.total(mt::to_creditors, k), 40748);
    EXPECT_EQ(plan.total(mt::to_unsecureds, k), 18055);
  }
  for (int k = 37; k <= 60; ++k) EXPECT_EQ(plan.total(mt::trustee_allocation, k), 0) << k;
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "     16299");  // 36 * 452.75
}

TEST(TrusteeRule, WorkedExampleAtEightOfReceiptsAndSixAndAHalfOfPayments) {
  struct Case {
    TrusteeRule rule;
    double (*share)(double, double);
    double percent;
  };
  // At 8 % of receipts the two spans differ by a cent through rounding: 870 + 1104 + 1570 = 3544
  // in months 1-12, but 1973 + 1570 = 3543 once the secured creditor is paid as one amount of
  // 22693.
  for (const Case& c : {Case{receipts_8, receipts_share, 8}, Case{payments_6_5, payments_share, 6.5}}) {
    SCOPED_TRACE(c.rule.describe());
    Plan plan = worked_example();
    calculate_whole_plan(plan, c.rule);
    // The attorney's 100.00, the secured creditor's pro-rata sum and the
    // pool each give their share.
    const double early = c.share(10000, c.percent) + c.share(12693, c.percent) + c.share(18055, c.percent);
    const double late = c.share(22693, c.percent) + c.share(18055, c.percent);
    double total = 0;
    for (int k = 1; k <= 36; ++k) {
      SCOPED_TRACE(k);
      const double trustee = k <= 12 ? early : late;
      EXPECT_EQ(plan.total(mt::trustee_allocation, k), trustee);
      EXPECT_EQ(plan.total(mt::total_monthly_payment, k), 40748 + trustee);
      total += 40748 + trustee;
    }
    // Cents are summed over all months before the cut to whole dollars: at 8 %, 12 * 44292 + 24 *
    // 44291 = 1594488 cents, written as 15944.
    EXPECT_EQ(plan.value(pv::total_paid_into_plan), right_justify(number_text(std::floor(total / 100)), 10));
  }
}

TEST(TrusteeRule, FixedCreditorAndRebuiltTotalsTakeTheRule) {
  Plan plan = worked_example();
  // Only the attorney's row is calculated, so the month totals hold its 10000 and the fee of 650
  // on it, nothing from the other creditors.
  calculate_current_creditor(plan, attorney, payments_6_5);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(plan.total(mt::trustee_allocation, k), 650) << k;
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(plan.total(mt::total_monthly_payment, k), 10650) << k;
  // The totals are made anew from the payments in the rows, not added to what stood there: the
  // result is 1111, not 650 + 1111.
  rebuild_month_totals(plan, receipts_10);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(plan.total(mt::trustee_allocation, k), 1111) << k;
}

TEST(TrusteeRule, EstimateUnderEachRule) {
  const Plan plan = worked_example();
  // With no fee at all the estimate is the creditors' part alone.
  const PaymentEstimate bare = estimate_payments(plan, TrusteeRule::percent_of(0, TrusteeBase::payments));
  struct Case {
    TrusteeRule rule;
    double (*fee)(double);
  };
  // Each formula floors payment plus fee in one step, as with_fee does, so the estimate can differ
  // by a cent from a plan whose shares are rounded part by part.
  const Case cases[] = {
      {ten_percent_on_top, [](double e) { return std::floor(e + e / 10); }},
      {receipts_10, [](double e) { return std::floor(e + e * 10 / 90); }},
      {receipts_8, [](double e) { return std::floor(e + e * 8 / 92); }},
      {payments_6_5, [](double e) { return std::floor(e + e * 6.5 / 100); }},
  };
  for (const Case& c : cases) {
    const PaymentEstimate estimate = estimate_payments(plan, c.rule);
    for (int n = estimate_first_length; n <= estimate_last_length; ++n) {
      EXPECT_EQ(estimate.monthly_cents[n], c.fee(bare.monthly_cents[n])) << c.rule.describe() << " n=" << n;
    }
  }
  // 36 months: 407.49 to the creditors, then the fee on top.
  EXPECT_EQ(bare.monthly_cents[36], 40749);
  EXPECT_EQ(estimate_payments(plan, ten_percent_on_top).monthly_cents[36], 44823);
  // 40749 + 4527.67 is floored to 45276; rounding the fee to 4528 first would give 45277.
  EXPECT_EQ(estimate_payments(plan, receipts_10).monthly_cents[36], 45276);
}

TEST(TrusteeRule, StoredTrusteeRowFollowsTheRuleItWasCalculatedWith) {
  const TrusteeRule rules[] = {ten_percent_on_top, receipts_10, receipts_8, payments_6_5};
  // Every rule is checked against every other. The figures lie far enough apart to tell them:
  // month 1 of the worked example carries 4075, 4527, 3544 or 2649 cents of fee.
  for (const TrusteeRule& made_with : rules) {
    Plan plan = worked_example();
    calculate_whole_plan(plan, made_with);
    // Stored cells are whole cents.
    for (int k = 1; k <= plan_months; ++k) plan.row(secured).payments[k] = std::floor(plan.row(secured).payments[k]);
    for (const TrusteeRule& in_force : rules) {
      EXPECT_EQ(trustee_row_follows(plan, in_force), made_with == in_force)
          << made_with.describe() << " checked against " << in_force.describe();
    }
  }
  EXPECT_TRUE(trustee_row_follows(worked_example(), receipts_8)) << "a plan never calculated has no trustee figures";
}

TEST(TrusteeRule, ChangesAfterTheCalculationStillFollowTheRule) {
  Plan plan = worked_example();
  calculate_whole_plan(plan, receipts_8);
  // A staggered payment typed afterwards keeps the totals by the same rule.
  plan.row(7).field(rf::how_paid) = "V";
  // Month 40 lies after the plan's 36 months, so its totals were zero. The cell is written
  // directly, so the sums below must be raised by hand; the fee on 5000 is 435.
  plan.row(7).payments[40] = 5000;
  plan.total(mt::to_creditors, 40) += 5000;
  plan.total(mt::trustee_allocation, 40) += receipts_8.share(5000);
  // The secured creditor made fixed after the run: its cells move from the
  // pro-rata sum to shares of their own, a cent of rounding at most.
  plan.row(secured).field(rf::how_paid) = "F";
  EXPECT_TRUE(trustee_row_follows(plan, receipts_8));
  // The cent of tolerance must not let another rule pass: month 40 holds 435 where ten percent on
  // top would need 500.
  EXPECT_FALSE(trustee_row_follows(plan, ten_percent_on_top));
}

TEST(TrusteeRule, TextOfTheRuleTheStoredFiguresFollow) {
  Plan plan = worked_example();
  calculate_whole_plan(plan);
  EXPECT_EQ(stored_trustee_rule_text(plan, ten_percent_on_top), "STORED TRUSTEE FIGURES: 10% ADDED TO EVERY PAYMENT");
  // Figures made with the default rule are still recognised when another rule is in force, and the
  // text then adds that they differ from it.
  EXPECT_EQ(stored_trustee_rule_text(plan, receipts_8),
            "STORED TRUSTEE FIGURES: 10% ADDED TO EVERY PAYMENT, NOT THE RULE IN FORCE");
  calculate_whole_plan(plan, payments_6_5);
  EXPECT_EQ(stored_trustee_rule_text(plan, payments_6_5), "STORED TRUSTEE FIGURES: 6.50% ADDED TO EVERY PAYMENT");
  // Figures at 6.5 % match neither the rule in force nor the default, so the text cannot name
  // their rule, although the same figures were named one check earlier with 6.5 % in force.
  EXPECT_EQ(stored_trustee_rule_text(plan, receipts_8),
            "STORED TRUSTEE FIGURES FOLLOW NO KNOWN RULE: CALCULATE THE PLAN AGAIN (F7)");
}

}  // namespace
}  // namespace tallowmere
