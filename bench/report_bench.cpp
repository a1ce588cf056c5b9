// `tallowmere report --pdf` on a plan of 1,000 creditors: reading the case,
// drawing every page twice (once to count them) and writing the file; and
// the CSV table of the same plan.
#include <benchmark/benchmark.h>

#include "bench_cases.h"

namespace tallowmere {
namespace {

void report_pdf(benchmark::State& state) {
  bench::run_in_big_suite(state, "report-bench", {"report", "--pdf", "BIG-report.pdf"});
}
BENCHMARK(report_pdf)->Arg(1000)->Unit(benchmark::kMillisecond);

void report_csv(benchmark::State& state) {
  bench::run_in_big_suite(state, "report-bench", {"report", "--csv", "BIG-report.csv"});
}
BENCHMARK(report_csv)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
