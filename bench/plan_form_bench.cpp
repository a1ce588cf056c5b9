// `tallowmere plan-form --json --pdf` on a plan of 1,000 creditors: reading
// the case and its facts, checking the plan's figures against its terms,
// placing every creditor, and writing the JSON and the PDF (every page drawn
// twice, once to count them).
#include <benchmark/benchmark.h>

#include "bench_cases.h"

namespace tallowmere {
namespace {

void plan_form_json_pdf(benchmark::State& state) {
  // Exit status 3: a priority test not met still lays the form out.
  bench::run_in_big_suite(state, "plan-form-bench", {"plan-form", "--json", "BIG-form.json", "--pdf", "BIG-form.pdf"},
                          3);
}
BENCHMARK(plan_form_json_pdf)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
