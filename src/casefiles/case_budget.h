// What the debtor can pay each month, from the case's files, in whole
// cents: MARDELI's income less expenses (the two totals of the ".INC") and
// the disposable income of the Chapter 13 income file (".I13", characters
// 1551-1560 of its 1560-character record). Only read; neither file is
// created.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

std::string case_budget_name(const std::string& case_path);  // case_path + ".INC"

// Income less expenses of the ".INC" totals, each taken to the cent first
// (as the report's feasibility test takes them); nullopt when the file does
// not exist.
std::optional<double> read_income_less_expenses_cents(const std::string& case_path);

// The disposable income of the ".I13" file; nullopt when the file does not
// exist or holds no record.
std::optional<double> read_disposable_income_cents(const std::string& case_path);

}  // namespace tallowmere
