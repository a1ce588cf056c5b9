// `tallowmere plan-form --json --pdf` on a plan of 1,000 creditors: reading
// the case and its facts, checking the plan's figures against its terms,
// placing every creditor, and writing the JSON and the PDF (every page drawn
// twice, once to count them).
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
#include "cases/setup.h"
#include "cli/suite_init.h"
#include "cli/tallowmere_cli.h"

namespace tallowmere {
namespace {

// A suite folder in a temporary folder with case BIG: the attorney and
// `count` creditors (secured, priority, unsecured and mortgage in turn),
// its plan of 60 months at 70 percent calculated and stored in slot 1.
std::filesystem::path make_big_suite(int count) {
  std::string pattern = (std::filesystem::temp_directory_path() / "plan-form-bench-XXXXXX").string();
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

void run_plan_form(benchmark::State& state, const std::vector<std::string>& arguments) {
  const std::filesystem::path folder = make_big_suite(static_cast<int>(state.range(0)));
  if (folder.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    // 3: a priority test not met still lays the form out.
    const int status = run_tallowmere(arguments, out, err, SuiteSources{});
    if (status != 0 && status != 3) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

void plan_form_json_pdf(benchmark::State& state) {
  run_plan_form(state, {"plan-form", "--json", "BIG-form.json", "--pdf", "BIG-form.pdf"});
}
BENCHMARK(plan_form_json_pdf)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
