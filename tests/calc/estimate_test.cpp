#include "calc/estimate.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::CalcCreditor;
using testing::worked_example;

TEST(Estimate, WorkedExample) {
  const Plan plan = worked_example();
  std::vector<int> lengths;
  const PaymentEstimate estimate = estimate_payments(plan, [&lengths](int n) { lengths.push_back(n); });
  EXPECT_EQ(estimate.unsecured_share_percent, 50);
  EXPECT_EQ(estimate.monthly_cents[36], 44823);
  EXPECT_EQ(estimate.monthly_cents[48], 34386);
  EXPECT_EQ(estimate.monthly_cents[60], 28139);
  for (int n = 36; n <= 60; ++n) EXPECT_GT(estimate.monthly_cents[n], 0) << n;
  EXPECT_EQ(estimate.monthly_cents[35], 0);
  std::vector<int> expected;
  for (int n = 36; n <= 60; ++n) expected.push_back(n);
  EXPECT_EQ(lengths, expected);
}

TEST(Estimate, NoUnsecuredShareAt0And101) {
  // Only the secured creditor's 193.60 and the attorney's 33.33 remain,
  // plus ten percent.
  for (const char* percent : {"0", "101", "-5"}) {
    const PaymentEstimate estimate = estimate_payments(worked_example(percent));
    EXPECT_EQ(estimate.unsecured_share_percent, 0) << percent;
    EXPECT_EQ(estimate.monthly_cents[36], 24962) << percent;
  }
  EXPECT_EQ(estimate_payments(worked_example("100")).monthly_cents[36], 64684);  // (11111 + 25000 + 19360 + 3333) * 1.1
}

TEST(Estimate, UnsecuredPartIsSpreadWithoutInterestAHalfCentGoingDown) {
  // Offset (N) keeps a secured claim retained but not estimated: only half
  // of its unsecured part of 2,002 dollars counts, 1,001 / 40 = 25.025.
  const Plan plan = testing::calculation_plan("36", "50", {{"3002", "1000", "0", "NIPSNN", "0", ""}});
  const PaymentEstimate estimate = estimate_payments(plan);
  EXPECT_EQ(estimate.monthly_cents[40], 2752);  // 25.02 and 2.50
  EXPECT_EQ(estimate.monthly_cents[36], 3059);  // 27.81 and 2.78
}

TEST(Estimate, OnlyEstimatedCreditorsCount) {
  Plan plan = worked_example();
  // The unsecured creditor counts only with intent N.
  plan.row(7).field(rf::intent) = "C";
  EXPECT_EQ(estimate_payments(plan).monthly_cents[36], 31073);  // (5556 + 19360 + 3333) * 1.1

  const CalcCreditor left_out[] = {
      {"5000", "0", "5000", "NDPSTN", "0", ""},  // paid direct
      {"5000", "0", "5000", "NIPETN", "0", ""},  // excluded
      {"5000", "0", "5000", "NIPSTD", "0", ""},  // disputed
      {"5000", "0", "5000", "NIPSSN", "0", ""},  // surrendered
  };
  for (const CalcCreditor& c : left_out) {
    Plan with = worked_example();
    with.resize_rows(with.row_count() + 1);
    with.row(8) = testing::calculation_row(c);  // row 8 was the first spacer of four; one spacer more at the end
    EXPECT_EQ(estimate_payments(with).monthly_cents[36], 44823) << c.letters;
  }
}

TEST(Estimate, HowPaidMonthsAndPaymentsPlayNoPart) {
  Plan plan = worked_example();
  plan.row(6).field(rf::how_paid) = "V";
  plan.row(6).field(rf::months) = "12";
  plan.row(6).payments[1] = 99999;
  plan.row(5).field(rf::status) = "Y";
  EXPECT_EQ(estimate_payments(plan).monthly_cents[36], 44823);
  // The plan is not changed.
  EXPECT_EQ(plan.row(6).payments[1], 99999);
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "         0");
}

}  // namespace
}  // namespace tallowmere
