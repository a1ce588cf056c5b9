/*
 * Works out two figures of a case in whole cents. Each starts as a checked record read, whose
 * state and reason are carried over whatever the outcome; the cents are set only when the record
 * is sound, so callers ask known() before using them.
 */
#include "casefiles/case_budget.h"

#include <cmath>
#include <string_view>

#include "casefiles/budget_totals.h"
#include "casefiles/plan_files.h"
#include "cases/plan_data_layout.h"
#include "suite/number.h"

namespace tallowmere {

namespace {

// Dollars as read from a field, in whole cents (the nearest cent).
double cents_of(double dollars) { return std::round(dollars * 100); }

BudgetReading income_less_expenses_of(BudgetTotalsReading totals) {
  BudgetReading reading{std::nullopt, totals.state, std::move(totals.unknown_reason)};
  // Each total is rounded before the subtraction, so the difference is a whole number of cents:
  // 2500 and 2100.5 give 250000 - 210050 = 39950. Expenses above income give a negative figure.
  if (totals.totals) reading.cents = cents_of(totals.totals->income) - cents_of(totals.totals->expenses);
  return reading;
}

BudgetReading plan_data_disposable_of(const std::filesystem::path& file, const std::string& shown) {
  const CheckedRecord checked = read_checked_plan_data_record(file);
  BudgetReading reading;
  reading.state = checked.check.state;
  reading.unknown_reason = unknown_reason_of(checked.check, "no Chapter 13 income file ", shown);
  if (checked.check.sound()) {
    reading.cents = cents_of(
        read_number(std::string_view(checked.record).substr(plan_data_disposable_offset, plan_data_disposable_width)));
  }
  return reading;
}

}  // namespace

BudgetReading read_income_less_expenses(const Case& kase) {
  return income_less_expenses_of(read_case_budget_totals(kase));
}

BudgetReading read_plan_data_disposable(const Case& kase) {
  return plan_data_disposable_of(kase.file(CaseFile::plan_data), kase.name() + ".I13");
}

}  // namespace tallowmere
