// Timings of the payment calculation: the whole-plan calculate command for a
// typical plan and a very large one, and the 36-60 month estimate.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/calculate_command.h"
#include "calc/estimate.h"
#include "plan/plan.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// A plan of `creditors` creditors of every kind the calculation treats:
// fixed, staggered, secured and unsecured pro rata, some with interest,
// some with an unsecured part, some left out. 60 months, 50 percent.
Plan sample_plan(int creditors) {
  Plan plan;
  plan.resize_rows(creditors + 8);
  plan.value(pv::plan_duration) = "60";
  plan.value(pv::unsecured_percent) = " 50";
  static constexpr const char* letters[] = {"NIFSTN", "NIPSTN", "NIPUNN", "YIVSTN", "NIPMRN", "NDFSTN", "NIPSTC"};
  for (int i = 0; i < creditors; ++i) {
    PlanRow& row = plan.row(5 + i);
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

void whole_plan(benchmark::State& state) {
  const Plan original = sample_plan(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Plan plan = original;
    state.ResumeTiming();
    calculate_whole_plan(plan);
    benchmark::DoNotOptimize(plan.month_totals);
  }
}
BENCHMARK(whole_plan)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

void estimate(benchmark::State& state) {
  const Plan plan = sample_plan(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(estimate_payments(plan));
}
BENCHMARK(estimate)->Arg(60)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallowmere
