// The tests a Chapter 13 trustee applies to a plan before it is confirmed:
// feasibility (the debtor's budget covers the payments), the best interest
// of creditors (the unsecured creditors get at least what a liquidation
// would give them), the commitment period (a plan shorter than it pays the
// unsecured creditors in full) and the disposable income (all of it over the
// commitment period goes into the plan). Each is met, not met (by how much)
// or not known (what it lacks). Pure: the caller reads files and settings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/plan_solver.h"
#include "plan/plan.h"

namespace tallowmere {

// What the tests compare the plan with; a missing one makes the tests that
// need it not known. Amounts in whole cents.
struct TrusteeTestInputs {
  std::optional<double> income_less_expenses;  // a month, from the income and expenses file
  std::optional<double> disposable_income;     // a month, from the Chapter 13 income file
  std::optional<double> liquidation_value;     // what a liquidation would give the unsecured creditors
  std::optional<int> commitment_months;        // the applicable commitment period
};

// How to name each input when it is missing, after "no": "income and
// expenses file DEMO.INC", "setting case.DEMO.liquidation_value".
struct TrusteeTestSources {
  std::string income_less_expenses;
  std::string disposable_income;
  std::string liquidation_value;
  std::string commitment_months;
  // What feasibility calls the budget in its verdict ("income less
  // expenses is 612.50").
  std::string budget_name = "income less expenses";
  // A file that is there but gives no figure (empty, damaged): the words
  // after "not known: " in place of "no " and the source ("DEMO.INC is
  // damaged (field 27 holds 'x1')"). Empty: the figure is there or the file
  // is missing.
  std::string income_less_expenses_unknown{};
  std::string disposable_income_unknown{};
};

enum class TestVerdict { met, not_met, not_known };

struct TrusteeTestResult {
  std::string_view name;  // "Feasibility", ...
  TestVerdict verdict = TestVerdict::not_known;
  std::string text;  // "met: ...", "not met by 12.50: ...", "not known: ..."
  // Best interest not met: the lowest percent at the plan's duration whose
  // pool meets the liquidation value (none when not even 100 % does).
  std::optional<int> lowest_percent;
};

inline constexpr std::string_view feasibility_test_name = "Feasibility";
inline constexpr std::string_view best_interest_test_name = "Best interest of creditors";
inline constexpr std::string_view commitment_test_name = "Commitment period";
inline constexpr std::string_view disposable_test_name = "Disposable income";

// The plan's unsecured percent as stored, read as a whole number.
int plan_unsecured_percent(const Plan& plan);

// The four tests of a plan as it stands (its stored month totals and
// values), in the order above. Feasibility takes the highest total monthly
// payment of all 60 months. Best interest, when not met, calculates the
// plan at every percent of its duration as "P" does to find the lowest
// percent that meets it, under `rule`.
std::vector<TrusteeTestResult> apply_trustee_tests(const Plan& plan, const TrusteeTestInputs& inputs,
                                                   const TrusteeTestSources& sources,
                                                   const TrusteeRule& rule = TrusteeRule{});

// The plan against the debtor's budget (income less expenses a month, whole
// cents), the one feasibility reckoning of the trustee tests and the
// reports. The debtor pays every month that holds a payment, also after the
// plan's duration (a fixed creditor with more months), so all 60 months
// count.
struct BudgetTest {
  double highest_payment = 0;  // the highest total monthly payment, cents
  double margin = 0;           // the budget less the highest payment; below 0 the plan is short
  // [1..60] what the month's total monthly payment is above the budget; 0
  // in a month the budget covers.
  std::array<double, plan_months + 1> shortfall{};
  bool met() const { return margin >= 0; }
};
BudgetTest test_against_budget(const Plan& plan, double budget_cents);

// Months in runs, ascending: {1..12, 20, 30..36} gives "1-12, 20, 30-36",
// with `dash` between the first and last month of a run; "" for none.
std::string month_runs_text(const std::vector<int>& months, std::string_view dash = "-");

// "Feasibility: met: ..."
std::string trustee_test_line(const TrusteeTestResult& result);

// 3 when a test is not met, else 0 (tests not known do not count).
int trustee_tests_status(const std::vector<TrusteeTestResult>& results);

}  // namespace tallowmere
