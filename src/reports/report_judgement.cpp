// Working out what the report judges, one PlanTable shared by its tables.
#include "reports/report_judgement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <thread>

#include "calc/claim_tests.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr int table_threads = 4;

// The plan's percent for the table, or why there is none.
RequiredPayments required_percent(const Plan& plan) {
  RequiredPayments required;
  const double stored = read_number(plan.value(pv::unsecured_percent));
  required.percent = plan_unsecured_percent(plan);
  if (stored != required.percent || required.percent < 0 || required.percent > solve_highest_percent) {
    required.not_made =
        "the table is calculated at whole percents from 0 to 100, and the plan's unsecured percent is " +
        trim(plan.value(pv::unsecured_percent));
  }
  return required;
}

// The amounts the solve tables fit, and their rows.
struct SolveWork {
  double cents = 0;
  std::vector<SolvedDuration> rows;
};

// Runs each(duration) for 36..60, up to four threads sharing out the
// durations (the table takes different durations at once); a failure in a
// worker is thrown again here.
void for_each_duration(const std::function<void(int)>& each) {
  const int count = solve_last_duration - solve_first_duration + 1;
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, table_threads);
  const auto share = [&](int first, int step) {
    for (int i = first; i < count; i += step) each(solve_first_duration + i);
  };
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) {
    workers.emplace_back([&, t] {
      try {
        share(t, threads);
      } catch (...) {
        failures[static_cast<std::size_t>(t)] = std::current_exception();
      }
    });
  }
  try {
    share(0, threads);
  } catch (...) {
    failures[0] = std::current_exception();
  }
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Each duration's figures in one go: the plan's percent first, then each
// amount's search, which reuses the duration's fixed part and then lets it
// go, so that no more than a few fixed parts are kept at once.
void fill_tables(PlanTable& table, RequiredPayments& required, std::vector<SolveWork>& solves) {
  for (SolveWork& solve : solves)
    solve.rows.resize(static_cast<std::size_t>(solve_last_duration) - solve_first_duration + 1);
  for_each_duration([&](int duration) {
    if (required.not_made.empty()) {
      required.highest_payment[static_cast<std::size_t>(duration)] =
          table.figures(duration, required.percent).highest_payment;
    }
    for (SolveWork& solve : solves) {
      solve.rows[static_cast<std::size_t>(duration - solve_first_duration)] =
          solve_duration(table, duration, solve.cents);
    }
  });
}

// The Tests section from the inputs: the six tests of the plan judged and
// the solve tables of the stored plan, worked out with the needed payments.
void judge_tests(ReportJudgement& judgement, const ReportTestInputs& tests, const TrusteeRule& rule, PlanTable& table) {
  judgement.results = plan_test_results(judgement.judged, tests.inputs, tests.sources, rule, tests.means);
  judgement.means_lines = means_test_lines(tests.means);
  std::vector<SolveWork> solves;
  if (const auto disposable = tests.inputs.disposable_income) solves.push_back({*disposable, {}});
  if (const auto budget = tests.inputs.income_less_expenses) solves.push_back({*budget, {}});
  fill_tables(table, judgement.required, solves);
  std::size_t next = 0;
  if (const auto disposable = tests.inputs.disposable_income) {
    judgement.disposable = ReportSolveTable{*disposable, tests.disposable_source, std::move(solves[next++].rows)};
  }
  if (const auto budget = tests.inputs.income_less_expenses) {
    judgement.budget = ReportSolveTable{*budget, tests.budget_source, std::move(solves[next].rows)};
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
  judgement.required = required_percent(report.plan());
  if (options.tests) {
    judgement.has_tests = true;
    judge_tests(judgement, *options.tests, report.trustee, table);
    return judgement;
  }
  std::vector<SolveWork> none;
  fill_tables(table, judgement.required, none);
  if (report.tests) {
    judgement.has_tests = true;
    given_tests(judgement, *report.tests);
  }
  return judgement;
}

}  // namespace tallowmere
