// Which plan the verdicts of a report or check are about, and the six tests
// judged of it: the stored plan when its figures follow its terms, the plan
// F7 "P" gives for the stored terms when asked to recalculate, no plan (and
// no verdict) when the stored figures are stale or were never calculated.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/means_test.h"
#include "calc/plan_terms.h"
#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "plan/plan.h"

namespace tallowmere {

struct JudgedPlan {
  PlanTermsCheck terms;       // the stored figures against the stored terms
  bool recalculated = false;  // `plan` is what F7 "P" gives for the stored terms, in memory
  std::optional<Plan> plan;   // the plan the verdicts judge; none: nothing is judged

  bool judged() const { return plan.has_value(); }
};

// The stored plan judged as it is, or, with `recalculate`, as F7 "P"
// calculates it for its stored terms under `rule` (nothing written). A plan
// never calculated (duration 0) is judged in neither way: it has no terms
// to calculate for.
JudgedPlan judge_plan(const Plan& stored, bool recalculate, const TrusteeRule& rule = TrusteeRule{});

// What the report's first page and check's first line say of the plan
// judged, "" when the stored plan is judged as it stands:
//   stale or never calculated   plan_terms_notice
//   recalculated                Judged as F7 "P" calculates the plan for its
//                               stored terms (60 months, 90 %), in memory:
//                               nothing is stored. [The stored figures do
//                               not follow those terms (REASONS).]
std::string judged_plan_notice(const JudgedPlan& judged);

// Why a test is not judged, after the test's name: "not judged: the stored
// figures do not follow the plan's terms"; "not judged: the plan has never
// been calculated".
std::string not_judged_text(const JudgedPlan& judged);

// A test of that name left unjudged (verdict not_known, not_judged_text).
TrusteeTestResult not_judged_result(std::string_view name, const JudgedPlan& judged);

// The means test of a case whose facts give any of it: the facts and the
// commitment period they give (the period's months are the inputs'
// commitment_months).
struct MeansTestCase {
  MeansTestFacts facts;
  CommitmentPeriod period;
};

// The six tests in the order check prints them: feasibility, best
// interest, commitment period, disposable income, priority claims paid in
// full, secured claims kept are paid; each "not judged" when no plan is.
// With `means` the disposable income test is the one the means test
// decides (disposable_income_test: the unsecured pool against Form 122C-2
// line 45 above the median, else the comparison of the total paid), its
// rule said after it. check and the report both judge through here.
std::vector<TrusteeTestResult> plan_test_results(const JudgedPlan& judged, const TrusteeTestInputs& inputs,
                                                 const TrusteeTestSources& sources,
                                                 const TrusteeRule& rule = TrusteeRule{},
                                                 const std::optional<MeansTestCase>& means = std::nullopt);

// The lines that say how the means test decided, after the tests:
// "Commitment period determination: annual income 52,138.08 is not less
// than the median 52,138.00: 5 years". None without `means`.
std::vector<std::string> means_test_lines(const std::optional<MeansTestCase>& means);

// What `tallowmere check` prints after its heading line and how it ends:
// the notice (when there is one) and then one line per test, each as
// trustee_test_line gives it; status 1 when nothing was judged (stale or
// never-calculated figures), else 3 when a test is not met, else 0.
struct PlanCheck {
  std::vector<std::string> lines;
  int status = 0;
};
PlanCheck check_plan(const Plan& stored, const TrusteeTestInputs& inputs, const TrusteeTestSources& sources,
                     const TrusteeRule& rule = TrusteeRule{}, bool recalculate = false);

}  // namespace tallowmere
