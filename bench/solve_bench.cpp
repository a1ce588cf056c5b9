// Timings of the plan solver: the whole 36-60 month table (25 durations, a
// search over the percents 0-100 at each) of a typical plan and of a
// 1,000-creditor plan, and two amounts sharing one table.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/plan_solver.h"
#include "plan/plan.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// A plan of `creditors` creditors of every kind the calculation treats:
// fixed, staggered, secured and unsecured pro rata, some with interest,
// some with an unsecured part, some left out.
Plan sample_plan(int creditors) {
  Plan plan;
  plan.resize_rows(creditors + 8);
  plan.value(pv::plan_duration) = "60";
  plan.value(pv::unsecured_percent) = " 50";
  static constexpr const char* letters[] = {"NIFSTN", "NIPSTN", "NIPUNN", "YIVSTN", "NIPMRN", "NDFSTN", "NIPSTC"};
  for (int i = 0; i < creditors; ++i) {
    PlanRow& row = plan.row(5 + i);
    row.field(rf::name) = left_justify("CREDITOR " + std::to_string(i), 35);
    const std::string kind = letters[i % 7];
    const int amount = 500 + (i * 137) % 20000;
    row.field(rf::claim) = right_justify(std::to_string(amount + (i % 3) * 400), 9);
    row.field(rf::secured_value) = right_justify(std::to_string(amount), 9);
    row.field(rf::plan_amount) = right_justify(std::to_string(amount), 9);
    for (int f = 0; f < 6; ++f) row.field(rf::status + f) = std::string(1, kind[static_cast<std::size_t>(f)]);
    row.field(rf::interest_percent) = right_justify(std::to_string(i % 4 * 4), 3);
    row.field(rf::months) = right_justify(i % 2 == 0 ? "" : std::to_string(12 + i % 48), 2);
    if (kind[2] == 'V') {
      for (int k = 1; k <= 12; ++k) row.payments[k] = 2500;
    }
    if (i % 11 == 0) row.payments[1 + i % 5] = start_mark;
  }
  return plan;
}

// One table solved by the search, and the same answers found as the solver
// did before it searched: every percent of every duration calculated, the
// highest that fits taken. Not inlined, so that callgrind's
// --toggle-collect='*solve_by_*' counts each one's instructions alone.
[[gnu::noinline]] std::vector<SolvedDuration> solve_by_search(const Plan& plan, int& calculations) {
  PlanTable table(plan);
  std::vector<SolvedDuration> rows = solve_plan(table, 250000);
  calculations = table.calculations();
  return rows;
}

[[gnu::noinline]] std::vector<SolvedDuration> solve_by_trying_every_percent(const Plan& plan) {
  std::vector<SolvedDuration> rows;
  for (int duration = solve_first_duration; duration <= solve_last_duration; ++duration)
    rows.push_back(best_fitting_percent(duration, figures_by_percent(plan, duration), 250000));
  return rows;
}

void solve_table(benchmark::State& state) {
  const Plan plan = sample_plan(static_cast<int>(state.range(0)));
  int calculations = 0;
  for (auto _ : state) benchmark::DoNotOptimize(solve_by_search(plan, calculations));
  // Plan calculations per table (trying every percent took 25 x 101 = 2,525).
  state.counters["calculations"] = calculations;
}
BENCHMARK(solve_table)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);

// The reference: every percent tried at every duration, on one thread (the
// same answers; see solve_by_trying_every_percent).
void solve_table_trying_every_percent(benchmark::State& state) {
  const Plan plan = sample_plan(static_cast<int>(state.range(0)));
  int calculations = 0;
  benchmark::DoNotOptimize(solve_by_search(plan, calculations));
  for (auto _ : state) {
    const std::vector<SolvedDuration> rows = solve_by_trying_every_percent(plan);
    if (rows != solve_by_search(plan, calculations)) {
      state.SkipWithError("the search and trying every percent differ");
      break;
    }
    benchmark::DoNotOptimize(rows);
  }
  state.counters["calculations"] = (solve_last_duration - solve_first_duration + 1) * (solve_highest_percent + 1);
}
BENCHMARK(solve_table_trying_every_percent)->Arg(1000)->Unit(benchmark::kMillisecond);

// Two amounts on one table, as a report with both budgets solves them.
void solve_two_amounts(benchmark::State& state) {
  const Plan plan = sample_plan(static_cast<int>(state.range(0)));
  int calculations = 0;
  for (auto _ : state) {
    PlanTable table(plan);
    benchmark::DoNotOptimize(solve_plan(table, 250000));
    benchmark::DoNotOptimize(solve_plan(table, 180000));
    calculations = table.calculations();
  }
  state.counters["calculations"] = calculations;
}
BENCHMARK(solve_two_amounts)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
