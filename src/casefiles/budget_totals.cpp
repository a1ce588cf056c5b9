// Reading the two stored totals of the case's income and expenses file.
#include "casefiles/budget_totals.h"

#include "cases/income_record_layout.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "suite/number.h"

namespace tallowmere {

namespace {

constexpr std::string_view income_extension = ".INC";

// The number a total field of the record holds.
double total_of(std::string_view record, int field) {
  return read_number(record.substr(income_field_offset(field), static_cast<std::size_t>(field_place(field).width)));
}

}  // namespace

BudgetTotals budget_totals_of(std::string_view record) {
  const std::string padded = record_at(record, static_cast<std::size_t>(income_record_length), 1);
  return {total_of(padded, total_field::income), total_of(padded, total_field::expenses)};
}

std::optional<BudgetTotals> read_budget_totals(const std::string& case_path) {
  const std::optional<std::string> content = read_whole_file(host_path(case_path + std::string(income_extension)));
  if (!content) return std::nullopt;
  return budget_totals_of(*content);
}

}  // namespace tallowmere
