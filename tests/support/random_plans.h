// Plans of random creditors for the tests that compare two ways of working
// out the same figures: every kind of creditor the calculation treats
// (fixed, staggered, secured, mortgage and unsecured pro rata, with and
// without interest, with unsecured parts, start marks, left out), drawn from
// a seeded generator so a failure can be repeated.
#pragma once

#include <random>
#include <string>

#include "plan/plan.h"
#include "suite/number.h"

namespace tallowmere::testing {

inline Plan random_plan(unsigned seed, int creditors) {
  std::mt19937 random(seed);
  const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  static constexpr const char* kinds[] = {"NIFARN", "NIFSTN", "NIPSTN", "NIPUNN", "NIPUCN", "NIVSTN",
                                          "NIPMRN", "NDFSTN", "NIPSTC", "NIPSNN", "NIFPTN", "NIPPTN"};
  Plan plan;
  plan.resize_rows(creditors + 8);
  plan.value(pv::plan_duration) = right_justify(std::to_string(pick(0, 60)), 2);
  plan.value(pv::unsecured_percent) = right_justify(std::to_string(pick(0, 101)), 3);
  plan.value(pv::total_paid_into_plan) = right_justify("0", 10);
  plan.value(pv::unsecured_plan_total) = right_justify("0", 9);
  for (int i = 0; i < creditors; ++i) {
    PlanRow& row = plan.row(5 + i);
    row.field(rf::name) = left_justify("CREDITOR " + std::to_string(i + 1), 35);
    const std::string kind = kinds[pick(0, 11)];
    const int claim = pick(0, 3) == 0 ? pick(0, 500) : pick(100, 40000);
    const int value = pick(0, 2) == 0 ? 0 : pick(0, 45000);
    const int amount = pick(0, 4) == 0 ? value : (pick(0, 1) == 0 ? claim : pick(0, 30000));
    row.field(rf::claim) = right_justify(std::to_string(claim), 9);
    row.field(rf::secured_value) = right_justify(std::to_string(value), 9);
    row.field(rf::plan_amount) = right_justify(std::to_string(amount), 9);
    for (int f = 0; f < 6; ++f) row.field(rf::status + f) = std::string(1, kind[static_cast<std::size_t>(f)]);
    row.field(rf::interest_percent) = right_justify(std::to_string(pick(0, 3) == 0 ? 0 : pick(1, 18)), 3);
    row.field(rf::months) = right_justify(pick(0, 2) == 0 ? "" : std::to_string(pick(1, 60)), 2);
    if (kind[2] == 'V') {
      const int first = pick(1, 30);
      for (int k = first; k < first + pick(1, 30) && k <= plan_months; ++k) row.payments[k] = pick(0, 90000);
    }
    if (pick(0, 9) == 0) row.payments[pick(1, 12)] = start_mark;
    if (kind[2] == 'P' && pick(0, 5) == 0) row.payments[pick(1, 60)] = pick(1, 5000);  // old pro-rata data
  }
  return plan;
}

}  // namespace tallowmere::testing
