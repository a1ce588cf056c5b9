// The payment estimate: what the debtor would pay each month if the plan ran
// for 36 to 60 months, every retained creditor paid level over the whole
// plan with its own interest, plus the unsecured share and the trustee.
#pragma once

#include <array>
#include <functional>

#include "calc/trustee_rule.h"
#include "plan/plan.h"

namespace tallowmere {

inline constexpr int estimate_first_length = 36;
inline constexpr int estimate_last_length = 60;

struct PaymentEstimate {
  float unsecured_share_percent = 0;  // as in the heading
  // Monthly payment in cents for a plan of n months, n = 36..60; the other
  // entries are 0.
  std::array<double, estimate_last_length + 1> monthly_cents{};
};

// Works out the 25 estimates; the plan is not changed. `length_done` is
// called with n after each plan length is finished (the screen's progress
// bar). The trustee's fee added to each is `rule`'s; without one it is the
// ten percent on top.
PaymentEstimate estimate_payments(const Plan& plan, const TrusteeRule& rule,
                                  const std::function<void(int)>& length_done = {});
PaymentEstimate estimate_payments(const Plan& plan, const std::function<void(int)>& length_done = {});

}  // namespace tallowmere
