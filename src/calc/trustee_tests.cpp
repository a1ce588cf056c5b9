/*
 * Weighs a plan's stored figures against budget, liquidation, commitment and income inputs, and
 * turns each comparison into a verdict with one sentence of explanation. apply_trustee_tests reads
 * the duration and the plan figures once and hands them to the helpers, which share no state and
 * leave the plan unchanged. A helper first checks its optional inputs and returns early when one
 * is absent; otherwise it compares and words the margin. The budget reckoning and the month-run
 * wording are separate functions that feasibility calls and other callers can use too.
 */
#include "calc/trustee_tests.h"

#include <cmath>

#include "calc/creditor_classes.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Each input missing, "no " and its source, or what its file is when it is
// there but gives no figure.
struct MissingInput {
  // Printed after "no ", and only when unknown is empty.
  std::string source;
  std::string unknown;  // "" : the input is missing
};

// Joins the inputs with " and ": two entries without an unknown text, A and B, give "not known: no
// A and no B". An entry with an unknown text is printed as it stands, without the "no ".
std::string not_known(const std::vector<MissingInput>& missing) {
  std::string text = "not known: ";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    text += (i > 0 ? " and " : "") + (missing[i].unknown.empty() ? "no " + missing[i].source : missing[i].unknown);
  }
  return text;
}

// The verdict starts as not_known, so the early return has only the text to set. Month by month
// shortfalls are gathered only once the margin is below zero.
TrusteeTestResult feasibility(const Plan& plan, const TrusteeTestInputs& inputs, const TrusteeTestSources& sources) {
  TrusteeTestResult result;
  result.name = feasibility_test_name;
  if (!inputs.income_less_expenses) {
    result.text = not_known({{sources.income_less_expenses, sources.income_less_expenses_unknown}});
    return result;
  }
  const double budget = *inputs.income_less_expenses;
  const BudgetTest test = test_against_budget(plan, budget);
  const std::string needs = "the plan needs at most " + dollars_text(test.highest_payment) + " a month; " +
                            sources.budget_name + " is " + dollars_text(budget);
  if (test.met()) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + needs + ": " + dollars_text(test.margin) + " to spare";
    return result;
  }
  std::vector<int> short_months;
  for (int k = 1; k <= plan_months; ++k) {
    if (test.shortfall[k] > 0) short_months.push_back(k);
  }
  result.verdict = TestVerdict::not_met;
  // The margin is negative here, so it is negated to print a positive amount.
  result.text = "not met by " + dollars_text(-test.margin) + ": " + needs + ", short in month" +
                (short_months.size() == 1 ? " " : "s ") + month_runs_text(short_months);
  return result;
}

// A pool exactly equal to the liquidation value meets the test. The plan is calculated at other
// percents only after the stored pool has fallen short.
TrusteeTestResult best_interest(const Plan& plan, const PlanFigures& figures, int duration,
                                const TrusteeTestInputs& inputs, const TrusteeTestSources& sources,
                                const TrusteeRule& rule) {
  TrusteeTestResult result;
  result.name = best_interest_test_name;
  if (!inputs.liquidation_value) {
    result.text = not_known({{sources.liquidation_value, ""}});
    return result;
  }
  const double liquidation = *inputs.liquidation_value;
  const std::string pool = "the unsecured pool is " + dollars_text(figures.unsecured_pool);
  if (figures.unsecured_pool >= liquidation) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + pool + ", " + dollars_text(figures.unsecured_pool - liquidation) +
                  " more than the liquidation value " + dollars_text(liquidation);
    return result;
  }
  const std::vector<PlanFigures> by_percent = figures_by_percent(plan, duration, rule);
  // Goes upward and stops at the first percent that reaches the value, so the result is the lowest
  // one. The list is indexed by the percent itself and must hold an entry for each value up to
  // solve_highest_percent. With no hit, lowest_percent stays empty.
  for (int percent = 0; percent <= solve_highest_percent; ++percent) {
    if (by_percent[static_cast<std::size_t>(percent)].unsecured_pool >= liquidation) {
      result.lowest_percent = percent;
      break;
    }
  }
  const std::string months = " at " + std::to_string(duration) + " months";
  result.verdict = TestVerdict::not_met;
  // The choice of wording asks whether lowest_percent holds a value, not whether it is nonzero, so
  // a found 0 still reads "0 % ... meets it".
  result.text = "not met by " + dollars_text(liquidation - figures.unsecured_pool) + ": " + pool +
                ", the liquidation value " + dollars_text(liquidation) + "; " +
                (result.lowest_percent ? std::to_string(*result.lowest_percent) + " %" + months + " meets it"
                                       : "no percent up to 100" + months + " meets it");
  return result;
}

// Length is checked first, so the percent matters only for a plan shorter than the period: 36
// months against 60 is met at 100 and otherwise "not met by 24 months".
TrusteeTestResult commitment(int duration, int percent, const TrusteeTestInputs& inputs,
                             const TrusteeTestSources& sources) {
  TrusteeTestResult result;
  result.name = commitment_test_name;
  if (!inputs.commitment_months) {
    result.text = not_known({{sources.commitment_months, ""}});
    return result;
  }
  const int period = *inputs.commitment_months;
  const std::string runs = "the plan runs " + std::to_string(duration) + " months";
  const std::string period_text = "the commitment period of " + std::to_string(period);
  if (duration >= period) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + runs + ", " + period_text + " months";
  } else if (percent == 100) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + runs + ", shorter than " + period_text + ", and pays the unsecured creditors 100 %";
  } else {
    result.verdict = TestVerdict::not_met;
    // A stored percent of 101 is worded as 0; it has already failed the comparison with 100 above.
    result.text = "not met by " + std::to_string(period - duration) + " months: " + runs + ", shorter than " +
                  period_text + ", and pays the unsecured creditors " + std::to_string(percent == 101 ? 0 : percent) +
                  " %";
  }
  return result;
}

TrusteeTestResult disposable(const PlanFigures& figures, const TrusteeTestInputs& inputs,
                             const TrusteeTestSources& sources) {
  TrusteeTestResult result;
  result.name = disposable_test_name;
  // Both inputs are checked before returning, so one message can name everything that is absent.
  std::vector<MissingInput> missing;
  if (!inputs.disposable_income) missing.push_back({sources.disposable_income, sources.disposable_income_unknown});
  if (!inputs.commitment_months) missing.push_back({sources.commitment_months, ""});
  if (!missing.empty()) {
    result.text = not_known(missing);
    return result;
  }
  // In cents: 20000 a month over 60 months requires 1200000. A total paid of 1150000 leaves a
  // difference of -50000, which is not met; a difference of exactly 0 is met.
  const double required = *inputs.disposable_income * *inputs.commitment_months;
  const double difference = figures.total_paid - required;
  const std::string figures_text = "total paid into the plan " + dollars_text(figures.total_paid) +
                                   ", disposable income " + dollars_text(*inputs.disposable_income) + " x " +
                                   std::to_string(*inputs.commitment_months) + " months = " + dollars_text(required) +
                                   ", difference " + dollars_text(difference);
  if (difference >= 0) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + figures_text;
  } else {
    result.verdict = TestVerdict::not_met;
    result.text = "not met by " + dollars_text(-difference) + ": " + figures_text;
  }
  return result;
}

}  // namespace

int plan_unsecured_percent(const Plan& plan) {
  return static_cast<int>(round_half_even(read_number(plan.value(pv::unsecured_percent))));
}

std::vector<TrusteeTestResult> apply_trustee_tests(const Plan& plan, const TrusteeTestInputs& inputs,
                                                   const TrusteeTestSources& sources, const TrusteeRule& rule) {
  // Converted to a whole number once, so that best interest and commitment work with the same
  // duration.
  const int duration = static_cast<int>(round_half_even(plan_duration_months(plan)));
  const PlanFigures figures = plan_figures(plan, plan_months);
  return {feasibility(plan, inputs, sources), best_interest(plan, figures, duration, inputs, sources, rule),
          commitment(duration, plan_unsecured_percent(plan), inputs, sources), disposable(figures, inputs, sources)};
}

// With a budget of 60000 cents and a highest payment of 61250, the margin is -1250 and a month
// paying 61250 has a shortfall of 1250. A payment equal to the budget leaves its month at 0.
BudgetTest test_against_budget(const Plan& plan, double budget_cents) {
  BudgetTest test;
  test.highest_payment = plan_figures(plan, plan_months).highest_payment;
  for (int k = 1; k <= plan_months; ++k) {
    const double payment = plan.total(mt::total_monthly_payment, k);
    if (payment > budget_cents) test.shortfall[k] = payment - budget_cents;
  }
  test.margin = budget_cents - test.highest_payment;
  return test;
}

// Months must be ascending, since a run grows only while the next month is exactly one higher; a
// repeated month would start a run of its own.
std::string month_runs_text(const std::vector<int>& months, std::string_view dash) {
  std::string text;
  for (std::size_t i = 0; i < months.size();) {
    // j moves to the last month of the run starting at i. For {1, 2, 3, 7} it stops at index 2,
    // giving "1-3"; i then becomes 3, and 7 stands alone without a dash.
    std::size_t j = i;
    while (j + 1 < months.size() && months[j + 1] == months[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(months[i]);
    if (j > i) text += std::string(dash) + std::to_string(months[j]);
    i = j + 1;
  }
  return text;
}

std::string trustee_test_line(const TrusteeTestResult& result) { return std::string(result.name) + ": " + result.text; }

// A result of 0 does not mean that all tests were met: unknown verdicts and an empty list give it
// too.
int trustee_tests_status(const std::vector<TrusteeTestResult>& results) {
  for (const TrusteeTestResult& result : results) {
    if (result.verdict == TestVerdict::not_met) return 3;
  }
  return 0;
}

}  // namespace tallowmere
