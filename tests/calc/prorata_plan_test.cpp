#include "calc/prorata_plan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/calculate_command.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::calculation_plan;
using testing::worked_example;

constexpr int attorney = 5;
constexpr int secured = 6;
constexpr int unsecured = 7;

struct MonthTotals {
  double to_creditors, trustee, total, to_unsecureds;
  bool operator==(const MonthTotals&) const = default;
};

MonthTotals totals_of(const Plan& plan, int k) {
  return {plan.total(mt::to_creditors, k), plan.total(mt::trustee_allocation, k),
          plan.total(mt::total_monthly_payment, k), plan.total(mt::to_unsecureds, k)};
}

void PrintTo(const MonthTotals& t, std::ostream* os) {
  *os << "{" << t.to_creditors << ", " << t.trustee << ", " << t.total << ", " << t.to_unsecureds << "}";
}

TEST(ProrataPlan, WorkedExample) {
  Plan plan = worked_example();
  // The weight is worked out over the plan's months, not the creditor's own.
  plan.row(secured).field(rf::months) = "12";
  calculate_whole_plan(plan);

  EXPECT_EQ(plan.value(pv::unsecured_plan_total), " 13000   ");
  for (int k = 1; k <= 36; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(plan.row(attorney).payments[k], k <= 12 ? 10000 : 0);
    EXPECT_EQ(plan.row(secured).payments[k], k <= 12 ? 12693 : 22693);
    EXPECT_EQ(plan.row(unsecured).payments[k], 0);  // the pool lives in the totals only
    EXPECT_EQ(totals_of(plan, k), (MonthTotals{40748, 4075, 44823, 18055}));
  }
  for (int k = 37; k <= 60; ++k) EXPECT_EQ(totals_of(plan, k), (MonthTotals{0, 0, 0, 0})) << k;
  EXPECT_EQ(plan.row(secured).field(rf::months), "36");
  EXPECT_EQ(plan.row(secured).field(rf::status), "Y");
  EXPECT_EQ(plan.row(unsecured).field(rf::status), "Y");
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "     16136");
}

TEST(ProrataPlan, HeavyEarlyPaymentsAreLevelledOut) {
  // 500.00 fixed in months 1-3; levels 141.66 -> 131.42 -> 120.58 -> 109.09
  // within the first pass.
  Plan plan = calculation_plan("36", "0",
                               {{"1500", "0", "1500", "NIFSTN", "0", "3"}, {"3600", "0", "3600", "NIPSTN", "0", ""}});
  calculate_whole_plan(plan);
  for (int k = 1; k <= 36; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(plan.row(6).payments[k], k <= 3 ? 0 : 10909);
    EXPECT_EQ(plan.total(mt::to_creditors, k), k <= 3 ? 50000 : 10909);
    EXPECT_EQ(plan.total(mt::to_unsecureds, k), 0);
  }
  EXPECT_EQ(plan.row(6).field(rf::months), "36");
}

TEST(ProrataPlan, LevellingRepeatsPassesUntilNothingChanges) {
  // 120.00 fixed in month 1 stays under the first level (131.11); months 2
  // and 3 (500.00 each) bring the level down to 109.41, so a second pass
  // takes month 1 out as well: 109.09 in months 4 to 36.
  Plan plan = calculation_plan("36", "0",
                               {{"120", "0", "120", "NIFSTN", "0", "1"},
                                {"1000", "0", "1000", "NIFSTN", "0", "2"},
                                {"3600", "0", "3600", "NIPSTN", "0", ""}});
  plan.row(6).payments[2] = start_mark;
  calculate_whole_plan(plan);
  for (int k = 1; k <= 36; ++k) EXPECT_EQ(plan.row(7).payments[k], k <= 3 ? 0 : 10909) << k;
  EXPECT_EQ(plan.total(mt::to_creditors, 1), 12000);
}

TEST(ProrataPlan, WorkingValuesHeldIn32Bits) {
  // Large plans (a fixed attorney over 12 months, two pro-rata creditors)
  // where the 32-bit weights and their 32-bit sum (first case), the 32-bit
  // unsecured share u (second case) and the 32-bit month amount a of a
  // level above 2^24 cents (third case) give month 13 a cent less, or more,
  // than double-precision working values would.
  struct Case {
    const char* percent;
    const char* attorney;
    testing::CalcCreditor first, second;
    double to_creditors;
  };
  const Case cases[] = {
      {"0", "125000", {"876333", "0", "876333", "NIPSTN", "5", ""}, {"6929", "0", "6929", "NIPSTN", "0", ""}, 2992916},
      {"50",
       "26800",
       {"69446", "0", "69446", "NIPSTN", "0", ""},
       {"855935", "0", "855935", "NIPUNN", "0", ""},
       1456149},
      {"0", "0", {"7000002", "0", "7000002", "NIPSTN", "0", ""}, {"0", "0", "0", "NIPSCN", "0", ""}, 19444448},
  };
  for (const Case& c : cases) {
    Plan plan = calculation_plan("36", c.percent, {{"0", "0", c.attorney, "NIFATN", "0", "12"}, c.first, c.second});
    calculate_whole_plan(plan);
    EXPECT_EQ(plan.total(mt::to_creditors, 13), c.to_creditors) << c.percent;
  }
}

TEST(ProrataPlan, TotalPaidIsWholeDollarsRoundedDown) {
  // 12 months of 97.74 are 1,172.88 dollars.
  Plan plan = calculation_plan("12", "0", {{"1000", "0", "1000", "NIFSTN", "12", "12"}});
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "      1172");
}

TEST(ProrataPlan, MonthExcludedFromTheSecuredLevelOnlyStillGetsThePool) {
  // 150.00 fixed in month 1 lies between the secured level (115.00) and the
  // total level (215.00): month 1 leaves the secured level only.
  Plan plan = calculation_plan("10", "100",
                               {{"150", "0", "150", "NIFSTN", "0", "1"},
                                {"1000", "0", "1000", "NIPSTN", "0", ""},
                                {"1000", "0", "1000", "NIPUNN", "0", ""}});
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.row(6).payments[1], 0);
  EXPECT_EQ(totals_of(plan, 1), (MonthTotals{21500, 2150, 23650, 6500}));
  for (int k = 2; k <= 10; ++k) {
    EXPECT_EQ(plan.row(6).payments[k], 11111) << k;
    EXPECT_EQ(totals_of(plan, k), (MonthTotals{21500, 2150, 23650, 10389})) << k;
  }
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "      2365");
}

TEST(ProrataPlan, PaymentsAreWholeCentsAndMonthSumsFloor) {
  // Three equal weights share a level of 300.10 dollars: 100.0333... each,
  // kept as 100.03, as the plan file stores it; the month sums are what they
  // were with the fractions (each adds a share rounded down).
  Plan plan = calculation_plan("10", "0",
                               {{"1", "0", "1", "NIFSTN", "0", "1"},
                                {"1000", "0", "1000", "NIPSTN", "0", ""},
                                {"1000", "0", "1000", "NIPSTN", "0", ""},
                                {"1000", "0", "1000", "NIPSTN", "0", ""}});
  calculate_whole_plan(plan);
  for (int c = 6; c <= 8; ++c) {
    EXPECT_EQ(plan.row(c).payments[1], 9970);   // 29910 / 3
    EXPECT_EQ(plan.row(c).payments[2], 10003);  // 30010 / 3 = 10003.33...
  }
  EXPECT_EQ(plan.total(mt::to_creditors, 1), 100 + 29910);
  EXPECT_EQ(plan.total(mt::to_creditors, 2), 30009);  // 10003 -> 20006 -> 30009
  EXPECT_EQ(plan.total(mt::trustee_allocation, 2), 3001);
}

TEST(ProrataPlan, UnsecuredPercentChoosesThePool) {
  struct Case {
    const char* percent;
    double to_unsecureds, to_creditors;
  };
  const Case cases[] = {{"0", 0, 22693}, {"101", 0, 22693}, {"100", 36111, 58804}, {"50", 18055, 40748}};
  for (const Case& c : cases) {
    Plan plan = worked_example(c.percent);
    calculate_whole_plan(plan);
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(plan.value(pv::unsecured_plan_total), " 13000   ");
    for (int k : {1, 12, 13, 36}) {
      EXPECT_EQ(plan.total(mt::to_unsecureds, k), c.to_unsecureds);
      EXPECT_EQ(plan.total(mt::to_creditors, k), c.to_creditors);
    }
  }
}

TEST(ProrataPlan, StartMarkMovesTheStartForAllProrataCreditors) {
  Plan plan = worked_example();
  plan.row(secured).payments[7] = start_mark;
  plan.row(unsecured).payments[4] = start_mark;  // an earlier mark on a later row: the latest mark counts
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.row(unsecured).payments[4], 0);
  // committed = months 7-12 only: secured level 210.26, total level 390.82.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(plan.row(secured).payments[k], 0) << k;
    EXPECT_EQ(totals_of(plan, k), (MonthTotals{10000, 1000, 11000, 0})) << k;
  }
  EXPECT_EQ(plan.row(secured).payments[7], 11026);
  EXPECT_EQ(plan.row(secured).payments[13], 21026);
  for (int k = 7; k <= 36; ++k) EXPECT_EQ(plan.total(mt::to_creditors, k), 39082) << k;
}

TEST(ProrataPlan, StartMarkAfterThePlansLastMonthSpreadsNothing) {
  Plan plan = worked_example();
  plan.value(pv::plan_duration) = "12";
  plan.row(secured).payments[20] = start_mark;
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.row(secured).payments[20], 0);
  EXPECT_EQ(plan.row(secured).field(rf::months), "0 ");
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(totals_of(plan, k), (MonthTotals{10000, 1000, 11000, 0})) << k;
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "      1320");
}

TEST(ProrataPlan, NoDurationSpreadsNothingButTotalsTheFixedPayments) {
  for (const char* duration : {"  ", " 0", "-5"}) {
    Plan plan = worked_example();
    plan.value(pv::plan_duration) = duration;  // the attorney keeps its own 12 months
    calculate_whole_plan(plan);
    SCOPED_TRACE(duration);
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(plan.row(secured).payments[k], 0) << k;
    EXPECT_EQ(plan.total(mt::to_unsecureds, 1), 0);
    EXPECT_EQ(plan.row(attorney).payments[12], 10000);
    EXPECT_EQ(plan.value(pv::total_paid_into_plan), "      1320");
  }
}

TEST(ProrataPlan, CommitmentsReachingTheNeedLeaveNothingToSpread) {
  // The only pro-rata creditor is owed nothing and there is no unsecured
  // debt: the fixed payments already cover the need.
  Plan plan = calculation_plan("12", "50",
                               {{"1200", "0", "1200", "NIFSTN", "0", "12"}, {"0", "0", "UNKNOWN", "NIPSTN", "0", "7"}});
  plan.value(pv::total_paid_into_plan) = "      9999";
  calculate_whole_plan(plan);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(totals_of(plan, k), (MonthTotals{10000, 1000, 11000, 0})) << k;
  EXPECT_EQ(plan.row(6).field(rf::months), " 7");
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "      1320");
}

TEST(ProrataPlan, UnsecuredPartOfASecuredClaim) {
  struct Case {
    const char *claim, *value, *amount, *letters, *expected;
  };
  const Case cases[] = {
      {"5000", "8000", "6000", "NIFSTN", " 3000    "},  // value above the claim: value - claim
      {"8000", "5000", "6000", "NIVMTN", " 0       "},  // a mortgage has no unsecured part
      {"8000", "5000", "8000", "NIVSTN", " 0       "},  // paid in full
      {"8000", "5000", "6000", "NIVSCN", " 0       "},  // discharged, not retained
      {"8000", "5000", "6000", "NIVSNN", " 3000    "},  // offset counts as retained
      {"8000", "5000", "6000", "NDVSTN", " 0       "},  // paid direct
      {"8000", "5000", "6000", "NIVSTC", " 0       "},  // contingent
  };
  for (const Case& c : cases) {
    Plan plan = calculation_plan("36", "0", {{c.claim, c.value, c.amount, c.letters, "0", "36"}});
    calculate_prorata_plan(plan);
    EXPECT_EQ(plan.value(pv::unsecured_plan_total), c.expected) << c.letters;
  }
}

TEST(ProrataPlan, ContingentProrataCreditorIsNotCalculated) {
  Plan plan = worked_example();
  plan.row(secured).field(rf::contingency) = "C";
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.row(secured).field(rf::status), "N");
  for (int k = 1; k <= 60; ++k) EXPECT_EQ(plan.row(secured).payments[k], 0) << k;
  EXPECT_EQ(plan.value(pv::unsecured_plan_total), " 9000    ");
}

TEST(ProrataPlan, LargeUnsecuredTotalsKeepTheirDollars) {
  struct Case {
    const char* amount;
    const char* expected;
  };
  const Case cases[] = {
      {"9999999", " 9999999 "},
      {"12345678", " 12345678"},
      {"123456789", "123456792"},  // the 32-bit total, all nine digits
      {"999999999", "1000000000"},
  };
  for (const Case& c : cases) {
    Plan plan = calculation_plan("36", "0", {{"0", "0", c.amount, "NIPUNN", "0", ""}});
    calculate_prorata_plan(plan);
    const std::string text = plan.value(pv::unsecured_plan_total);
    ASSERT_EQ(text.size(), 9U);
    if (std::string_view(c.expected).size() == 9) {
      EXPECT_EQ(text, c.expected);
    } else {
      EXPECT_EQ(read_number(text), 1e9) << text;
    }
  }
}

TEST(ProrataPlan, DamagedPlanTermsStayWithinThePlansMonths) {
  // A duration of 99 is read as the plan's 60 months, a negative percentage
  // as no pool, a negative plan amount as a negative weight, amounts and
  // interest in exponent forms beyond their fields' digits as 0.
  Plan plan = calculation_plan("99", "-5",
                               {{"6000", "0", "6000", "NIFSTN", "0", "60"},
                                {"0", "0", "-9000", "NIPSTN", "0", ""},
                                {"1E30", "0", "1E30", "NIPSTN", "1E9", ""}});
  calculate_whole_plan(plan);
  for (int k = 1; k <= 60; ++k) {
    EXPECT_TRUE(std::isfinite(plan.row(6).payments[k])) << k;
    EXPECT_TRUE(std::isfinite(plan.row(7).payments[k])) << k;
    EXPECT_TRUE(std::isfinite(plan.total(mt::total_monthly_payment, k))) << k;
  }
  EXPECT_EQ(plan.total(mt::to_unsecureds, 1), 0);
  EXPECT_EQ(read_number(plan.value(pv::total_paid_into_plan)), 6600);
}

TEST(ProrataPlan, SecondStartMarkIsNotCountedAsMoney) {
  // The heavy-early plan with a second mark on the pro-rata creditor in a
  // month the run does not pay over.
  Plan plan = calculation_plan("36", "0",
                               {{"1500", "0", "1500", "NIFSTN", "0", "3"}, {"3600", "0", "3600", "NIPSTN", "0", ""}});
  plan.row(6).payments[1] = start_mark;
  plan.row(6).payments[2] = start_mark;
  calculate_whole_plan(plan);
  EXPECT_EQ(plan.row(6).payments[1], 0);
  EXPECT_EQ(plan.row(6).payments[2], start_mark);
  EXPECT_EQ(plan.total(mt::to_creditors, 2), 50000);
}

}  // namespace
}  // namespace tallowmere
