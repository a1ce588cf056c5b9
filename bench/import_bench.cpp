// Creating a plan from a case of 5,000 creditors: the import in memory
// (rows, both exchange sorts, header) and the whole import with its files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "cases/case.h"

namespace tallowmere {
namespace {

// A creditor file of `count` creditors: mixed debt types, many of them
// unsecured, names drawn from a few hundred so equal names occur.
std::string large_creditor_file(int count) {
  std::string text;
  CaseCreditorRecord record;
  record.name = "DEBTOR";
  text += make_creditor_record(record);
  record.name = "ATTORNEY AT LAW";
  record.claim = "1500";
  text += make_creditor_record(record);
  record.name = "SPOUSE";
  text += make_creditor_record(record);
  unsigned seed = 2024;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    CaseCreditorRecord creditor;
    creditor.name = "CREDITOR " + std::to_string((seed >> 8) % 400);
    creditor.claim = std::to_string(100 + (seed >> 4) % 90000);
    creditor.security_value = std::to_string((seed >> 12) % 50000);
    const unsigned type = (seed >> 20) % 10;  // six in ten unsecured
    creditor.field(type < 6 ? 32 : 27 + static_cast<int>(type - 5)) = "X";
    creditor.field(17 + static_cast<int>((seed >> 24) % 10)) = "X";
    creditor.remarks_2 = "NONE";
    text += make_creditor_record(creditor);
  }
  return text;
}

void import_in_memory(benchmark::State& state) {
  const std::string creditors = large_creditor_file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ImportedPlan plan = build_imported_plan(creditors, std::nullopt);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(import_in_memory)->Arg(5000)->Unit(benchmark::kMillisecond);

void import_with_files(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "import-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path folder = pattern;
  std::ofstream(folder / "SMITH.MAT", std::ios::binary) << large_creditor_file(static_cast<int>(state.range(0)));
  DriveMap drives(folder);
  drives.map('C', folder);
  const Case smith = case_at("C:\\SMITH", drives);
  for (auto _ : state) import_case_creditors(smith, 1);
  std::filesystem::remove_all(folder);
}
BENCHMARK(import_with_files)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallowmere
