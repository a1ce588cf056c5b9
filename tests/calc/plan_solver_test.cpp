#include "calc/plan_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/calculate_command.h"
#include "support/plan_builder.h"
#include "support/random_plans.h"

namespace tallowmere {
namespace {

// The pool is half of 13,000 dollars, the 9,000 claim plus the secured creditor's 4,000 above its
// value; 6,500 / 36 is 180.555..., kept as 180.55 a month.
TEST(PlanFigures, WorkedExampleAt36MonthsAndHalf) {
  Plan plan = testing::worked_example("50");
  calculate_whole_plan(plan);
  const PlanFigures figures = plan_figures(plan, 36);
  EXPECT_EQ(figures.highest_payment, 44823);
  EXPECT_EQ(figures.total_paid, 36 * 44823.0);
  EXPECT_EQ(figures.unsecured_pool, 36 * 18055.0);
  // 36 x 448.23 is 16,136.28 dollars; the plan value drops the cents, while the figures keep them.
  EXPECT_EQ(plan.value(pv::total_paid_into_plan), "     16136");
}

TEST(PlanFigures, HighestPaymentOnlyWithinTheDuration) {
  Plan plan;
  plan.total(mt::total_monthly_payment, 10) = 500;
  plan.total(mt::total_monthly_payment, 20) = 900;
  plan.total(mt::to_unsecureds, 20) = 300;
  // Month 20 lies outside the 12 months, so its 900 is not the highest payment, yet it still
  // counts in the total (500 + 900) and the pool.
  EXPECT_EQ(plan_figures(plan, 12), (PlanFigures{500, 1400, 300}));
  EXPECT_EQ(plan_figures(plan, 20), (PlanFigures{900, 1400, 300}));
  // A duration of 0 does not limit the months looked at, so month 20 counts again.
  EXPECT_EQ(plan_figures(plan, 0).highest_payment, 900);
}

// Numbers are left-justified here and padded to the field's width. One plan is reused for all
// cases, so "7  " after "100" also shows that no old digits remain.
TEST(PlanTerms, AreTheTextTypingGives) {
  Plan plan = testing::worked_example("100");
  const struct {
    int duration, percent;
    const char* duration_text;
    const char* percent_text;
  } cases[] = {{48, 50, "48", "50 "}, {9, 0, "9 ", "0  "}, {60, 100, "60", "100"}, {36, 7, "36", "7  "}};
  for (const auto& c : cases) {
    set_plan_terms(plan, c.duration, c.percent);
    EXPECT_EQ(plan.value(pv::plan_duration), c.duration_text);
    EXPECT_EQ(plan.value(pv::unsecured_percent), c.percent_text);
  }
}

// The fixed part computed once per duration gives, for every percent,
// exactly the month totals and plan values of the whole calculation.
TEST(FiguresByPercent, EqualTheWholeCalculationOfEveryPercent) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const Plan base = testing::random_plan(seed, 4 + static_cast<int>(seed % 9));
    for (int duration : {36, 47, 60}) {
      const std::vector<PlanFigures> figures = figures_by_percent(base, duration);
      // Stops the test here on a wrong size, because the loop below indexes up to 100.
      ASSERT_EQ(figures.size(), 101u);
      for (int percent = 0; percent <= 100; ++percent) {
        // The slow reference: a plan calculated in full for this one duration and percent.
        const Plan whole = candidate_plan(base, duration, percent);
        EXPECT_EQ(figures[static_cast<std::size_t>(percent)], plan_figures(whole, duration))
            << "seed " << seed << ", " << duration << " months, " << percent << " %";
      }
    }
  }
}

// The same under the trustee rules a district may set.
TEST(FiguresByPercent, EqualTheWholeCalculationUnderEveryRule) {
  const TrusteeRule rules[] = {TrusteeRule::percent_of(1000, TrusteeBase::receipts),
                               TrusteeRule::percent_of(800, TrusteeBase::receipts),
                               TrusteeRule::percent_of(650, TrusteeBase::payments)};
  for (unsigned seed = 21; seed <= 24; ++seed) {
    const Plan base = testing::random_plan(seed, 6 + static_cast<int>(seed % 5));
    for (const TrusteeRule& rule : rules) {
      const std::vector<PlanFigures> figures = figures_by_percent(base, 48, rule);
      for (int percent = 0; percent <= 100; percent += 3) {
        EXPECT_EQ(figures[static_cast<std::size_t>(percent)], plan_figures(candidate_plan(base, 48, percent, rule), 48))
            << "seed " << seed << ", " << rule.describe() << ", " << percent << " %";
      }
      // If the rule were ignored on both paths, the comparisons above would still agree; this
      // shows that it changes the figures.
      EXPECT_NE(figures[50], figures_by_percent(base, 48)[50]) << "seed " << seed << ", " << rule.describe();
    }
  }
}

TEST(BestFittingPercent, TheHighestThatFitsNotTheFirstThatFails) {
  // Payments that are not monotone in the percent: 2 % fits although 1 % does not.
  const std::vector<PlanFigures> by_percent{{100, 1, 0}, {300, 2, 1}, {200, 3, 2}, {400, 4, 3}};
  // The position in the list is the percent. With a limit of 250, a scan that stopped at the first
  // failure (300 at 1 %) would answer 0 instead of 2.
  EXPECT_EQ(best_fitting_percent(36, by_percent, 250), (SolvedDuration{36, 2, {200, 3, 2}}));
  EXPECT_EQ(best_fitting_percent(36, by_percent, 400), (SolvedDuration{36, 3, {400, 4, 3}}));
  // A payment equal to the limit fits; just below the cheapest one, no percent is given and the
  // figures stay empty.
  EXPECT_EQ(best_fitting_percent(36, by_percent, 100), (SolvedDuration{36, 0, {100, 1, 0}}));
  EXPECT_EQ(best_fitting_percent(36, by_percent, 99.99), (SolvedDuration{36, std::nullopt, {}}));
}

TEST(SolvePlan, WorkedExampleFitsHalfAt36Months) {
  const Plan base = testing::worked_example("0");
  // The base plan's own 0 percent does not matter, as the search puts in each percent it tries.
  const std::vector<SolvedDuration> rows = solve_plan(base, 44823, 36, 36);
  ASSERT_EQ(rows.size(), 1u);
  // 50 % needs exactly 448.23; 51 % more.
  EXPECT_EQ(rows[0].percent, 50);
  EXPECT_EQ(rows[0].figures.highest_payment, 44823);
  EXPECT_EQ(solve_plan(base, 44822, 36, 36)[0].percent, 49);
  // Less than the fixed attorney and the secured creditor need at 0 %.
  const double at_zero = figures_by_percent(base, 36)[0].highest_payment;
  EXPECT_EQ(solve_plan(base, at_zero - 1, 36, 36)[0].percent, std::nullopt);
  // value_or(-1) makes a missing percent fail the check.
  EXPECT_EQ(solve_plan(base, at_zero, 36, 36)[0].percent.value_or(-1) >= 0, true);
}

// The search finds exactly what trying every percent finds, on random plans
// of every kind of creditor, under each trustee rule, for amounts below,
// inside and above the range the percents span.
TEST(SolvePlan, TheSearchFindsWhatTryingEveryPercentFinds) {
  const TrusteeRule rules[] = {TrusteeRule{}, TrusteeRule::percent_of(1000, TrusteeBase::receipts),
                               TrusteeRule::percent_of(650, TrusteeBase::payments)};
  for (unsigned seed = 31; seed <= 42; ++seed) {
    const Plan base = testing::random_plan(seed, 5 + static_cast<int>(seed % 7));
    for (const TrusteeRule& rule : rules) {
      PlanTable table(base, rule);
      for (int duration : {36, 41, 60}) {
        const std::vector<PlanFigures> every = figures_by_percent(base, duration, rule);
        const double low = every.front().highest_payment;
        const double high = every.back().highest_payment;
        for (double amount : {low - 1, low, (low + high) / 2, (3 * low + high) / 4, high - 1, high, high + 1}) {
          bool tried_every = true;
          const SolvedDuration searched = search_fitting_percent(
              duration, amount, [&](int p) -> const PlanFigures& { return table.figures(duration, p); }, &tried_every);
          EXPECT_EQ(searched, best_fitting_percent(duration, every, amount))
              << "seed " << seed << ", " << rule.describe() << ", " << duration << " months, " << amount;
          EXPECT_FALSE(tried_every) << "seed " << seed << ", " << duration << " months";
        }
      }
    }
  }
}

// Figures that fall somewhere as the percent rises make the guard try every
// percent, so the answer is still the highest percent that fits.
TEST(SolvePlan, AFallInTheFiguresMakesTheSearchTryEveryPercent) {
  std::vector<PlanFigures> figures;
  for (int p = 0; p <= 100; ++p) figures.push_back({100.0 + p, 0, 0});
  figures[75].highest_payment = 120;  // falls from 174 to 120, then rises again
  const auto at = [&](int p) -> const PlanFigures& { return figures[static_cast<std::size_t>(p)]; };
  bool tried_every = false;
  const SolvedDuration solved = search_fitting_percent(48, 150, at, &tried_every);
  EXPECT_TRUE(tried_every);
  EXPECT_EQ(solved, best_fitting_percent(48, figures, 150));
  EXPECT_EQ(solved.percent, 75);

  // Rising figures: no fall-back, and the neighbours 50 and 51 decide.
  figures[75].highest_payment = 175;
  EXPECT_EQ(search_fitting_percent(48, 150, at, &tried_every).percent, 50);
  EXPECT_FALSE(tried_every);
}

// A table shared by several amounts calculates each duration and percent
// once: a search needs at most nine of the 101 percents, and a second
// amount reuses what the first computed.
TEST(SolvePlan, OneTableServesEveryAmount) {
  const Plan base = testing::worked_example("0");
  PlanTable table(base);
  const std::vector<SolvedDuration> first = solve_plan(table, 44823);
  EXPECT_LE(table.calculations(), 25 * 9);
  EXPECT_EQ(first, solve_plan(base, 44823));
  const int after_first = table.calculations();
  EXPECT_EQ(solve_plan(table, 44823), first);
  EXPECT_EQ(table.calculations(), after_first);
  solve_plan(table, 30000);
  EXPECT_LE(table.calculations(), after_first + 25 * 9);
}

TEST(SolvePlan, OneRowPerDuration) {
  // Without given durations the search covers 36 to 60 months, both included, hence 25 rows; the
  // limit of 1e9 cents is far above what 100 % needs.
  const std::vector<SolvedDuration> rows = solve_plan(testing::worked_example(), 1e9);
  ASSERT_EQ(rows.size(), 25u);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(rows[static_cast<std::size_t>(i)].duration, 36 + i);
    EXPECT_EQ(rows[static_cast<std::size_t>(i)].percent, 100);
  }
}

}  // namespace
}  // namespace tallowmere
