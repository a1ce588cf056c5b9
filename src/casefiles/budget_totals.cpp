// Reading the two stored totals of the case's income and expenses file.
#include "casefiles/budget_totals.h"

#include "files/paths.h"
#include "files/record_file.h"
#include "suite/number.h"

namespace tallowmere {

namespace {
constexpr std::size_t income_record_length = 1737;
constexpr std::string_view income_extension = ".INC";
}  // namespace

BudgetTotals budget_totals_of(std::string_view record) {
  const std::string padded = record_at(record, income_record_length, 1);
  return {read_number(std::string_view(padded).substr(budget_income_offset, budget_total_width)),
          read_number(std::string_view(padded).substr(budget_expenses_offset, budget_total_width))};
}

std::optional<BudgetTotals> read_budget_totals(const std::string& case_path) {
  const std::optional<std::string> content = read_whole_file(host_path(case_path + std::string(income_extension)));
  if (!content) return std::nullopt;
  return budget_totals_of(*content);
}

}  // namespace tallowmere
