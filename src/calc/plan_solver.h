// What plan a debtor can afford: the stored plan with only its duration and
// unsecured percent changed, calculated as the whole-plan calculate command
// ("P") calculates it, and for each duration the highest whole percent whose
// highest monthly payment fits a given amount.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/trustee_rule.h"
#include "plan/plan.h"

namespace tallowmere {

inline constexpr int solve_first_duration = 36;
inline constexpr int solve_last_duration = 60;
inline constexpr int solve_highest_percent = 100;

// The figures a calculated plan is judged by, in whole cents, as the plan
// files hold them (month totals are whole cents already, so storing them
// changes nothing):
//   highest_payment  the highest total monthly payment of months 1..duration
//   total_paid       total monthly payments of months 1..60 (its whole
//                    dollars are total_paid_into_plan)
//   unsecured_pool   payments to unsecureds of months 1..60
struct PlanFigures {
  double highest_payment = 0;
  double total_paid = 0;
  double unsecured_pool = 0;

  bool operator==(const PlanFigures&) const = default;
};

// The figures of a plan's month totals; months of the highest payment are
// 1..duration (a duration outside 1..60 counts as 60).
PlanFigures plan_figures(const Plan& plan, int duration);

// The plan values typing the duration and percent into the plan fields
// gives: the digits left-justified in the field's width ("48", "50 ").
void set_plan_terms(Plan& plan, int duration, int percent);

// The base plan with the duration and percent typed and then calculated
// as "P" does, every trustee share under `rule`.
Plan candidate_plan(const Plan& base, int duration, int percent, const TrusteeRule& rule = TrusteeRule{});

// One row of the answer: the highest percent 0..100 whose highest payment
// is at most the amount, with that plan's figures; no percent when even 0
// does not fit.
struct SolvedDuration {
  int duration = 0;
  std::optional<int> percent;
  PlanFigures figures;

  bool operator==(const SolvedDuration&) const = default;
};

// The figures of every percent 0..100 at one duration (entry p is percent
// p). The part of the calculation that does not depend on the percent runs
// once.
std::vector<PlanFigures> figures_by_percent(const Plan& base, int duration, const TrusteeRule& rule = TrusteeRule{});

// The figures of one base plan at each duration and percent, each
// calculated when first asked for and then kept, so that every amount a
// caller solves for (a report's two tables, check's tests) shares one
// calculation per duration and percent. The fixed part of a duration is
// calculated once for each search that needs a percent not yet known.
// Different durations may be asked for from different threads at once; one
// duration from one thread at a time.
class PlanTable {
 public:
  PlanTable(const Plan& base, const TrusteeRule& rule = TrusteeRule{});
  PlanTable(const PlanTable&) = delete;
  PlanTable& operator=(const PlanTable&) = delete;

  const Plan& base() const { return base_; }
  const TrusteeRule& rule() const { return rule_; }

  // The figures at a duration (1..60) and percent (0..100).
  const PlanFigures& figures(int duration, int percent);
  // How many plan calculations the table has made so far.
  int calculations() const { return calculations_.load(); }

 private:
  struct Duration {
    std::array<std::optional<PlanFigures>, solve_highest_percent + 1> by_percent;
    std::optional<Plan> fixed;  // the fixed part, kept while one search runs
  };
  friend SolvedDuration solve_duration(PlanTable& table, int duration, double amount_cents);

  const Plan& base_;
  TrusteeRule rule_;
  std::array<Duration, plan_months + 1> durations_;
  std::atomic<int> calculations_{0};
};

// The highest percent that fits amount_cents at one duration, found by
// bisection over the percents: the highest monthly payment cannot fall as
// the percent rises (the percent enters the calculation only as the
// unsecured share, which grows with it; a larger share raises the level the
// unsecured pool fills the months to, and the trustee's share of a month
// grows with what the month pays). A guard checks that the percent found
// fits, that the next one does not, and that the figures computed rise with
// the percent; should it ever trip, every percent is tried, so the answer is
// always what typing each percent and calculating would find.
SolvedDuration solve_duration(PlanTable& table, int duration, double amount_cents);

// The same search over any figures by percent: `figures_at(p)` gives the
// figures of percent p. `tried_every_percent` tells whether the guard
// tripped and every percent was tried.
SolvedDuration search_fitting_percent(int duration, double amount_cents,
                                      const std::function<const PlanFigures&(int percent)>& figures_at,
                                      bool* tried_every_percent = nullptr);

// For each duration first..last: the highest percent that fits
// amount_cents, exactly what typing each percent and calculating would
// find. Up to four threads share out the durations.
std::vector<SolvedDuration> solve_plan(PlanTable& table, double amount_cents, int first_duration = solve_first_duration,
                                       int last_duration = solve_last_duration);
std::vector<SolvedDuration> solve_plan(const Plan& base, double amount_cents, int first_duration = solve_first_duration,
                                       int last_duration = solve_last_duration,
                                       const TrusteeRule& rule = TrusteeRule{});

// The answer for one duration from its figures by percent, trying every
// percent from the highest down.
SolvedDuration best_fitting_percent(int duration, const std::vector<PlanFigures>& by_percent, double amount_cents);

// Whole cents as a plain decimal with a point and two decimals: "448.23",
// "0.05", "-12.50".
std::string dollars_text(double cents);

}  // namespace tallowmere
