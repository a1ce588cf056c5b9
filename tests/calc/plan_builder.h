// Small plans for the calculation tests: plan terms and creditors written
// as the editor stores them (numbers right-justified in their fields).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"
#include "suite/number.h"

namespace tallowmere::testing {

struct Creditor {
  std::string claim = "0";
  std::string value = "0";
  std::string amount = "0";
  // status, disposition, how paid, debt type, intent, contingency
  std::string letters = "NIPSTN";
  std::string interest = "0";
  std::string months;
};

inline void set_creditor(PlanRow& row, const Creditor& c) {
  row.field(rf::name) = left_justify("CREDITOR", 35);
  row.field(rf::claim) = right_justify(c.claim, 9);
  row.field(rf::secured_value) = right_justify(c.value, 9);
  row.field(rf::plan_amount) = right_justify(c.amount, 9);
  for (int i = 0; i < 6; ++i) row.field(rf::status + i) = std::string(1, c.letters.at(static_cast<std::size_t>(i)));
  row.field(rf::interest_percent) = right_justify(c.interest, 3);
  row.field(rf::months) = right_justify(c.months, 2);
}

inline Plan make_plan(std::string_view duration, std::string_view percent, const std::vector<Creditor>& creditors) {
  Plan plan;
  plan.resize_rows(static_cast<int>(creditors.size()) + 8);
  plan.value(pv::plan_duration) = right_justify(duration, 2);
  plan.value(pv::unsecured_percent) = right_justify(percent, 3);
  plan.value(pv::total_paid_into_plan) = right_justify("0", 10);
  plan.value(pv::unsecured_plan_total) = right_justify("0", 9);
  for (std::size_t i = 0; i < creditors.size(); ++i) set_creditor(plan.row(5 + static_cast<int>(i)), creditors[i]);
  return plan;
}

// The worked example: an attorney paid 1,200 dollars fixed over 12 months,
// a secured creditor (claim 10,000, value 6,000, plan amount 6,000 at 10
// percent) and an unsecured creditor of 9,000, all pro rata; 36 months,
// 50 percent to unsecureds. Rows 5, 6, 7.
inline Plan worked_example(std::string_view percent = "50") {
  return make_plan("36", percent,
                   {{"1200", "0", "1200", "NIFARN", "0", "12"},
                    {"10000", "6000", "6000", "NIPSTN", "10", ""},
                    {"9000", "0", "9000", "NIPUNN", "0", ""}});
}

}  // namespace tallowmere::testing
