// What the trustee's tests and the solver compare a case's plan with: the
// budget (.INC) and disposable income (.I13) of the case, its settings
// liquidation_value and commitment_months, and how each is named.
#pragma once

#include <string>

#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "cli/command_context.h"
#include "plan/plan.h"
#include "reports/report_case.h"
#include "settings/settings.h"

namespace tallowmere {

// Where a solve amount comes from, as the table and the report head it.
std::string budget_source(const ChosenCase& chosen);
std::string disposable_source(const ChosenCase& chosen);

// The inputs of the trustee's tests of a case, and how each input is named
// when it is missing.
struct TrusteeTestCase {
  TrusteeTestInputs inputs;
  TrusteeTestSources sources;
};

TrusteeTestCase trustee_test_case(const ChosenCase& chosen, const SuiteSettings& settings);

// The report's Tests section: the lines of `check` and the tables of
// `solve --disposable` and `solve --budget` for the reported plan.
ReportTests report_tests(const ChosenCase& chosen, const Plan& plan, const SuiteSettings& settings,
                         const TrusteeRule& rule);

}  // namespace tallowmere
