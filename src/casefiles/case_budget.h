// What the debtor can pay each month, from the case's files: MARDELI's
// income less expenses (the two totals of the ".INC") and the disposable
// income of the case's plan-data record (".I13", cases/plan_data_layout.h).
// Only read; neither file is created.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

std::string case_budget_name(const std::string& case_path);  // case_path + ".INC"

// Income less expenses of the ".INC" totals in whole cents, each taken to the
// cent first (as the report's feasibility test takes them); nullopt when the
// file does not exist.
std::optional<double> read_income_less_expenses_cents(const std::string& case_path);

// The disposable income of the ".I13" in whole cents (the nearest cent);
// nullopt when the file does not exist or holds no record.
std::optional<double> read_plan_data_disposable_cents(const std::string& case_path);

// transitional: the old name of read_plan_data_disposable_cents, for callers
// not yet moved to it.
inline std::optional<double> read_disposable_income_cents(const std::string& case_path) {
  return read_plan_data_disposable_cents(case_path);
}

}  // namespace tallowmere
