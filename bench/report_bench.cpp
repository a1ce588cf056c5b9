// `tallowmere report --pdf` on a plan of 1,000 creditors: reading the case,
// drawing every page once and writing the file, without and with the
// case's income and expenses record and Chapter 13 income file (which add
// the feasibility figures and the trustee's tables); and the CSV table of
// the same plan.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "cases/income_record_layout.h"
#include "cases/setup.h"
#include "cli/suite_init.h"
#include "cli/tallowmere_cli.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// A suite folder in a temporary folder with case BIG: the attorney and
// `count` creditors (secured, priority, unsecured and mortgage in turn),
// its plan of 60 months at 70 percent calculated and stored in slot 1.
std::filesystem::path make_big_suite(int count) {
  std::string pattern = (std::filesystem::temp_directory_path() / "report-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "DATA");
  SetupRecord setup;
  setup.data_drive = "C";
  setup.data_directory = "DATA\\";
  setup.case_name = "BIG";
  std::ofstream(folder / "SETUP.DAT", std::ios::binary) << setup.to_bytes();

  std::string creditors;
  CaseCreditorRecord record;
  record.name = "DEBTOR";
  creditors += make_creditor_record(record);
  record.name = "ATTORNEY AT LAW";
  record.claim = "3500";
  record.contingency = "N";
  creditors += make_creditor_record(record);
  creditors += make_creditor_record(CaseCreditorRecord{});
  for (int i = 1; i <= count; ++i) {
    CaseCreditorRecord creditor;
    creditor.name = "CREDITOR NUMBER " + std::to_string(i);
    creditor.claim = std::to_string(1000 + 7 * i);
    creditor.contingency = "N";
    creditor.remarks_2 = "NONE";
    switch (i % 4) {
      case 0: creditor.mark_secured = "X", creditor.security_value = std::to_string(600 + 3 * i); break;
      case 1: creditor.mark_priority = "X"; break;
      case 2: creditor.mark_unsecured = "X"; break;
      default: creditor.mark_mortgage = "X", creditor.mortgage_amount = std::to_string(400 + i); break;
    }
    if (i % 4 != 2) creditor.mark_retain = "X";
    creditors += make_creditor_record(creditor);
  }
  std::ofstream(folder / "DATA" / "BIG.MAT", std::ios::binary) << creditors;

  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  import_case_creditors("C:\\DATA\\BIG", 1);
  Plan plan = read_stored_plan("C:\\DATA\\BIG", 1);
  plan.value(pv::plan_duration) = "60";
  plan.value(pv::unsecured_percent) = "70 ";
  calculate_whole_plan(plan);
  write_stored_plan("C:\\DATA\\BIG", 1, plan);
  std::filesystem::current_path(previous);
  return folder;
}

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

void run_report(benchmark::State& state, const std::vector<std::string>& arguments, bool budget = false) {
  const std::filesystem::path folder = make_big_suite(static_cast<int>(state.range(0)));
  if (budget && !folder.empty()) add_budget_files(folder);
  if (folder.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (run_tallowmere(arguments, out, err, SuiteSources{}) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

void report_pdf(benchmark::State& state) { run_report(state, {"report", "--pdf", "BIG-report.pdf"}); }
BENCHMARK(report_pdf)->Arg(1000)->Unit(benchmark::kMillisecond);

void report_pdf_budget(benchmark::State& state) { run_report(state, {"report", "--pdf", "BIG-report.pdf"}, true); }
BENCHMARK(report_pdf_budget)->Arg(1000)->Unit(benchmark::kMillisecond);

void report_csv(benchmark::State& state) { run_report(state, {"report", "--csv", "BIG-report.csv"}); }
BENCHMARK(report_csv)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
