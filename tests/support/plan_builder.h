// Plans built directly for tests: a creditor row from the fields a test
// names (numbers right-justified in their fields, as the editor stores
// them; a field not named keeps a new row's content), and plans of such
// rows between the four spacer rows at each end. For tests whose folder
// uses the plan model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"
#include "suite/number.h"

namespace tallowmere::testing {

// A creditor's fields; letters are status, disposition, how paid, debt
// type, intent and contingency.
struct CreditorFields {
  std::optional<std::string> claim = std::nullopt;
  std::optional<std::string> value = std::nullopt;
  std::optional<std::string> amount = std::nullopt;
  std::optional<std::string> letters = std::nullopt;
  std::optional<std::string> interest = std::nullopt;
  std::optional<std::string> months = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  std::optional<std::string> collateral = std::nullopt;
  std::optional<std::string> remarks = std::nullopt;
};

inline PlanRow creditor_row(const CreditorFields& c) {
  PlanRow row;
  if (c.name) row.field(rf::name) = left_justify(*c.name, 35);
  if (c.claim) row.field(rf::claim) = right_justify(*c.claim, 9);
  if (c.value) row.field(rf::secured_value) = right_justify(*c.value, 9);
  if (c.amount) row.field(rf::plan_amount) = right_justify(*c.amount, 9);
  if (c.letters) {
    for (int f = rf::status; f <= rf::contingency; ++f)
      row.field(f) = c.letters->substr(static_cast<std::size_t>(f - rf::status), 1);
  }
  if (c.interest) row.field(rf::interest_percent) = right_justify(*c.interest, 3);
  if (c.months) row.field(rf::months) = right_justify(*c.months, 2);
  if (c.collateral) row.field(rf::collateral) = left_justify(*c.collateral, 240);
  if (c.remarks) row.field(rf::remarks) = left_justify(*c.remarks, 100);
  return row;
}

// A plan of these creditors (rows 5 on) between the spacer rows; its plan
// values as a fresh Plan has them.
inline Plan plan_of(const std::vector<PlanRow>& creditors) {
  Plan plan;
  plan.resize_rows(static_cast<int>(creditors.size()) + 8);
  for (std::size_t i = 0; i < creditors.size(); ++i) plan.row(static_cast<int>(i) + 5) = creditors[i];
  return plan;
}

// The same with the plan values a newly imported plan starts with.
inline Plan new_plan_of(const std::vector<PlanRow>& creditors) {
  Plan plan = plan_of(creditors);
  plan.value(pv::plan_duration) = "36";
  plan.value(pv::unsecured_percent) = " 50";
  plan.value(pv::filing_date) = "01/01/90";
  plan.value(pv::first_payment_date) = "02/14/90";
  plan.value(pv::total_paid_into_plan) = "         0";
  plan.value(pv::disposable_income) = "    500";
  plan.value(pv::reserved_7) = "      0";
  plan.value(pv::unsecured_plan_total) = "        0";
  plan.value(pv::reserved_9) = "        0";
  plan.value(pv::plan_remarks) = left_justify("NONE", 100);
  for (int v = pv::type_group_bounds; v <= plan_value_count; ++v) plan.value(v) = "0   ";
  return plan;
}

// A creditor for the calculation tests, named "CREDITOR", pro rata with
// debt type S unless told; and a plan of such creditors with its duration and
// unsecured percentage, the plan's totals at zero.
struct CalcCreditor {
  std::string claim = "0";
  std::string value = "0";
  std::string amount = "0";
  std::string letters = "NIPSTN";
  std::string interest = "0";
  std::string months;
};

inline PlanRow calculation_row(const CalcCreditor& c) {
  return creditor_row({.claim = c.claim,
                       .value = c.value,
                       .amount = c.amount,
                       .letters = c.letters,
                       .interest = c.interest,
                       .months = c.months,
                       .name = "CREDITOR"});
}

inline Plan calculation_plan(std::string_view duration, std::string_view percent,
                             const std::vector<CalcCreditor>& creditors) {
  std::vector<PlanRow> rows;
  rows.reserve(creditors.size());
  for (const CalcCreditor& c : creditors) rows.push_back(calculation_row(c));
  Plan plan = plan_of(rows);
  plan.value(pv::plan_duration) = right_justify(duration, 2);
  plan.value(pv::unsecured_percent) = right_justify(percent, 3);
  plan.value(pv::total_paid_into_plan) = right_justify("0", 10);
  plan.value(pv::unsecured_plan_total) = right_justify("0", 9);
  return plan;
}

// The worked example: an attorney paid 1,200 dollars fixed over 12 months,
// a secured creditor (claim 10,000, value 6,000, plan amount 6,000 at 10
// percent) and an unsecured creditor of 9,000, all pro rata; 36 months,
// 50 percent to unsecureds. Rows 5, 6, 7.
inline Plan worked_example(std::string_view percent = "50") {
  return calculation_plan("36", percent,
                          {{"1200", "0", "1200", "NIFARN", "0", "12"},
                           {"10000", "6000", "6000", "NIPSTN", "10", ""},
                           {"9000", "0", "9000", "NIPUNN", "0", ""}});
}

}  // namespace tallowmere::testing
