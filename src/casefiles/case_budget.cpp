#include "casefiles/case_budget.h"

#include <cmath>
#include <string_view>

#include "casefiles/budget_totals.h"
#include "casefiles/plan_files.h"
#include "cases/plan_data_layout.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Dollars as read from a field, in whole cents (the nearest cent).
double cents_of(double dollars) { return std::round(dollars * 100); }

}  // namespace

std::string case_budget_name(const std::string& case_path) { return case_path + ".INC"; }

std::optional<double> read_income_less_expenses_cents(const std::string& case_path) {
  const std::optional<BudgetTotals> totals = read_budget_totals(case_path);
  if (!totals) return std::nullopt;
  return cents_of(totals->income) - cents_of(totals->expenses);
}

std::optional<double> read_plan_data_disposable_cents(const std::string& case_path) {
  const RecordFile file(host_path(case_income_name(case_path)), plan_data_record_length);
  if (!file.exists() || file.count() < 1) return std::nullopt;
  const std::string record = file.read(1);
  return cents_of(
      read_number(std::string_view(record).substr(plan_data_disposable_offset, plan_data_disposable_width)));
}

}  // namespace tallowmere
