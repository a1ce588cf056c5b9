// What plan a debtor can afford: the stored plan with only its duration and
// unsecured percent changed, calculated as the whole-plan calculate command
// ("P") calculates it, and for each duration the highest whole percent whose
// highest monthly payment fits a given amount.
#pragma once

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

// For each duration first..last: the highest percent that fits
// amount_cents. Every percent is tried, so each answer is exactly what
// typing each percent and calculating would find, whatever the shape of the
// payments over the percents.
std::vector<SolvedDuration> solve_plan(const Plan& base, double amount_cents, int first_duration = solve_first_duration,
                                       int last_duration = solve_last_duration,
                                       const TrusteeRule& rule = TrusteeRule{});

// The answer for one duration from its figures by percent.
SolvedDuration best_fitting_percent(int duration, const std::vector<PlanFigures>& by_percent, double amount_cents);

// Whole cents as a plain decimal with a point and two decimals: "448.23",
// "0.05", "-12.50".
std::string dollars_text(double cents);

}  // namespace tallowmere
