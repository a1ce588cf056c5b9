/*
 * Tests the check that tells whether a plan's stored payments and totals still follow from its
 * duration, percent and creditors. Most tests build a plan, run the whole calculation on it,
 * change something afterwards as an editor would, and compare the state and reasons that
 * check_plan_figures gives. The order matters: start marks go in before the calculation, which
 * uses them up, and stale terms are set after it. A trustee rule other than the default must be
 * handed alike to the calculation, to typed payments and to the check. The last two tests try both
 * directions on random plans: calculated plans must pass, and plans whose terms changed must be
 * caught.
 */
#include "calc/plan_terms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/calculate_command.h"
#include "calc/creditor_classes.h"
#include "calc/plan_solver.h"
#include "support/plan_builder.h"
#include "support/random_plans.h"

namespace tallowmere {
namespace {

using testing::calculation_plan;

// What the editor's entry rule does when a month payment is typed for a
// creditor not paid pro rata: the old payment leaves the month's totals,
// the new one joins them, and the creditor's status becomes N.
void type_month_payment(Plan& plan, int row, int month, double cents, const TrusteeRule& rule = TrusteeRule{}) {
  // A reference into the plan, overwritten last because the old payment must first be taken out of
  // the totals.
  double& cell = plan.row(row).payments[month];
  // The share is worked out from the positive payment in both directions, so taking a payment out
  // removes the same share that putting it in adds. Typing 150.00 over 100.00 thus raises
  // to_creditors by 50.00 net.
  const auto move = [&](double x, double sign) {
    const double share = rule.share(x);
    plan.total(mt::to_creditors, month) = std::floor(plan.total(mt::to_creditors, month) + sign * x);
    plan.total(mt::trustee_allocation, month) = std::floor(plan.total(mt::trustee_allocation, month) + sign * share);
    plan.total(mt::total_monthly_payment, month) =
        std::floor(plan.total(mt::total_monthly_payment, month) + sign * (x + share));
  };
  // A start mark is a flag in a payment cell, not an amount, so it must not reach the totals,
  // whether it is the old or the new content.
  if (cell != start_mark) move(cell, -1);
  if (cents != start_mark) move(cents, 1);
  cell = cents;
  plan.row(row).field(rf::status) = "N";
}

// The worked example with a staggered creditor: row 5 the attorney, fixed
// 1,200 over 12 months; row 6 a secured creditor pro rata (claim 10,000,
// value 6,000 at 10 %); row 7 an unsecured creditor of 9,000 pro rata;
// row 8 staggered, 50.00 in months 1 to 3. 36 months, 50 %.
Plan example_plan(std::string_view duration = "36", std::string_view percent = "50") {
  Plan plan = calculation_plan(duration, percent,
                               {{"1200", "0", "1200", "NIFARN", "0", "12"},
                                {"10000", "6000", "6000", "NIPSTN", "10", ""},
                                {"9000", "0", "9000", "NIPUNN", "0", ""},
                                {"150", "0", "150", "NIVSTN", "0", ""}});
  // These months are typed before the calculation, so the pro-rata run levels against them. The
  // later case that types month 20 after "P" depends on that.
  for (int k = 1; k <= 3; ++k) plan.row(8).payments[k] = 5000;
  return plan;
}

// Takes the plan by value, so the caller's plan stays uncalculated, and uses the default trustee
// rule.
Plan calculated(Plan plan) {
  calculate_whole_plan(plan);
  return plan;
}

// Changes the stored term without recalculating anything, which is how the tests make figures go
// stale. The text is padded to the field's own width.
void set_value(Plan& plan, int v, std::string_view text) {
  plan.value(v) = right_justify(text, static_cast<std::size_t>(plan_value_width(v)));
}

TEST(PlanTerms, StoredPlansOfTheIssue) {
  // The reasons are compared as a whole list, so their wording and order count as well. The base
  // of 13000.00 is the 9,000 of row 7 plus the 4,000 of row 6 above its secured value. The pool
  // expected is the one the calculation would pay in whole cents, not the exact product: at 50 %
  // it is 6499.80 for 36 months, 6500.16 for 48 and 6499.92 for 24, rather than 6500.00.
  const struct {
    const char* what;
    std::function<void(Plan&)> change;
    PlanTermsState state;
    std::vector<std::string> reasons;
  } cases[] = {
      {"calculated with P", [](Plan&) {}, PlanTermsState::follows, {}},
      {"the percent changed after P",
       [](Plan& p) { set_value(p, pv::unsecured_percent, "90"); },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 6499.80 is not the 11700.00 that 90 % of the unsecured base of 13000.00 gives"}},
      {"the duration lengthened after P",
       [](Plan& p) { set_value(p, pv::plan_duration, "48"); },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 6499.80 is not the 6500.16 that 50 % of the unsecured base of 13000.00 gives",
        "creditor 2, CREDITOR, is not paid in month 48, the plan's last"}},
      {"the duration shortened after P",
       [](Plan& p) { set_value(p, pv::plan_duration, "24"); },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 6499.80 is not the 6499.92 that 50 % of the unsecured base of 13000.00 gives",
        "creditor 2, CREDITOR, is paid in 12 months from 25 to 36, after the plan's 24 months"}},
      {"a creditor changed so its status is N",
       [](Plan& p) {
         // Contingency C takes row 6 and its 4,000 out of the unsecured base, which leaves 9000.00
         // and a pool of 4500.00. The N is a reason of its own.
         p.row(6).field(rf::contingency) = "C";
         p.row(6).field(rf::status) = "N";
       },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 6499.80 is not the 4500.00 that 50 % of the unsecured base of 9000.00 gives",
        "the unsecured total of 13000.00 is not the 9000.00 of the creditors in the unsecured base",
        "creditor 2, CREDITOR, has status N: not calculated since its last change"}},
      {"a fixed creditor's month payment typed after P",
       [](Plan& p) { type_month_payment(p, 5, 3, 15000); },
       PlanTermsState::follows,
       {}},
      {"a fixed creditor's months typed, then C on a pro-rata creditor",
       [](Plan& p) {
         // Month 13 lies past the fixed creditor's 12 months, so its run of payments grows longer
         // as well as uneven. Calculating row 6 afterwards must still leave a plan that follows
         // its terms.
         type_month_payment(p, 5, 3, 15000);
         type_month_payment(p, 5, 13, 2500);
         p.row(6).field(rf::status) = "N";
         ASSERT_TRUE(calculate_current_creditor(p, 6));
       },
       PlanTermsState::follows,
       {}},
      {"C on the fixed creditor, which clears the pro-rata run",
       [](Plan& p) {
         // Calculating the fixed creditor sets both pro-rata creditors back to N and empties the
         // pool, but the stored unsecured total stays at 13000.00, so no reason mentions it.
         p.row(5).field(rf::status) = "N";
         ASSERT_TRUE(calculate_current_creditor(p, 5));
       },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 0.00 is not the 6499.80 that 50 % of the unsecured base of 13000.00 gives",
        "creditor 2, CREDITOR, has status N: not calculated since its last change",
        "creditor 3, CREDITOR, has status N: not calculated since its last change"}},
      {"a fixed creditor's plan amount changed after P",
       [](Plan& p) { p.row(5).field(rf::plan_amount) = right_justify("1500", 9); },
       PlanTermsState::does_not_follow,
       {"creditor 1, CREDITOR: its payments in 12 months from 1 to 12 are not what its plan amount, interest and "
        "months "
        "give"}},
      {"an unsecured plan amount changed after P",
       [](Plan& p) { p.row(7).field(rf::plan_amount) = right_justify("12000", 9); },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 6499.80 is not the 7999.92 that 50 % of the unsecured base of 16000.00 gives",
        "the unsecured total of 13000.00 is not the 16000.00 of the creditors in the unsecured base"}},
      {"a staggered month typed after P (the run levels against it)",
       [](Plan& p) { type_month_payment(p, 8, 20, 30000); },
       PlanTermsState::does_not_follow,
       {"the unsecured pool of 6499.80 is not the 6499.78 that 50 % of the unsecured base of 13000.00 gives",
        "creditor 2, CREDITOR: its payments in 36 months from 1 to 36 are not what the plan's terms give"}},
      {"a fixed creditor left out after P but still paid",
       [](Plan& p) {
         // Status N alone does not condemn a fixed creditor: the typed months above leave N too,
         // and those plans follow. With intent S, the payments still stored for the creditor make
         // it a reason.
         p.row(5).field(rf::intent) = "S";
         p.row(5).field(rf::status) = "N";
       },
       PlanTermsState::does_not_follow,
       {"creditor 1, CREDITOR, has status N: not calculated since its last change"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a newly calculated example, so one change cannot leak into the next.
    Plan plan = calculated(example_plan());
    c.change(plan);
    const PlanTermsCheck check = check_plan_figures(plan);
    EXPECT_EQ(check.state, c.state);
    EXPECT_EQ(check.reasons, c.reasons);
  }
}

TEST(PlanTerms, NeverCalculatedPlans) {
  Plan fresh = testing::new_plan_of({testing::calculation_row({"1200", "0", "1200", "NIFARN", "0", "12"})});
  set_value(fresh, pv::plan_duration, "0");
  // Even a plan that went through the calculation with duration 0 counts as never calculated. The
  // duration is the single reason given: the creditor at status N in the second plan is not listed
  // beside it.
  for (const Plan& plan : {Plan{}, fresh, calculated(fresh)}) {
    const PlanTermsCheck check = check_plan_figures(plan);
    EXPECT_EQ(check.state, PlanTermsState::never_calculated);
    EXPECT_TRUE(check.never_calculated());
    EXPECT_EQ(check.reasons, std::vector<std::string>{"the plan's duration is 0: it has never been calculated"});
    EXPECT_EQ(plan_terms_notice(check),
              "The plan has never been calculated (its duration is 0). Calculate the plan with F7 \"P\" and save it.");
  }
}

TEST(PlanTerms, ImportedPlanNotYetCalculated) {
  // A new plan has a duration but every creditor still at status N.
  const Plan plan = testing::new_plan_of({testing::calculation_row({"1200", "0", "1200", "NIFARN", "0", "12"}),
                                          testing::calculation_row({"9000", "0", "9000", "NIPUNN", "0", ""})});
  // The duration is not 0, so the state is does_not_follow rather than never_calculated. The
  // attorney's 1,200 is outside the unsecured base, which is why the reasons speak of 9000.00.
  // Plan-wide reasons come first, then creditors numbered from 1 in row order.
  const PlanTermsCheck check = check_plan_figures(plan);
  EXPECT_EQ(check.state, PlanTermsState::does_not_follow);
  EXPECT_EQ(check.reasons,
            (std::vector<std::string>{
                "the unsecured pool of 0.00 is not the 4500.00 that 50 % of the unsecured base of 9000.00 gives",
                "the unsecured total of 0.00 is not the 9000.00 of the creditors in the unsecured base",
                "creditor 1, CREDITOR, has status N: not calculated since its last change",
                "creditor 2, CREDITOR, has status N: not calculated since its last change"}));
}

TEST(PlanTerms, StartMarksTheCalculationUsedUp) {
  // The attorney starts in month 4, the pro-rata run in month 7; both marks
  // are gone from the calculated plan, which still follows its terms.
  Plan plan = example_plan();
  // The marks must be in place before the calculation. Row 6 has none, yet it also begins in month
  // 7, because the pro-rata creditors share one start.
  plan.row(5).payments[4] = start_mark;
  plan.row(7).payments[7] = start_mark;
  plan = calculated(plan);
  // The mark has given way to the level payment, 1,200 / 12 = 100.00.
  ASSERT_EQ(plan.row(5).payments[4], 10000);
  ASSERT_EQ(plan.row(6).payments[6], 0);
  ASSERT_GT(plan.row(6).payments[7], 0);
  EXPECT_TRUE(check_plan_figures(plan).follows());

  // The percent changed afterwards is still seen.
  set_value(plan, pv::unsecured_percent, "75");
  EXPECT_EQ(check_plan_figures(plan).state, PlanTermsState::does_not_follow);
}

TEST(PlanTerms, PercentsThatGiveNoPoolAlike) {
  // The stored text changes from 0 to 101, but both give no pool, so the figures still fit. The
  // check has to compare what a percent yields, not how it is written.
  Plan plan = calculated(example_plan("36", "0"));
  set_value(plan, pv::unsecured_percent, "101");
  EXPECT_TRUE(check_plan_figures(plan).follows());
}

TEST(PlanTerms, RecalculatedPlanIsWhatPGives) {
  Plan plan = calculated(example_plan());
  set_value(plan, pv::unsecured_percent, "90");
  // Kept to show that recalculated_plan works on a copy, and used again below as the starting
  // point for the expected results.
  const Plan before = plan;
  const Plan recalculated = recalculated_plan(plan);
  EXPECT_EQ(plan.plan_values, before.plan_values);  // the plan itself untouched
  EXPECT_EQ(plan.month_totals, before.month_totals);
  Plan expected = before;
  calculate_whole_plan(expected);
  EXPECT_EQ(recalculated.plan_values, expected.plan_values);
  EXPECT_EQ(recalculated.month_totals, expected.month_totals);
  // 90 % of the unsecured base of 13000.00 is 11700.00, here in cents.
  EXPECT_EQ(plan_figures(recalculated, 36).unsecured_pool, 1170000);
  EXPECT_TRUE(check_plan_figures(recalculated).follows());

  const TrusteeRule eight = TrusteeRule::percent_of(800, TrusteeBase::receipts);
  Plan under_rule = before;
  calculate_whole_plan(under_rule, eight);
  EXPECT_EQ(recalculated_plan(before, eight).month_totals, under_rule.month_totals);
  // The check is given the rule the plan was calculated with, since the trustee's part of the
  // month totals depends on it.
  EXPECT_TRUE(check_plan_figures(under_rule, eight).follows());
}

TEST(PlanTerms, NoticeAndReasonsText) {
  PlanTermsCheck check;
  EXPECT_EQ(plan_terms_notice(check), "");
  check.state = PlanTermsState::does_not_follow;
  check.reasons = {"a", "b", "c", "d", "e"};
  // Three reasons are written out unless a limit is given, and the remainder is counted: five
  // reasons leave "and 2 more". A limit of 5 leaves no remainder to mention, and a limit of 0
  // gives the count alone, without "and".
  EXPECT_EQ(plan_terms_reasons_text(check), "a; b; c; and 2 more");
  EXPECT_EQ(plan_terms_reasons_text(check, 5), "a; b; c; d; e");
  EXPECT_EQ(plan_terms_reasons_text(check, 0), "5 more");
  check.reasons = {"the plan's pool is short"};
  EXPECT_EQ(plan_terms_notice(check),
            "The stored figures do not follow the plan's terms (the plan's pool is short). Calculate the plan again "
            "with F7 \"P\" and save it.");
}

// The month of a plan's pro-rata start mark as the calculation finds it:
// the latest first mark of a pro-rata creditor; 1 when none.
int prorata_start(const Plan& plan) {
  // For a calculated plan the result would be 1 once the marks are used up, so callers must ask
  // before calculating.
  int start = 1;
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    if (!is_prorata_creditor(plan.row(c))) continue;
    for (int k = 1; k <= plan_months; ++k) {
      if (plan.row(c).payments[k] != start_mark) continue;
      start = std::max(start, k);
      // Later marks of the same creditor do not count. With marks in months 4 and 9 on one
      // creditor and 7 on another, the start is 7, not 9.
      break;
    }
  }
  return start;
}

// Types a new payment into a month of the first fixed creditor "P" paid, no
// earlier than its first paid month.
void type_fixed_month(Plan& plan, unsigned seed, const TrusteeRule& rule) {
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    // Status Y picks a creditor the calculation has handled. If the plan has none, it stays as it
    // was.
    if (row.letter(rf::how_paid) != 'F' || row.letter(rf::status) != 'Y') continue;
    int first = 1;
    while (first < plan_months && (row.payments[first] == 0 || row.payments[first] == start_mark)) ++first;
    // The remainder runs from 0 to plan_months - first, so the month lies between first and
    // plan_months inclusive. If no payment is found, first stops at plan_months and the divisor is
    // 1, not 0.
    const int month = first + static_cast<int>(seed % static_cast<unsigned>(plan_months - first + 1));
    const double old = row.payments[month];
    // A start mark cannot be added to, so it is replaced by 12.34; any other cell goes up by
    // 12.34, so the typed amount differs from the old one.
    type_month_payment(plan, c, month, old == start_mark ? 1234 : old + 1234, rule);
    return;
  }
}

// Every plan "P" calculates follows its terms (the ones of duration 0 are
// never calculated), under either kind of trustee rule, and so does it after
// a fixed creditor's month is typed; except those whose pro-rata start mark
// lies after the duration.
TEST(PlanTerms, EveryCalculatedPlanFollowsItsTerms) {
  const TrusteeRule rules[] = {TrusteeRule{}, TrusteeRule::percent_of(650, TrusteeBase::payments)};
  int judged = 0;
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TrusteeRule& rule = rules[seed % 2];
    Plan plan = testing::random_plan(seed, 3 + static_cast<int>(seed % 15));
    // The duration and the start are read before the calculation below, which uses up the marks
    // that prorata_start looks for. Plans of duration 0 are kept in, to be judged as never
    // calculated.
    const double duration = plan_duration_months(plan);
    if (prorata_start(plan) > duration && duration > 0) continue;
    ++judged;
    calculate_whole_plan(plan, rule);
    const PlanTermsCheck check = check_plan_figures(plan, rule);
    ASSERT_EQ(check.state, duration == 0 ? PlanTermsState::never_calculated : PlanTermsState::follows)
        << plan_terms_reasons_text(check, 10);

    type_fixed_month(plan, seed, rule);
    const PlanTermsCheck typed = check_plan_figures(plan, rule);
    // Compared with the state found before typing, not with follows, so a plan of duration 0 must
    // remain never_calculated.
    EXPECT_EQ(typed.state, check.state) << plan_terms_reasons_text(typed, 10);
  }
  // Guards against the skip above leaving too little: more than 900 of the 1000 seeds must have
  // been judged.
  EXPECT_GT(judged, 900);
}

// Whether the plan pays anything from the pro-rata run: a pro-rata-paid
// creditor's payment or a pool.
bool pays_from_run(const Plan& plan) {
  // Any month of any creditor is enough, so the search stops at the first payment or pool found. A
  // start mark is not a payment.
  for (int k = 1; k <= plan_months; ++k) {
    if (plan.total(mt::to_unsecureds, k) > 0) return true;
    for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
      const double cell = plan.row(c).payments[k];
      if (plan.row(c).letter(rf::how_paid) == 'P' && cell != 0 && cell != start_mark) return true;
    }
  }
  return false;
}

// A change of percent or duration after "P" trips the check whenever "P"
// for the new terms pays a different pool (except where the stored plan
// pays nothing from the run, whose start the stored plan no longer shows).
TEST(PlanTerms, ChangedTermsAreSeen) {
  int judged = 0;
  for (unsigned seed = 1; seed <= 600; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Plan base = testing::random_plan(seed, 3 + static_cast<int>(seed % 15));
    const int duration = 1 + static_cast<int>(seed % 60);
    const int percent = static_cast<int>(seed * 7 % 101);
    // Each seed changes one term: multiples of 3 change the duration, the others the percent. Seed
    // 6 goes from 7 months to 3 at 42 %; seed 1 stays at 2 months and goes from 7 % to 18 %. The
    // remainder by 102 lets the new percent reach 101, which gives no pool.
    const int other_duration = seed % 3 == 0 ? 1 + static_cast<int>((seed / 3) % 60) : duration;
    const int other_percent = seed % 3 == 0 ? percent : static_cast<int>((seed * 13 + 5) % 102);
    Plan stored = candidate_plan(base, duration, percent);
    const Plan truth = candidate_plan(base, other_duration, other_percent);
    // The stored plan keeps the figures of its old terms and gets the new terms as text, while
    // truth holds what the new terms really pay.
    set_plan_terms(stored, other_duration, other_percent);
    // Compares the pool month by month, not just its sum. Where the two are alike, the change has
    // no effect on the pool that the check could be expected to notice.
    if (truth.month_totals[mt::to_unsecureds] == stored.month_totals[mt::to_unsecureds]) continue;
    if (!pays_from_run(stored)) continue;
    ++judged;
    EXPECT_EQ(check_plan_figures(stored).state, PlanTermsState::does_not_follow)
        << duration << " months " << percent << " % to " << other_duration << " months " << other_percent << " %";
  }
  // More than half of the 600 seeds must get past both skips, or the test would prove little.
  EXPECT_GT(judged, 300);
}

}  // namespace
}  // namespace tallowmere
