// The plan judged and its six tests.
#include "reports/plan_verdicts.h"

#include "calc/claim_tests.h"
#include "suite/number.h"

namespace tallowmere {

// Decides which plan the verdicts may speak of, then turns that plan into notices, test results
// and an exit status. The JudgedPlan made here is passed to the functions below, which read its
// optional plan as the sign that there is something to judge. The plan stays empty when the stored
// plan was never calculated, or when it is stale and no recalculation was asked for. Recalculation
// takes precedence over the stored figures even when those already follow their terms.
JudgedPlan judge_plan(const Plan& stored, bool recalculate, const TrusteeRule& rule) {
  JudgedPlan judged;
  judged.terms = check_plan_figures(stored, rule);
  if (judged.terms.never_calculated()) return judged;
  if (recalculate) {
    judged.recalculated = true;
    judged.plan = recalculated_plan(stored, rule);
  } else if (judged.terms.follows()) {
    judged.plan = stored;
  }
  return judged;
}

// The plan may be dereferenced past the first line because judge_plan sets recalculated and plan
// together; keep that pairing when changing either.
std::string judged_plan_notice(const JudgedPlan& judged) {
  if (!judged.recalculated) return plan_terms_notice(judged.terms);
  const Plan& plan = *judged.plan;
  std::string text = "Judged as F7 \"P\" calculates the plan for its stored terms (" +
                     trim(plan.value(pv::plan_duration)) + " months, " + trim(plan.value(pv::unsecured_percent)) +
                     " %), in memory: nothing is stored.";
  // Staleness is still reported after a recalculation, since the figures shown then differ from
  // the stored ones.
  if (!judged.terms.follows()) {
    text += " The stored figures do not follow those terms (" + plan_terms_reasons_text(judged.terms) + ").";
  }
  return text;
}

// Meant for a JudgedPlan without a plan: it does not check this, and would give the second text
// for a judged one too.
std::string not_judged_text(const JudgedPlan& judged) {
  if (judged.terms.never_calculated()) return "not judged: the plan has never been calculated";
  return "not judged: the stored figures do not follow the plan's terms";
}

TrusteeTestResult not_judged_result(std::string_view name, const JudgedPlan& judged) {
  TrusteeTestResult result;
  result.name = name;
  result.verdict = TestVerdict::not_known;
  result.text = not_judged_text(judged);
  return result;
}

std::vector<TrusteeTestResult> plan_test_results(const JudgedPlan& judged, const TrusteeTestInputs& inputs,
                                                 const TrusteeTestSources& sources, const TrusteeRule& rule,
                                                 const std::optional<MeansTestCase>& means) {
  if (!judged.judged()) {
    std::vector<TrusteeTestResult> results;
    // These names stand in the order the judged path below yields, so a test added there needs its
    // name here as well.
    for (const std::string_view name : {feasibility_test_name, best_interest_test_name, commitment_test_name,
                                        disposable_test_name, priority_claims_test_name, secured_claims_test_name}) {
      results.push_back(not_judged_result(name, judged));
    }
    return results;
  }
  const Plan& plan = *judged.plan;
  std::vector<TrusteeTestResult> results = apply_trustee_tests(plan, inputs, sources, rule);
  if (means) {
    // The result is replaced in place, so the disposable income test keeps its position, and the
    // earlier result is handed over as the last argument.
    for (TrusteeTestResult& result : results) {
      if (result.name != disposable_test_name) continue;
      result = disposable_income_test(means->facts, means->period, plan_figures(plan, plan_months),
                                      plan_unsecured_percent(plan), result);
    }
  }
  results.push_back(priority_claims_test(plan));
  results.push_back(secured_claims_test(plan));
  return results;
}

std::vector<std::string> means_test_lines(const std::optional<MeansTestCase>& means) {
  if (!means) return {};
  return {"Commitment period determination: " + means->period.text};
}

PlanCheck check_plan(const Plan& stored, const TrusteeTestInputs& inputs, const TrusteeTestSources& sources,
                     const TrusteeRule& rule, bool recalculate) {
  const JudgedPlan judged = judge_plan(stored, recalculate, rule);
  const std::vector<TrusteeTestResult> results = plan_test_results(judged, inputs, sources, rule);
  PlanCheck check;
  if (const std::string notice = judged_plan_notice(judged); !notice.empty()) check.lines.push_back(notice);
  for (const TrusteeTestResult& result : results) check.lines.push_back(trustee_test_line(result));
  // Unjudged results all carry not_known, so status 1 is set here from the missing plan and not
  // derived from the verdicts.
  check.status = judged.judged() ? trustee_tests_status(results) : 1;
  return check;
}

}  // namespace tallowmere
