#include "casefiles/case_budget.h"

#include <cmath>
#include <string_view>

#include "casefiles/budget_totals.h"
#include "casefiles/plan_files.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::size_t disposable_record_length = 1560;
constexpr std::size_t disposable_offset = 1550;
constexpr std::size_t disposable_width = 10;

// Dollars as read from a field, in whole cents (the nearest cent).
double cents_of(double dollars) { return std::round(dollars * 100); }

}  // namespace

std::string case_budget_name(const std::string& case_path) { return case_path + ".INC"; }

std::optional<double> read_income_less_expenses_cents(const std::string& case_path) {
  const std::optional<BudgetTotals> totals = read_budget_totals(case_path);
  if (!totals) return std::nullopt;
  return cents_of(totals->income) - cents_of(totals->expenses);
}

std::optional<double> read_disposable_income_cents(const std::string& case_path) {
  const RecordFile file(host_path(case_income_name(case_path)), disposable_record_length);
  if (!file.exists() || file.count() < 1) return std::nullopt;
  const std::string record = file.read(1);
  return cents_of(read_number(std::string_view(record).substr(disposable_offset, disposable_width)));
}

}  // namespace tallowmere
