// The debtor's monthly budget as the case's income and expenses file
// (".INC", one record written by MARDELI, cases/income_record_layout.h) holds
// it: only its two stored totals, total expenses and total income, whole
// dollars. The plan reports test a plan against them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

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
