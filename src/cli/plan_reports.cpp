// The reports of a stored plan, made by the editor's own routines: the
// synopsis printout builder, and the estimate screen drawn on a console in
// memory that is read back when the screen waits for Enter.
#include "cli/plan_reports.h"

#include <vector>

#include "casefiles/plan_files.h"
#include "reports/report_case.h"
#include "suite/number.h"
#include "terminal/console.h"
#include "views/estimate_screen.h"
#include "views/synopsis.h"

namespace tallowmere {
namespace {

constexpr int estimate_last_table_row = 18;

// A console that keeps the screen as it stood when the first key was
// waited for, and answers that wait with Enter.
class CapturingConsole : public Console {
 public:
  void beep() override {}
  DosKey wait_key() override {
    if (captured_.empty()) {
      for (int row = 1; row <= rows; ++row) captured_.push_back(text(row, 1, columns));
    }
    return DosKey::character(chr::enter);
  }
  const std::vector<std::string>& captured() const { return captured_; }

 private:
  std::vector<std::string> captured_;
};

}  // namespace

int report_slot(const std::string& case_path, int slot) { return chosen_report_slot(case_path, slot); }

std::string synopsis_report(const std::string& case_path, int slot) {
  return synopsis_printout(read_stored_plan(case_path, report_slot(case_path, slot)));
}

std::string estimate_report(const std::string& case_path, int slot, const TrusteeRule& rule) {
  const Plan plan = read_stored_plan(case_path, report_slot(case_path, slot));
  CapturingConsole console;
  show_payment_estimate(console, plan, rule);
  std::string report;
  for (int row = 1; row <= estimate_last_table_row; ++row) {
    report += trim_right(console.captured().at(static_cast<std::size_t>(row - 1)));
    report += '\n';
  }
  return report;
}

}  // namespace tallowmere
