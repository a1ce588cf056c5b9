// What the PDF report judges and calculates before it draws anything: the
// plan its verdicts are about, the six tests, the monthly payment the plan
// needs for each duration 36 to 60, and the solve tables of the Tests
// section, every calculation from one PlanTable of the stored plan.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/plan_solver.h"
#include "calc/trustee_tests.h"
#include "reports/plan_verdicts.h"
#include "reports/report_case.h"

namespace tallowmere {

// What the trustee's tests compare the plan with, how the solve tables
// name their amounts ("disposable income, DEMO.I13", "income less expenses
// (Schedule J line 23c, from the income and expenses record)"), and the
// case's means test when its facts give any of it (check judges with the
// same).
struct ReportTestInputs {
  TrusteeTestInputs inputs;
  TrusteeTestSources sources;
  std::string disposable_source;
  std::string budget_source;
  std::optional<MeansTestCase> means{};
};

struct ReportOptions {
  // Judge (and show) the plan as F7 "P" calculates it for its stored terms,
  // in memory, instead of the stored figures.
  bool recalculate = false;
  // The Tests section's inputs. Without them the section is made from the
  // results and tables the caller put in ReportCase::tests, if any (they
  // judge the stored plan; the report adds the two claim tests).
  std::optional<ReportTestInputs> tests;
};

// For each duration 36..60 the highest monthly payment of the plan F7 "P"
// calculates at that duration and the plan's unsecured percent (the
// solver's own calculation, nothing stored).
struct RequiredPayments {
  int percent = 0;
  std::string not_made;                                   // why there is no table ("" when there is)
  std::array<double, plan_months + 1> highest_payment{};  // [36..60], cents
};

struct ReportJudgement {
  JudgedPlan judged;
  bool has_tests = false;                  // the report has a Tests section
  std::vector<TrusteeTestResult> results;  // the six tests, as check prints them
  // How the means test decided, after the tests (means_test_lines).
  std::vector<std::string> means_lines;
  std::optional<ReportSolveTable> disposable;
  std::optional<ReportSolveTable> budget;
  RequiredPayments required;
};

// The judgement, `table` (a PlanTable of report.plan() under
// report.trustee) doing every calculation of a duration and percent, each
// once.
ReportJudgement judge_report(const ReportCase& report, const ReportOptions& options, PlanTable& table);

}  // namespace tallowmere
