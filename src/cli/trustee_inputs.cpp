// Reading a case's inputs of the trustee's tests from its files, facts and
// settings.
#include "cli/trustee_inputs.h"

#include <ostream>
#include <utility>

#include "cli/command_context.h"
#include "facts/case_facts.h"
#include "filing/case_schedules.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// Feasibility's budget: Schedule J line 23c, or why it is not known.
void read_budget(const Case& files, TrusteeTestCase& test_case) {
  // The reason is kept only for a file that is there but gives no figure. A missing file leaves it
  // unset, and the name in sources then tells what is lacking.
  const BudgetReading budget = read_schedule_budget(files);
  test_case.inputs.income_less_expenses = budget.cents;
  if (!budget.known() && budget.state != RecordState::missing)
    test_case.sources.income_less_expenses_unknown = budget.unknown_reason;
  // Read on its own, so a fault in one file does not hide the figure of the other.
  const BudgetReading disposable = read_plan_data_disposable(files);
  test_case.inputs.disposable_income = disposable.cents;
  if (!disposable.known() && disposable.state != RecordState::missing)
    test_case.sources.disposable_income_unknown = disposable.unknown_reason;
}

// liquidation_value and commitment_months: the facts file wins over the
// settings, and check says so when it does.
void read_values(const CaseFacts& facts, const Case& kase, const SuiteSettings& settings, TrusteeTestCase& test_case) {
  const std::string facts_name = facts.file.filename().string();
  const std::string wins = " from the case's facts file " + facts_name + " (it wins over tallowmere.toml)";
  // The settings file keeps cases by their upper-case names.
  if (const auto found = settings.cases.find(upper_case(kase.name())); found != settings.cases.end()) {
    // Amounts are whole cents throughout: 4800.00 dollars is held as 480000. This condition covers
    // the amount alone; the months below are copied whenever the case has settings, even when they
    // are empty.
    if (const auto cents = found->second.liquidation_cents)
      test_case.inputs.liquidation_value = static_cast<double>(*cents);
    test_case.means.commitment_months = found->second.commitment_months;
  }
  // Runs after the settings so that it overwrites them. The note is added whenever the fact is
  // present, whether or not a setting gave a value too.
  if (const auto cents = facts.cents("liquidation_value")) {
    test_case.inputs.liquidation_value = static_cast<double>(*cents);
    test_case.notes.push_back("liquidation_value: " + money_text(*cents) + wins);
  }
  if (const auto months = facts.text("commitment_months")) {
    // std::stoi throws on text that does not start with a number or is out of range, so the facts
    // must have been checked before they get here.
    test_case.means.commitment_months = std::stoi(*months);
    test_case.notes.push_back("commitment_months: " + *months + wins);
  }
}

// Needs read_values to have run: commitment_period works from the whole of means, including the
// commitment_months set there.
void read_means_test(const CaseFacts& facts, TrusteeTestCase& test_case) {
  MeansTestFacts& means = test_case.means;
  means.current_monthly_income = facts.cents("current_monthly_income");
  means.state_median_income = facts.cents("state_median_income");
  means.disposable_income_122c = facts.cents("disposable_income_122c");
  if (const auto persons = facts.text("household_size")) means.household_size = std::stoi(*persons);
  // Presence is what counts for the money facts, so an income of 0 still makes the test given.
  // commitment_months is left out: alone it sets the period but does not bring in the means test.
  test_case.means_test_given =
      means.current_monthly_income || means.state_median_income || means.disposable_income_122c || means.household_size;
  // Worked out even when no fact of the means test is given. The months can stay empty, and
  // solve's short plan note then takes 36.
  test_case.period = commitment_period(means);
  test_case.inputs.commitment_months = test_case.period.months;
}

}  // namespace

std::string budget_source() { return std::string(schedule_budget_name); }

// The state and the reason are passed on with the figure, so callers can tell a missing file from
// one that cannot be used. cents stays empty unless the schedules were read.
BudgetReading read_schedule_budget(const Case& files) {
  const SchedulesReading reading = read_case_schedules(files);
  BudgetReading budget;
  budget.state = reading.state;
  budget.unknown_reason = reading.unknown_reason;
  if (reading.schedules) budget.cents = schedule_budget_cents(*reading.schedules);
  return budget;
}
std::string disposable_source(const Case& kase) { return "disposable income, " + kase.name() + ".I13"; }

TrusteeTestCase trustee_test_case(const Case& files, const Case& kase, const SuiteSettings& settings,
                                  std::ostream& err) {
  const std::string& name = kase.name();
  TrusteeTestCase test_case;
  // This replaces sources as a whole, so it has to come before read_budget, which adds its reasons
  // for unknown figures to the same object.
  test_case.sources = {"income and expenses file " + name + ".INC", "Chapter 13 income file " + name + ".I13",
                       "setting case." + name + ".liquidation_value", "setting case." + name + ".commitment_months"};
  test_case.sources.budget_name = std::string(schedule_budget_name);
  read_budget(files, test_case);
  // The facts come from the case itself, while the budget files above come from the copy given for
  // reading.
  const CaseFacts facts = checked_facts(kase, err);
  read_values(facts, kase, settings, test_case);
  read_means_test(facts, test_case);
  return test_case;
}

std::optional<MeansTestCase> given_means_test(const TrusteeTestCase& test_case) {
  if (!test_case.means_test_given) return std::nullopt;
  return MeansTestCase{test_case.means, test_case.period};
}

ReportTestInputs report_test_inputs(const TrusteeTestCase& test_case, const Case& kase) {
  return {test_case.inputs, test_case.sources, disposable_source(kase), budget_source(), given_means_test(test_case)};
}

PlanCheck check_case_plan(const Plan& stored, const TrusteeTestCase& test_case, const TrusteeRule& rule,
                          bool recalculate) {
  // The same means test goes to the test results and to the lines printed after them, so the two
  // cannot disagree.
  const std::optional<MeansTestCase> means = given_means_test(test_case);
  const JudgedPlan judged = judge_plan(stored, recalculate, rule);
  const std::vector<TrusteeTestResult> results =
      plan_test_results(judged, test_case.inputs, test_case.sources, rule, means);
  PlanCheck check;
  if (const std::string notice = judged_plan_notice(judged); !notice.empty()) check.lines.push_back(notice);
  for (const TrusteeTestResult& result : results) check.lines.push_back(trustee_test_line(result));
  for (const std::string& note : test_case.notes) check.lines.push_back(note);
  for (const std::string& line : means_test_lines(means)) check.lines.push_back(line);
  // A plan that could not be judged gives status 1 whatever the results hold; otherwise the tests
  // decide.
  check.status = judged.judged() ? trustee_tests_status(results) : 1;
  return check;
}

}  // namespace tallowmere
