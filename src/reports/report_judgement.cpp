// Working out what the report judges, one PlanTable shared by its tables.
#include "reports/report_judgement.h"

#include <cmath>

#include "calc/claim_tests.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// The table at the plan's percent, asked for before the solve tables so
// that their searches reuse each duration's fixed part and then let it go.
RequiredPayments required_payments(const Plan& plan, PlanTable& table) {
  RequiredPayments required;
  const double stored = read_number(plan.value(pv::unsecured_percent));
  required.percent = plan_unsecured_percent(plan);
  if (stored != required.percent || required.percent < 0 || required.percent > solve_highest_percent) {
    required.not_made =
        "the table is calculated at whole percents from 0 to 100, and the plan's unsecured percent is " +
        trim(plan.value(pv::unsecured_percent));
    return required;
  }
  for (int duration = solve_first_duration; duration <= solve_last_duration; ++duration) {
    required.highest_payment[static_cast<std::size_t>(duration)] =
        table.figures(duration, required.percent).highest_payment;
  }
  return required;
}

ReportSolveTable solve_table(PlanTable& table, double cents, std::string source) {
  return {cents, std::move(source), solve_plan(table, cents, solve_first_duration, solve_last_duration)};
}

// The Tests section from the inputs: the six tests of the plan judged and
// the solve tables of the stored plan.
void judge_tests(ReportJudgement& judgement, const ReportTestInputs& tests, const TrusteeRule& rule, PlanTable& table) {
  judgement.results = plan_test_results(judgement.judged, tests.inputs, tests.sources, rule);
  if (const auto disposable = tests.inputs.disposable_income) {
    judgement.disposable = solve_table(table, *disposable, tests.disposable_source);
  }
  if (const auto budget = tests.inputs.income_less_expenses) {
    judgement.budget = solve_table(table, *budget, tests.budget_source);
  }
}

// The Tests section from what the caller worked out: its four results
// judge the stored plan, so they stand only when that plan is the one
// judged.
void given_tests(ReportJudgement& judgement, const ReportTests& given) {
  const JudgedPlan& judged = judgement.judged;
  if (!judged.judged()) {
    judgement.results = plan_test_results(judged, {}, {});
  } else {
    if (judged.recalculated) {
      // The tests' inputs were not given: only the claim tests, which need
      // none, are judged of the recalculated plan.
      for (const TrusteeTestResult& result : given.results) {
        TrusteeTestResult unjudged = not_judged_result(result.name, judged);
        unjudged.text = "not judged: the test's inputs were not given for the recalculated plan";
        judgement.results.push_back(unjudged);
      }
    } else {
      judgement.results = given.results;
    }
    judgement.results.push_back(priority_claims_test(*judged.plan));
    judgement.results.push_back(secured_claims_test(*judged.plan));
  }
  judgement.disposable = given.disposable;
  judgement.budget = given.budget;
}

}  // namespace

ReportJudgement judge_report(const ReportCase& report, const ReportOptions& options, PlanTable& table) {
  ReportJudgement judgement;
  judgement.judged = judge_plan(report.plan(), options.recalculate, report.trustee);
  judgement.required = required_payments(report.plan(), table);
  if (options.tests) {
    judgement.has_tests = true;
    judge_tests(judgement, *options.tests, report.trustee, table);
  } else if (report.tests) {
    judgement.has_tests = true;
    given_tests(judgement, *report.tests);
  }
  return judgement;
}

}  // namespace tallowmere
