// Reading a case's inputs of the trustee's tests from its files and settings.
#include "cli/trustee_inputs.h"

#include <utility>

#include "calc/plan_solver.h"
#include "casefiles/case_budget.h"
#include "platform/text.h"

namespace tallowmere {

std::string budget_source(const ChosenCase& chosen) { return "income less expenses, " + chosen.name + ".INC"; }
std::string disposable_source(const ChosenCase& chosen) { return "disposable income, " + chosen.name + ".I13"; }

TrusteeTestCase trustee_test_case(const ChosenCase& chosen, const SuiteSettings& settings) {
  TrusteeTestCase test_case;
  test_case.inputs.income_less_expenses = read_income_less_expenses_cents(chosen.path);
  test_case.inputs.disposable_income = read_disposable_income_cents(chosen.path);
  // The settings file keeps cases by their upper-case names.
  if (const auto found = settings.cases.find(upper_case(chosen.name)); found != settings.cases.end()) {
    if (const auto cents = found->second.liquidation_cents)
      test_case.inputs.liquidation_value = static_cast<double>(*cents);
    test_case.inputs.commitment_months = found->second.commitment_months;
  }
  test_case.sources = {
      "income and expenses file " + chosen.name + ".INC", "Chapter 13 income file " + chosen.name + ".I13",
      "setting case." + chosen.name + ".liquidation_value", "setting case." + chosen.name + ".commitment_months"};
  return test_case;
}

ReportTests report_tests(const ChosenCase& chosen, const Plan& plan, const SuiteSettings& settings,
                         const TrusteeRule& rule) {
  const TrusteeTestCase test_case = trustee_test_case(chosen, settings);
  ReportTests tests;
  tests.results = apply_trustee_tests(plan, test_case.inputs, test_case.sources, rule);
  const auto table = [&](double cents, std::string source) {
    return ReportSolveTable{cents, std::move(source),
                            solve_plan(plan, cents, solve_first_duration, solve_last_duration, rule)};
  };
  if (const auto disposable = test_case.inputs.disposable_income)
    tests.disposable = table(*disposable, disposable_source(chosen));
  if (const auto budget = test_case.inputs.income_less_expenses) tests.budget = table(*budget, budget_source(chosen));
  return tests;
}

}  // namespace tallowmere
