// The 25 estimates: for each plan length, the unsecured shares spread
// without interest, the level payments of the estimated creditors, and the
// trustee's fee on top.
#include "calc/estimate.h"

#include <cmath>
#include <vector>

#include "calc/creditor_classes.h"
#include "calc/money.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// The chosen share, in dollars, of an unsecured amount: none, all of it,
// or the percentage of it, each in whole dollars. A share above 100 (only
// a damaged file holds one) pays the whole amount, as the pro-rata run does.
double unsecured_share(double dollars, float share_percent) {
  if (share_percent <= 0) return 0;
  if (share_percent >= 100) return std::floor(dollars);
  return std::floor(dollars * share_percent / 100);
}

// What one creditor contributes, read from its fields once for all plan
// lengths: the share of its unsecured part (spread without interest) and
// the amount it is estimated to be paid at its interest.
struct Contribution {
  bool has_share = false;
  double share_dollars = 0;
  bool estimated = false;
  double amount = 0;
  double percent = 0;
};

std::vector<Contribution> contributions(const Plan& plan, float share_percent) {
  std::vector<Contribution> list;
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    Contribution contribution;
    if (is_retained_secured_creditor(row)) {
      const UnsecuredPortion portion = unsecured_portion(row);
      if (portion.present) {
        const auto d = static_cast<float>(std::floor(portion.dollars));
        contribution.has_share = true;
        contribution.share_dollars = unsecured_share(d, share_percent);
      }
    }
    if (is_estimated_creditor(row)) {
      const double plan_amount = field_number(row, rf::plan_amount);
      contribution.estimated = true;
      contribution.amount =
          row.letter(rf::debt_type) == 'U' ? unsecured_share(plan_amount, share_percent) : plan_amount;
      contribution.percent = yearly_interest_percent(row);
    }
    if (contribution.has_share || contribution.estimated) list.push_back(contribution);
  }
  return list;
}

}  // namespace

PaymentEstimate estimate_payments(const Plan& plan, const std::function<void(int)>& length_done) {
  return estimate_payments(plan, TrusteeRule{}, length_done);
}

PaymentEstimate estimate_payments(const Plan& plan, const TrusteeRule& rule,
                                  const std::function<void(int)>& length_done) {
  PaymentEstimate result;
  result.unsecured_share_percent = unsecured_share_percent(plan);
  const std::vector<Contribution> list = contributions(plan, result.unsecured_share_percent);

  for (int n = estimate_first_length; n <= estimate_last_length; ++n) {
    double& estimate = result.monthly_cents[n];
    for (const Contribution& c : list) {
      if (c.has_share) estimate = std::floor(estimate + std::floor(c.share_dollars / n * 100 + near_half));
      if (c.estimated) estimate = std::floor(estimate + level_payment(c.amount, c.percent, n));
    }
    if (length_done) length_done(n);
    estimate = rule.with_fee(estimate);
  }
  return result;
}

}  // namespace tallowmere
