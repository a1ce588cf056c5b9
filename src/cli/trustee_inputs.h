// What the trustee's tests and the solver compare a case's plan with: the
// budget (.INC) and disposable income (.I13) of the case, its settings
// liquidation_value and commitment_months, and how each is named.
#pragma once

#include <optional>
#include <string>

#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "cases/case.h"
#include "plan/plan.h"
#include "reports/report_case.h"
#include "settings/settings.h"

namespace tallowmere {

// Where a solve amount comes from, as the table and the report head it.
std::string budget_source(const Case& kase);
std::string disposable_source(const Case& kase);

// The case's income less expenses (the two totals of its ".INC", each
// taken to the cent first) and the disposable income of its plan-data
// record (".I13", to the nearest cent), in whole cents, read from the files
// of the Case; nullopt when the file is missing, empty or damaged
// (cases/budget_record_check.h). The figures of casefiles/case_budget.h,
// whose readers take a DOS case path through the process environment's
// drives.
std::optional<double> income_less_expenses_cents(const Case& kase);
std::optional<double> plan_data_disposable_cents(const Case& kase);

// The inputs of the trustee's tests of a case, and how each input is named
// when it is missing.
struct TrusteeTestCase {
  TrusteeTestInputs inputs;
  TrusteeTestSources sources;
};

TrusteeTestCase trustee_test_case(const Case& kase, const SuiteSettings& settings);

// The report's Tests section: the lines of `check` and the tables of
// `solve --disposable` and `solve --budget` for the reported plan.
ReportTests report_tests(const Case& kase, const Plan& plan, const SuiteSettings& settings, const TrusteeRule& rule);

}  // namespace tallowmere
