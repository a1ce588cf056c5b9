// What the debtor can pay each month, from the case's files: MARDELI's
// income less expenses (the two totals of the ".INC") and the disposable
// income of the case's plan-data record (".I13", cases/plan_data_layout.h).
// Only read; neither file is created. A record that is not sound
// (cases/budget_record_check.h) gives no figure, only the reason.
#pragma once

#include <optional>
#include <string>

#include "cases/budget_record_check.h"
#include "cases/case.h"

namespace tallowmere {

std::string case_budget_name(const std::string& case_path);  // case_path + ".INC"

// A figure of the case's files in whole cents, or why it is not known.
struct BudgetReading {
  std::optional<double> cents;               // exactly when the record is sound
  RecordState state = RecordState::missing;  // sound, missing, no_record or damaged
  // Not known, the words after "not known: ": "no income and expenses file
  // DEMO.INC", "no Chapter 13 income file DEMO.I13", "DEMO.INC holds no
  // record yet", "DEMO.I13 is damaged (characters 1551-1560 hold 'x')".
  // Empty when the figure is known.
  std::string unknown_reason;

  bool known() const { return cents.has_value(); }
  std::string not_known_text() const { return "not known: " + unknown_reason; }
};

// Income less expenses of the ".INC" totals in whole cents, each taken to the
// cent first (as the report's feasibility test takes them).
BudgetReading read_income_less_expenses(const Case& kase);

// The disposable income of the ".I13" in whole cents (the nearest cent).
BudgetReading read_plan_data_disposable(const Case& kase);

// The two for a DOS case path, through the process environment's drives.
BudgetReading read_income_less_expenses(const std::string& case_path);
BudgetReading read_plan_data_disposable(const std::string& case_path);

// transitional: the figures alone, nothing when a file is missing, empty or
// damaged. For callers not yet moved to the readings above (cli check and
// solve).
inline std::optional<double> read_income_less_expenses_cents(const std::string& case_path) {
  return read_income_less_expenses(case_path).cents;
}
inline std::optional<double> read_plan_data_disposable_cents(const std::string& case_path) {
  return read_plan_data_disposable(case_path).cents;
}
// transitional: the old name of read_plan_data_disposable_cents.
inline std::optional<double> read_disposable_income_cents(const std::string& case_path) {
  return read_plan_data_disposable_cents(case_path);
}

}  // namespace tallowmere
