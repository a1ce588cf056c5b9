// The large case the benchmarks work on: a suite folder in a temporary
// folder whose SETUP.DAT names case BIG (C:\DATA\BIG, drive C the suite
// folder), the case as the programs resolve it, and the loop that runs one
// tallowmere command in such a suite.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/creditor_record.h"
#include "casefiles/plan_files.h"
#include "cases/case.h"
#include "cases/setup.h"
#include "cli/suite_init.h"
#include "cli/tallowmere_cli.h"

namespace tallowmere::bench {

// A fresh suite folder (`prefix`-XXXXXX in the temporary folder) whose
// current case is BIG, with `creditor_file` as DATA/BIG.MAT; empty when no
// folder could be made.
inline std::filesystem::path make_big_case_folder(const std::string& prefix, const std::string& creditor_file) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  const std::filesystem::path folder = pattern;
  std::filesystem::create_directories(folder / "DATA");
  SetupRecord setup;
  setup.data_drive = "C";
  setup.data_directory = "DATA\\";
  setup.case_name = "BIG";
  std::ofstream(folder / "SETUP.DAT", std::ios::binary) << setup.to_bytes();
  std::ofstream(folder / "DATA" / "BIG.MAT", std::ios::binary) << creditor_file;
  return folder;
}

// Case BIG of a suite folder made by make_big_case_folder.
inline Case big_case(const std::filesystem::path& folder) { return case_at("C:\\DATA\\BIG", DriveMap(folder)); }

// The attorney and `count` creditors: secured, priority, unsecured and
// mortgage in turn.
inline std::string mixed_creditor_file(int count) {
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
  return creditors;
}

// A suite folder with case BIG of mixed_creditor_file(count), its plan of
// 60 months at 70 percent calculated and stored in slot 1.
inline std::filesystem::path make_big_suite(int count, const std::string& prefix) {
  const std::filesystem::path folder = make_big_case_folder(prefix, mixed_creditor_file(count));
  if (folder.empty()) return folder;
  const Case big = big_case(folder);
  import_case_creditors(big, 1);
  Plan plan = read_stored_plan(big, 1);
  plan.value(pv::plan_duration) = "60";
  plan.value(pv::unsecured_percent) = "70 ";
  calculate_whole_plan(plan);
  write_stored_plan(big, 1, plan);
  return folder;
}

// Runs the tallowmere command `arguments` in a suite made by make_big_suite
// of state.range(0) creditors (then given to `prepare`, when there is one),
// once an iteration; an exit status other than 0 and `also_accepted` stops
// the benchmark with the command's message.
inline void run_in_big_suite(benchmark::State& state, const std::string& prefix,
                             const std::vector<std::string>& arguments, int also_accepted = 0,
                             const std::function<void(const std::filesystem::path&)>& prepare = {}) {
  const std::filesystem::path folder = make_big_suite(static_cast<int>(state.range(0)), prefix);
  if (folder.empty()) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  if (prepare) prepare(folder);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_tallowmere(arguments, out, err, SuiteSources{});
    if (status != 0 && status != also_accepted) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace tallowmere::bench
