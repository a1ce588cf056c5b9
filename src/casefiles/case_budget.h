// What the debtor can pay, from the case's files: MARDELI's income and
// expenses totals (".INC", one 1737-character record whose last two
// 10-character fields are the expenses and the income totals) and the
// disposable income of the Chapter 13 income file (".I13", characters
// 1551-1560 of its 1560-character record). Only read; neither file is
// created.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

inline constexpr std::size_t income_expense_record_length = 1737;
// The expenses total (field 96) and the income total (field 97) of the
// income and expenses record, 0-based offsets.
inline constexpr std::size_t expenses_total_offset = 1717;
inline constexpr std::size_t income_total_offset = 1727;
inline constexpr std::size_t income_total_width = 10;

std::string case_budget_name(const std::string& case_path);  // case_path + ".INC"

// Monthly amounts in whole cents.
struct IncomeTotals {
  double income = 0;
  double expenses = 0;
  double income_less_expenses() const { return income - expenses; }
};

// The totals of record 1 of the ".INC" file; nullopt when the file does not
// exist. A file shorter than one record reads as blanks past its end, as
// MARDELI reads it.
std::optional<IncomeTotals> read_income_totals(const std::string& case_path);

// The disposable income of the ".I13" file in whole cents; nullopt when the
// file does not exist or holds no record.
std::optional<double> read_disposable_income_cents(const std::string& case_path);

}  // namespace tallowmere
