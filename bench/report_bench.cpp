// `tallowmere report --pdf` on a plan of 1,000 creditors: reading the case,
// drawing every page once and writing the file, without and with the
// case's income and expenses record and Chapter 13 income file (which add
// the feasibility figures and the trustee's tables); and the CSV table of
// the same plan.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_cases.h"
#include "cases/income_record_layout.h"
#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Case BIG's income and expenses record (income 9,000, expenses 5,000 a
// month) and the demo's Chapter 13 income file.
void add_budget_files(const std::filesystem::path& folder) {
  std::string record(static_cast<std::size_t>(income_record_length), ' ');
  const auto put = [&](int field, double dollars) {
    const auto width = static_cast<std::size_t>(field_place(field).width);
    record.replace(income_field_offset(field), width, right_justify(number_text(dollars), width));
  };
  put(3, 9000);
  put(20, 5000);
  put(total_field::expenses, 5000);
  put(total_field::income, 9000);
  std::ofstream(folder / "DATA" / "BIG.INC", std::ios::binary) << record;
  const std::filesystem::path demo = std::filesystem::path(__FILE__).parent_path().parent_path() / "demo";
  std::filesystem::copy_file(demo / "DEMO.I13", folder / "DATA" / "BIG.I13");
}

void report_pdf(benchmark::State& state) {
  bench::run_in_big_suite(state, "report-bench", {"report", "--pdf", "BIG-report.pdf"});
}
BENCHMARK(report_pdf)->Arg(1000)->Unit(benchmark::kMillisecond);

void report_pdf_budget(benchmark::State& state) {
  bench::run_in_big_suite(state, "report-bench", {"report", "--pdf", "BIG-report.pdf"}, 0, add_budget_files);
}
BENCHMARK(report_pdf_budget)->Arg(1000)->Unit(benchmark::kMillisecond);

void report_csv(benchmark::State& state) {
  bench::run_in_big_suite(state, "report-bench", {"report", "--csv", "BIG-report.csv"});
}
BENCHMARK(report_csv)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
