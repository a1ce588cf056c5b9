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

}  // namespace tallowmere
