// The figures the reports derive from a plan: payment runs, amounts, the
// unsecured claims and pool shares, the chart's month sums, the creditors
// left out and the feasibility verdict.
#include "reports/report_figures.h"

#include <gtest/gtest.h>

#include <numeric>

#include "calc/calculate_command.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::CalcCreditor;
using testing::calculation_plan;
using testing::worked_example;

// Builds a month array for a test from month and cents pairs. The index is the month number
// itself, counted from 1, and months not named stay 0, which payment_runs takes as no payment.
MonthAmounts months_of(std::initializer_list<std::pair<int, double>> cells) {
  MonthAmounts cents{};
  for (const auto& [month, amount] : cells) cents[month] = amount;
  return cents;
}

// A run goes on while the next month holds the same amount, so a zero month or a new amount ends
// it. 500 cents in months 4, 5 and 9 therefore give two runs, though the amounts are equal. With
// no payment at all runs_text says "none", while months_text is empty.
TEST(PaymentRuns, EqualMonthsJoinAndGapsOrChangesSplit) {
  struct Case {
    MonthAmounts cents;
    std::string text;
    std::string months;
  };
  MonthAmounts level{};
  for (int k = 1; k <= 12; ++k) level[k] = 44823;
  for (int k = 13; k <= 36; ++k) level[k] = 22693;
  const std::vector<Case> cases{
      {MonthAmounts{}, "none", ""},
      {level, "months 1\u201312: 448.23, months 13\u201336: 226.93", "1\u201336"},
      {months_of({{7, 1000}}), "month 7: 10.00", "7"},
      {months_of({{4, 500}, {5, 500}, {9, 500}}), "months 4\u20135: 5.00, month 9: 5.00", "4\u20135, 9"},
      // A start mark is no payment.
      {months_of({{1, start_mark}, {2, 100}}), "month 2: 1.00", "2"},
  };
  for (const Case& c : cases) {
    const auto runs = payment_runs(c.cents);
    EXPECT_EQ(runs_text(runs), c.text);
    EXPECT_EQ(months_text(runs), c.months);
  }
  // run_lines takes the range separator from its caller, here a plain hyphen, where runs_text
  // writes an en dash.
  EXPECT_EQ(run_lines(payment_runs(level), "-"), (std::vector<std::string>{"1-12: 448.23", "13-36: 226.93"}));
}

TEST(CentsText, DollarsAndCentsWithAPoint) {
  // The negative cases guard the sign: -5 cents has 0 whole dollars, so a sign taken from the
  // dollar part would be lost and the text would read 0.05.
  const std::vector<std::pair<double, std::string>> cases{
      {0, "0.00"}, {5, "0.05"}, {44823, "448.23"}, {1234567890, "12345678.90"}, {-5, "-0.05"}, {-12345, "-123.45"}};
  for (const auto& [cents, text] : cases) EXPECT_EQ(cents_text(cents), text) << cents;
}

TEST(PlanFigures, TheWorkedExample) {
  Plan plan = worked_example();
  // The results are read from the payments and month totals stored in the plan, so the calculation
  // has to run first.
  calculate_whole_plan(plan);
  const PlanResults results = plan_results(plan);
  EXPECT_EQ(cents_text(results.total_paid_cents), "16136.28");
  // Half of the 13,000.00 base is 6,500.00. Over 36 months that is 180.55 a month with the
  // fraction of a cent dropped, and 36 x 180.55 gives 6,499.80, not the full half.
  EXPECT_EQ(cents_text(results.unsecured_pool_cents), "6499.80");
  EXPECT_EQ(cents_text(results.trustee_cents), "1467.00");
  EXPECT_EQ(runs_text(results.monthly_payment), "months 1\u201336: 448.23");
  EXPECT_EQ(highest_monthly_payment(plan), 44823);
  // Row 6 receives 100.00 more from month 13 on, yet the plan's monthly payment stays level at
  // 448.23 for all 36 months.
  EXPECT_EQ(row_paid_cents(plan.row(6)), 12 * 12693 + 24 * 22693);

  // The secured creditor's unsecured part (claim 10,000 over value 6,000)
  // and the unsecured creditor's plan amount make the base of 13,000.
  EXPECT_EQ(unsecured_claim_dollars(plan.row(5)), 0);
  EXPECT_EQ(unsecured_claim_dollars(plan.row(6)), 4000);
  EXPECT_EQ(unsecured_claim_dollars(plan.row(7)), 9000);

  // 649980 x 4/13 = 199993.85 and x 9/13 = 449986.15: the left-over cent
  // goes to the larger remainder.
  const std::vector<double> shares = pool_shares(plan, results.unsecured_pool_cents);
  // Entry i belongs to creditor row 5 + i. Row 5 has no unsecured claim but keeps its place with a
  // 0, so the indexes still match the rows. Rounding down alone would give 199993 + 449986 =
  // 649979, one cent below the pool.
  EXPECT_EQ(shares, (std::vector<double>{0, 199994, 449986}));
  // The share is in cents and the claim in dollars: 1,999.94 of 4,000 is 49.9985 percent, shown as
  // 50.00. A claim of 0 gives an empty text, as there is nothing to divide by.
  EXPECT_EQ(percent_of_claim_text(shares[1], 4000), "50.00");
  EXPECT_EQ(percent_of_claim_text(0, 0), "");
  EXPECT_EQ(pool_shares(plan, 0), (std::vector<double>{0, 0, 0}));
}

// The claims 103, 203 and so on up to 703 do not divide these pools evenly, so rounded shares
// would miss the total unless the left-over cents are handed out. With a pool of 1 cent, one
// creditor gets it and six get 0. Whole cents are exact in a double, so the sum can be compared
// for equality.
TEST(PlanFigures, PoolSharesAlwaysAddUpToThePool) {
  std::vector<CalcCreditor> creditors;
  for (int i = 1; i <= 7; ++i)
    creditors.push_back({std::to_string(100 * i + 3), "0", std::to_string(100 * i + 3), "NIPUNN", "0", ""});
  const Plan plan = calculation_plan("36", "50", creditors);
  for (const double pool : {1.0, 99.0, 100001.0, 333333.0}) {
    const std::vector<double> shares = pool_shares(plan, pool);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0.0), pool) << pool;
  }
}

TEST(PlanFigures, ChartGroupsAddUpToEachMonthsPayment) {
  Plan plan = calculation_plan("36", "50",
                               {{"1200", "0", "1200", "NIFARN", "0", "12"},
                                {"5000", "0", "5000", "NIPMTN", "10", ""},
                                {"3000", "0", "3000", "NIPPTN", "0", ""},
                                {"2000", "1000", "1000", "NIPSTN", "10", ""},
                                {"9000", "0", "9000", "NIPUNN", "0", ""}});
  calculate_whole_plan(plan);
  const ChartMonths chart = chart_months(plan);
  EXPECT_EQ(chart.last_month, 36);
  // The loop runs to plan_months, not to the chart's last month, so months after the plan's end
  // are compared too. The plan's total includes the trustee's share, so the chart groups must
  // carry that share as well for the sums to agree.
  for (int k = 1; k <= plan_months; ++k) {
    double sum = 0;
    for (const MonthAmounts& group : chart.cents) sum += group[k];
    EXPECT_EQ(sum, plan.total(mt::total_monthly_payment, k)) << "month " << k;
  }
  EXPECT_GT(chart.cents[static_cast<int>(ChartGroup::secured)][1], 0);
  EXPECT_GT(chart.cents[static_cast<int>(ChartGroup::priority)][1], 0);
  // The attorney (debt type A) in a group of its own.
  EXPECT_EQ(chart.cents[static_cast<int>(ChartGroup::attorney)][1], 120000 / 12);
  // The attorney's 1,200.00 is spread over 12 months at 100.00 each, so month 13 is the first
  // without it.
  EXPECT_EQ(chart.cents[static_cast<int>(ChartGroup::attorney)][13], 0);
  EXPECT_EQ(chart.cents[static_cast<int>(ChartGroup::other_fixed)][1], 0);
}

TEST(PlanFigures, WhyACreditorIsLeftOut) {
  // The letters are read by position: the second is the disposition, the fourth the debt type and
  // the sixth the contingency mark. An empty reason means the creditor is not left out.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"NIPUNN", ""},
      {"NIPETN", "excluded from the plan (debt type E)"},
      {"NDPSTN", "paid directly by the debtor, outside the plan (disposition D)"},
      {"NIPUNC", "contingent or disputed (C): not calculated"},
      {"NIPUNY", "contingent or disputed (Y): not calculated"},
  };
  for (const auto& [letters, reason] : cases) {
    const Plan plan = calculation_plan("36", "50", {{"100", "0", "100", letters, "0", ""}});
    EXPECT_EQ(reason_left_out(plan.row(5)), reason) << letters;
  }
}

// The plan of the heavy early payments: 550.00 in months 1 to 3 (500.00
// fixed and its trustee share), 120.00 in months 4 to 36.
Plan heavy_early_plan() {
  // The fixed creditor takes 1,500.00 / 3 = 500.00 a month, 550.00 with the trustee's tenth. The
  // pro rata creditor's 3,600.00 falls on the 33 months left: about 109.09 a month, or 120.00 with
  // the tenth added.
  Plan plan = calculation_plan("36", "0",
                               {{"1500", "0", "1500", "NIFSTN", "0", "3"}, {"3600", "0", "3600", "NIPSTN", "0", ""}});
  calculate_whole_plan(plan);
  return plan;
}

TEST(Feasibility, VerdictOnBudgetsThatCoverFallShortOrAreMissing) {
  Plan worked = worked_example();
  calculate_whole_plan(worked);
  const Plan heavy = heavy_early_plan();
  // The verdict texts below are built on these two amounts, so the test stops here if the
  // calculation gives others.
  ASSERT_EQ(heavy.total(mt::total_monthly_payment, 1), 55000);
  ASSERT_EQ(heavy.total(mt::total_monthly_payment, 4), 12000);

  // Each case points to one of the plans above, which must outlive the table. The budget and the
  // disposable income are in dollars, but the margin is in cents and negative when the plan falls
  // short.
  struct Case {
    const Plan* plan;
    std::optional<BudgetTotals> budget;
    double disposable;
    std::string verdict;
    double budget_margin;
  };
  // The second budget leaves exactly 448.23, which pins down that a margin of 0 still counts as
  // covered. In the short cases the text adds "at most" and names the months, even where the
  // payment is level.
  const std::vector<Case> cases{
      {&worked, BudgetTotals{2000, 1387.5}, 612.5,
       "the plan needs 448.23 a month; income less expenses is 612.50: 164.27 to spare", 16427},
      {&worked, BudgetTotals{1000, 551.77}, 612.5,
       "the plan needs 448.23 a month; income less expenses is 448.23: 0.00 to spare", 0},
      {&heavy, BudgetTotals{1800, 1500}, 300,
       "the plan needs 550.00 a month at most; income less expenses is 300.00: short by 250.00 in months 1\u20133",
       -25000},
      {&worked, BudgetTotals{1000, 600}, 612.5,
       "the plan needs 448.23 a month at most; income less expenses is 400.00: short by 48.23 in months 1\u201336",
       -4823},
      {&worked, std::nullopt, 612.5,
       "the plan needs 448.23 a month; the case has no income and expenses record, so the plan cannot be "
       "tested against the debtor's budget",
       0},
  };
  for (const Case& c : cases) {
    const Feasibility f = judge_feasibility(*c.plan, c.budget, c.disposable);
    EXPECT_EQ(f.verdict, c.verdict);
    // A missing budget and one that just covers the plan both give a margin of 0, so has_budget is
    // what tells them apart.
    EXPECT_EQ(f.has_budget, c.budget.has_value());
    EXPECT_EQ(f.budget_margin_cents, c.budget_margin);
    // This margin is worked out with or without a budget, against the highest month: 30000 - 55000
    // = -25000 for the heavy plan.
    EXPECT_EQ(f.disposable_margin_cents, c.disposable * 100 - f.highest_payment_cents);
    EXPECT_TRUE(f.disposable_verdict.starts_with("against the disposable income of the Chapter 13 plan data ("))
        << f.disposable_verdict;
  }
}

TEST(Feasibility, AgainstTheDisposableIncome) {
  Plan worked = worked_example();
  calculate_whole_plan(worked);
  EXPECT_EQ(judge_feasibility(worked, std::nullopt, 612.5).disposable_verdict,
            "against the disposable income of the Chapter 13 plan data (612.50): 164.27 to spare");
  EXPECT_EQ(judge_feasibility(worked, std::nullopt, 400).disposable_verdict,
            "against the disposable income of the Chapter 13 plan data (400.00): short by 48.23");
}

TEST(Feasibility, ShortMonthsInRunsOfEqualShortfall) {
  const Plan heavy = heavy_early_plan();
  // With 100.00 to spend, months 1 to 3 lack 550.00 - 100.00 = 450.00 and months 4 to 36 lack
  // 20.00. Shortfalls are held as positive cents, and the verdict lists both runs.
  const Feasibility f = judge_feasibility(heavy, BudgetTotals{100, 0}, 0);
  ASSERT_EQ(f.short_months.size(), 2u);
  EXPECT_EQ(f.short_months[0].first_month, 1);
  EXPECT_EQ(f.short_months[0].last_month, 3);
  EXPECT_EQ(f.short_months[0].cents, 45000);
  EXPECT_EQ(f.short_months[1].first_month, 4);
  EXPECT_EQ(f.short_months[1].last_month, 36);
  EXPECT_EQ(f.short_months[1].cents, 2000);
  EXPECT_EQ(
      f.verdict,
      "the plan needs 550.00 a month at most; income less expenses is 100.00: short by 450.00 in months 1\u20133, "
      "20.00 in months 4\u201336");
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

TEST(PdfAmounts, ThousandsSeparatorsAndTwoDecimals) {
  const std::vector<std::pair<double, std::string>> cents{
      {0, "0.00"},
      {5, "0.05"},
      {-5, "-0.05"},
      {99999, "999.99"},
      {100000, "1,000.00"},
      {135784, "1,357.84"},
      {-1234567, "-12,345.67"},
      {12345678901, "123,456,789.01"},
  };
  for (const auto& [value, text] : cents) EXPECT_EQ(amount_text(value), text) << value;
  // A stored field holds dollars as text, perhaps padded with blanks. What does not read as a
  // number comes back as it stands, and an empty field stays empty instead of turning into 0.00.
  const std::vector<std::pair<std::string, std::string>> stored{
      {"612.5", "612.50"}, {"90000", "90,000.00"}, {"  1150 ", "1,150.00"}, {"0", "0.00"}, {"", ""}, {"none", "none"},
      {"-", "-"},
  };
  for (const auto& [field, text] : stored) EXPECT_EQ(stored_amount_text(field), text) << field;
}

// An amount here is a number with exactly two decimals that stands by itself. A minus or dollar
// sign before it, or a colon or bracket after it, does not matter, but a letter joined to its
// front or a further point and digit behind it leaves the text unchanged.
TEST(PdfAmounts, AmountsInALineOfTextGetTheirSeparators) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"the plan needs at most 1357.84 a month", "the plan needs at most 1,357.84 a month"},
      {"deficiency 7500.00 (claim 18500.00 less value 11000.00)",
       "deficiency 7,500.00 (claim 18,500.00 less value "
       "11,000.00)"},
      {"not met by 2400.00: short", "not met by 2,400.00: short"},
      {"-1234567.89 and $1000.00", "-1,234,567.89 and $1,000.00"},
      {"612.50 and 999.99", "612.50 and 999.99"},
      // Not amounts: whole numbers, dates, versions, more decimals, words.
      {"line 23c, 2026-03-02, 36 months, 1000 dollars", "line 23c, 2026-03-02, 36 months, 1000 dollars"},
      {"1234.5 1234.567 1234.56.7 A1234.56", "1234.5 1234.567 1234.56.7 A1234.56"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(with_thousands_separators(text), shown) << text;
}

TEST(CalendarMonths, FromTheFirstPaymentDate) {
  struct Case {
    std::string date;
    std::optional<std::pair<int, int>> month;  // year, month
  };
  // Two-digit years up to 87 fall in the 2000s and those from 88 in the 1900s. The form is strict:
  // two digits for each part, slashes between them, month 01 to 12 and a day above 00. Anything
  // else, blanks included, gives no month.
  const std::vector<Case> cases{
      {"02/14/90", std::pair{1990, 2}}, {"04/01/26", std::pair{2026, 4}}, {"12/31/87", std::pair{2087, 12}},
      {"01/01/88", std::pair{1988, 1}}, {"        ", std::nullopt},       {"13/01/26", std::nullopt},
      {"00/01/26", std::nullopt},       {"04/00/26", std::nullopt},       {"4/1/26", std::nullopt},
      {"04-01-26", std::nullopt},       {"04/01/2X", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<DueMonth> first = first_due_month(c.date);
    // Stopping on a mismatch here keeps the dereference of c.month below from reaching an empty
    // optional.
    ASSERT_EQ(first.has_value(), c.month.has_value()) << c.date;
    if (first) {
      EXPECT_EQ(std::pair(first->year, first->month), *c.month) << c.date;
    }
  }
  // Plan month 1 is the month of the first payment itself, so month k lies k - 1 months later.
  // Month 11 is December 1990, month 12 rolls over to January 1991, and month 60 is 59 months on,
  // in January 1995.
  const DueMonth feb_1990{1990, 2};
  EXPECT_EQ(calendar_month_text(due_month(feb_1990, 1)), "Feb 1990");
  EXPECT_EQ(calendar_month_text(due_month(feb_1990, 12)), "Jan 1991");
  EXPECT_EQ(due_month_code(due_month(feb_1990, 11)), "1990-12");
  EXPECT_EQ(due_month_code(due_month(feb_1990, 60)), "1995-01");
  // The span text brings its own leading blank and brackets, so it can be joined straight to the
  // month numbers. Without a first payment date it is empty, and the line then reads correctly
  // with plan months alone.
  EXPECT_EQ(calendar_span_text(feb_1990, 1, 12), " (Feb 1990 \u2013 Jan 1991)");
  EXPECT_EQ(calendar_span_text(feb_1990, 7, 7), " (Aug 1990)");
  EXPECT_EQ(calendar_span_text(std::nullopt, 1, 12), "");
  const std::vector<PaymentRun> runs{{1, 12, 44823}, {13, 13, 100000}};
  EXPECT_EQ(dated_runs_text(runs, feb_1990),
            "months 1\u201312 (Feb 1990 \u2013 Jan 1991): 448.23, month 13 (Feb 1991): 1,000.00");
  EXPECT_EQ(dated_runs_text(runs, std::nullopt), "months 1\u201312: 448.23, month 13: 1,000.00");
  EXPECT_EQ(dated_runs_text({}, feb_1990), "none");
  EXPECT_EQ(amount_run_lines(runs), (std::vector<std::string>{"1\u201312: 448.23", "13: 1,000.00"}));
}

}  // namespace
}  // namespace tallowmere
