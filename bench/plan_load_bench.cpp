// Loading a stored plan as the plan editor does: the slot's records read
// and cut into the plan, and the digest of its stored form that the editor
// keeps to tell a changed plan (casefiles/stored_form_digest.h), at 1,000
// and 4,000 creditors. The counter "creditors" gives the time per creditor;
// under callgrind, --toggle-collect='*load_with_change_tracking*' with
// --benchmark_min_time=1x counts one load's instructions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_cases.h"
#include "casefiles/stored_form_digest.h"

namespace tallowmere {
namespace {

// Case BIG's creditor file: the attorney and `count` unsecured creditors.
std::string unsecured_creditor_file(int count) {
  std::string creditors;
  CaseCreditorRecord record;
  record.name = "DEBTOR";
  creditors += make_creditor_record(record);
  record.name = "ATTORNEY AT LAW";
  record.claim = "3500";
  creditors += make_creditor_record(record);
  creditors += make_creditor_record(CaseCreditorRecord{});
  for (int i = 1; i <= count; ++i) {
    CaseCreditorRecord creditor;
    creditor.name = "CREDITOR NUMBER " + std::to_string(i);
    creditor.claim = std::to_string(1000 + 7 * i);
    creditor.mark_unsecured = "X";
    creditors += make_creditor_record(creditor);
  }
  return creditors;
}

// A suite folder with case BIG of `count` creditors, its plan imported
// into slot 1 (every row's 60 payment cells stored).
std::filesystem::path make_plan_suite(int count) {
  const std::filesystem::path folder = bench::make_big_case_folder("plan-load-bench", unsecured_creditor_file(count));
  if (folder.empty()) return folder;
  const Case big = bench::big_case(folder);
  import_case_creditors(big, 1);
  // Every payment cell holds a figure, as a calculated plan's do.
  Plan plan = read_stored_plan(big, 1);
  for (int r = 5; r <= plan.row_count() - 4; ++r)
    for (int m = 1; m <= plan_months; ++m) plan.row(r).payments[m] = 1234 + r + m;
  write_stored_plan(big, 1, plan);
  return folder;
}

[[gnu::noinline]] StoredFormDigest load_with_change_tracking(const Case& big, Plan& plan) {
  plan = read_stored_plan(big, 1);
  return stored_form_digest(plan);
}

void plan_load(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path folder = make_plan_suite(count);
  if (folder.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const Case big = bench::big_case(folder);
  for (auto _ : state) {
    Plan plan;
    benchmark::DoNotOptimize(load_with_change_tracking(big, plan));
  }
  state.counters["creditors"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(folder);
}
BENCHMARK(plan_load)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
