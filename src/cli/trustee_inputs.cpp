// Reading a case's inputs of the trustee's tests from its files and settings.
#include "cli/trustee_inputs.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "calc/plan_solver.h"
#include "casefiles/budget_totals.h"
#include "cases/budget_record_check.h"
#include "cases/plan_data_layout.h"
#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Dollars as read from a field, in whole cents (the nearest cent).
double cents_of(double dollars) { return std::round(dollars * 100); }

}  // namespace

std::string budget_source(const Case& kase) { return "income less expenses, " + kase.name() + ".INC"; }
std::string disposable_source(const Case& kase) { return "disposable income, " + kase.name() + ".I13"; }

std::optional<double> income_less_expenses_cents(const Case& kase) {
  const CheckedRecord checked = read_checked_income_record(kase.file(CaseFile::income));
  if (!checked.check.sound()) return std::nullopt;
  const BudgetTotals totals = budget_totals_of(checked.record);
  return cents_of(totals.income) - cents_of(totals.expenses);
}

std::optional<double> plan_data_disposable_cents(const Case& kase) {
  const CheckedRecord checked = read_checked_plan_data_record(kase.file(CaseFile::plan_data));
  if (!checked.check.sound()) return std::nullopt;
  return cents_of(
      read_number(std::string_view(checked.record).substr(plan_data_disposable_offset, plan_data_disposable_width)));
}

TrusteeTestCase trustee_test_case(const Case& kase, const SuiteSettings& settings) {
  const std::string& name = kase.name();
  TrusteeTestCase test_case;
  test_case.inputs.income_less_expenses = income_less_expenses_cents(kase);
  test_case.inputs.disposable_income = plan_data_disposable_cents(kase);
  // The settings file keeps cases by their upper-case names.
  if (const auto found = settings.cases.find(upper_case(name)); found != settings.cases.end()) {
    if (const auto cents = found->second.liquidation_cents)
      test_case.inputs.liquidation_value = static_cast<double>(*cents);
    test_case.inputs.commitment_months = found->second.commitment_months;
  }
  test_case.sources = {"income and expenses file " + name + ".INC", "Chapter 13 income file " + name + ".I13",
                       "setting case." + name + ".liquidation_value", "setting case." + name + ".commitment_months"};
  return test_case;
}

ReportTests report_tests(const Case& kase, const Plan& plan, const SuiteSettings& settings, const TrusteeRule& rule) {
  const TrusteeTestCase test_case = trustee_test_case(kase, settings);
  ReportTests tests;
  tests.results = apply_trustee_tests(plan, test_case.inputs, test_case.sources, rule);
  const auto table = [&](double cents, std::string source) {
    return ReportSolveTable{cents, std::move(source),
                            solve_plan(plan, cents, solve_first_duration, solve_last_duration, rule)};
  };
  if (const auto disposable = test_case.inputs.disposable_income)
    tests.disposable = table(*disposable, disposable_source(kase));
  if (const auto budget = test_case.inputs.income_less_expenses) tests.budget = table(*budget, budget_source(kase));
  return tests;
}

}  // namespace tallowmere
