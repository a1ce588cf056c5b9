// What the trustee's tests and the solver compare a case's plan with: the
// budget (Schedule J line 23c of the .INC, for check, the report and solve
// --budget alike), the disposable income (.I13), liquidation_value and
// commitment_months (the case's facts file first, then its settings), the
// means test's facts, and how each is named.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/means_test.h"
#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "casefiles/case_budget.h"
#include "cases/case.h"
#include "plan/plan.h"
#include "reports/plan_verdicts.h"
#include "reports/report_judgement.h"
#include "settings/settings.h"

namespace tallowmere {

// Where a solve amount comes from, as the table and the report head it:
// the budget as feasibility names it (schedule_budget_name), "disposable
// income, DEMO.I13".
std::string budget_source();
std::string disposable_source(const Case& kase);

// The budget of check's feasibility, the report and solve --budget:
// Schedule J line 23c of the case's income and expenses record (its items,
// whatever a stored total says), in whole cents, or why it is not known.
// The file is only read.
BudgetReading read_schedule_budget(const Case& files);

// The inputs of the trustee's tests of a case, how each is named when it is
// missing, the means test's facts and the commitment period they give, and
// the lines check prints about where they came from.
struct TrusteeTestCase {
  TrusteeTestInputs inputs;
  TrusteeTestSources sources;
  MeansTestFacts means;
  CommitmentPeriod period;
  bool means_test_given = false;  // a fact of the means test is set
  // "liquidation_value: 4800.00 from the case's facts file DEMO.FACTS.toml
  // (it wins over tallowmere.toml)"; the determination is means_test_lines'.
  std::vector<std::string> notes;
};

// The test inputs of the case: its budget files read from `files` (the
// case as case_for_reading gives it), its facts file and settings from
// `kase` (the case itself). A facts file with a fault is a SuiteError; its
// warnings are told on `err`.
TrusteeTestCase trustee_test_case(const Case& files, const Case& kase, const SuiteSettings& settings,
                                  std::ostream& err);

// The means test when a fact of it is given, else nothing.
std::optional<MeansTestCase> given_means_test(const TrusteeTestCase& test_case);

// The report's inputs of its Tests section: check's, the means test with them.
ReportTestInputs report_test_inputs(const TrusteeTestCase& test_case, const Case& kase);

// What `tallowmere check` prints after its heading, and its status: the
// check_plan lines with the disposable income test as the means test
// decides it (when a fact of it is given; plan_test_results, as the report
// judges), then the test case's notes and the means test's determination.
PlanCheck check_case_plan(const Plan& stored, const TrusteeTestCase& test_case, const TrusteeRule& rule,
                          bool recalculate);

}  // namespace tallowmere
