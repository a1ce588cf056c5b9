// A case folder for the plan editor tests: drive C is a scratch folder, the
// printer is a file in it, and plans are stored into its slots directly;
// the creditors the editor tests use, built with the shared plan builder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "casefiles/plan_files.h"
#include "editor/plan_editor.h"
#include "plan/plan.h"
#include "suite/number.h"
#include "support/case_folder.h"
#include "support/keys.h"
#include "support/plan_builder.h"
#include "terminal/scripted_console.h"

namespace tallowmere::testing {

using namespace keys;

// A creditor row: name, claim, value 0, plan amount as the claim, the six
// letters (status, disposition, how paid, debt type, intent, contingency),
// interest 0 and months, collateral and remarks NONE.
inline PlanRow creditor_row(const std::string& name, const std::string& letters, const std::string& months = "12",
                            double claim = 1200) {
  return creditor_row({.claim = number_text(claim),
                       .value = number_text(0.0),
                       .amount = number_text(claim),
                       .letters = letters,
                       .interest = "0",
                       .months = months,
                       .name = name,
                       .collateral = "NONE",
                       .remarks = "NONE"});
}

// Twelve creditors of every kind the rules tell apart.
inline std::vector<PlanRow> sample_creditors(int count = 12) {
  std::vector<PlanRow> rows;
  for (int i = 1; i <= count; ++i) {
    const std::string name = "CREDITOR " + std::string(1, static_cast<char>('A' + i - 1));
    rows.push_back(creditor_row(name, "NIFUTN"));
  }
  return rows;
}

// `count` fixed-payment creditors, CREDITOR A, B, ..., with the value,
// collateral and remarks left blank.
inline std::vector<PlanRow> some_creditors(int count) {
  std::vector<PlanRow> rows;
  for (int i = 1; i <= count; ++i) {
    rows.push_back(creditor_row({.claim = "1200",
                                 .amount = "1200",
                                 .letters = "NIFUTN",
                                 .interest = "0",
                                 .months = "12",
                                 .name = "CREDITOR " + std::string(1, static_cast<char>('A' + i - 1))}));
  }
  return rows;
}

class EditorCase : public ::testing::Test {
 protected:
  EditorCase() {
    editor_settings.printer = printer_destination((folder_.path() / "printed.prn").string(), std::nullopt);
  }

  void store(int slot, const Plan& plan) { write_stored_plan(kase, slot, plan); }
  std::filesystem::path file(const std::string& name) const { return folder_ / name; }

  CaseFolder folder_;
  const std::string case_path = folder_.case_path;
  const Case kase = folder_.smith();
  // What the program's start would give: the printer is printed.prn here.
  EditorSettings editor_settings;
  std::unique_ptr<ScriptedConsole> screen = std::make_unique<ScriptedConsole>();
};

}  // namespace tallowmere::testing
