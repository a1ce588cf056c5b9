// A case folder in a temporary directory for the plan editor tests: drive C
// points at it, the printer is a file in it, and plans are stored into its
// slots directly. Key helpers name the keys the way the tests press them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "casefiles/plan_files.h"
#include "plan/plan.h"
#include "platform/dos_key.h"
#include "platform/scripted_console.h"
#include "suite/number.h"

namespace tallowmere::testing_editor {

// Sets an environment variable for one test and puts the old value back.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvironmentGuard() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

inline std::filesystem::path make_temp_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "veldor-editor-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Keys.
inline DosKey scan_key(unsigned char scan) { return DosKey::scan(scan); }
inline const DosKey up = DosKey::scan(scan::up);
inline const DosKey down = DosKey::scan(scan::down);
inline const DosKey left = DosKey::scan(scan::left);
inline const DosKey right = DosKey::scan(scan::right);
inline const DosKey ctrl_right = DosKey::scan(scan::ctrl_right);
inline const DosKey ctrl_left = DosKey::scan(scan::ctrl_left);
inline const DosKey enter = DosKey::character(chr::enter);
inline const DosKey esc = DosKey::character(chr::esc);
inline const DosKey tab = DosKey::character(chr::tab);
inline const DosKey backspace = DosKey::character(chr::backspace);
inline const DosKey ctrl_d = DosKey::character(chr::ctrl_d);
inline const DosKey ctrl_e = DosKey::character(chr::ctrl_e);
inline const DosKey ctrl_p = DosKey::character(chr::ctrl_p);
inline const DosKey f1 = DosKey::scan(scan::f1);
inline const DosKey f2 = DosKey::scan(scan::f2);
inline const DosKey f3 = DosKey::scan(scan::f3);
inline const DosKey f4 = DosKey::scan(scan::f4);
inline const DosKey f5 = DosKey::scan(scan::f5);
inline const DosKey f6 = DosKey::scan(scan::f6);
inline const DosKey f7 = DosKey::scan(scan::f7);
inline const DosKey f8 = DosKey::scan(scan::f8);
inline const DosKey f9 = DosKey::scan(scan::f9);
inline const DosKey f10 = DosKey::scan(scan::f10);
inline const DosKey pgdn = DosKey::scan(scan::pgdn);

// A creditor row: name, claim, value, plan amount, the six letters
// (status, disposition, how paid, debt type, intent, contingency), interest
// and months.
inline PlanRow creditor_row(const std::string& name, const std::string& letters, const std::string& months = "12",
                            double claim = 1200) {
  PlanRow row;
  row.field(rf::name) = left_justify(name, 35);
  row.field(rf::claim) = right_justify(number_text(claim), 9);
  row.field(rf::secured_value) = right_justify(number_text(0.0), 9);
  row.field(rf::plan_amount) = right_justify(number_text(claim), 9);
  for (int f = rf::status; f <= rf::contingency; ++f) row.field(f) = letters.substr(f - rf::status, 1);
  row.field(rf::interest_percent) = "  0";
  row.field(rf::months) = right_justify(months, 2);
  row.field(rf::collateral) = left_justify("NONE", 240);
  row.field(rf::remarks) = left_justify("NONE", 100);
  return row;
}

// A plan of the given creditors between the four spacer rows at each end,
// with the initial plan values of a new plan.
inline Plan plan_of(const std::vector<PlanRow>& creditors) {
  Plan plan;
  plan.resize_rows(static_cast<int>(creditors.size()) + 8);
  for (std::size_t i = 0; i < creditors.size(); ++i) plan.row(static_cast<int>(i) + 5) = creditors[i];
  plan.value(pv::plan_duration) = "36";
  plan.value(pv::unsecured_percent) = " 50";
  plan.value(pv::filing_date) = "01/01/90";
  plan.value(pv::first_payment_date) = "02/14/90";
  plan.value(pv::total_paid_into_plan) = "         0";
  plan.value(pv::disposable_income) = "    500";
  plan.value(pv::reserved_7) = "      0";
  plan.value(pv::unsecured_plan_total) = "        0";
  plan.value(pv::reserved_9) = "        0";
  plan.value(pv::plan_remarks) = left_justify("NONE", 100);
  for (int v = pv::type_group_bounds; v <= plan_value_count; ++v) plan.value(v) = "0   ";
  return plan;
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

class CaseFolder : public ::testing::Test {
 protected:
  CaseFolder()
      : folder_(make_temp_folder()),
        drive_("TALLOWMERE_DRIVE_C", folder_.string()),
        printer_("TALLOWMERE_PRINTER", (folder_ / "printed.prn").string()) {}
  ~CaseFolder() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void store(int slot, const Plan& plan) { write_stored_plan(case_path, slot, plan); }
  std::filesystem::path file(const std::string& name) const { return folder_ / name; }

  const std::string case_path = "C:\\SMITH";
  std::filesystem::path folder_;
  EnvironmentGuard drive_;
  EnvironmentGuard printer_;
  std::unique_ptr<ScriptedConsole> screen = std::make_unique<ScriptedConsole>();
};

}  // namespace tallowmere::testing_editor
