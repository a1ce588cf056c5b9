// The debtor's monthly budget as the case's income and expenses file
// (".INC", one 1737-character record written by MARDELI) holds it: only its
// two stored totals, total expenses and total income, whole dollars. The
// plan reports test a plan against them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// Where MARDELI's record keeps its totals (0-based offsets, 10 characters
// each): field 96 total expenses, field 97 total income.
inline constexpr std::size_t budget_expenses_offset = 1717;
inline constexpr std::size_t budget_income_offset = 1727;
inline constexpr std::size_t budget_total_width = 10;

struct BudgetTotals {
  double income = 0;    // dollars a month
  double expenses = 0;  // dollars a month
};

// The totals of a record's content (blank-padded first), read the BASIC way.
BudgetTotals budget_totals_of(std::string_view record);

// The case's ".INC" totals; nothing when the case has no such file (it is
// not created).
std::optional<BudgetTotals> read_budget_totals(const std::string& case_path);

}  // namespace tallowmere
