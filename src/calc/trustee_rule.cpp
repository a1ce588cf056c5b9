// The trustee's share under each rule, and the check of a stored plan's
// trustee row against a rule.
#include "calc/trustee_rule.h"

#include <cmath>
#include <cstdlib>

namespace tallowmere {
namespace {

bool holds_payment(double cents) { return cents != 0 && cents != start_mark; }

}  // namespace

std::string hundredths_text(int hundredths) {
  std::string text = std::to_string(hundredths / 100) + ".";
  text += static_cast<char>('0' + hundredths / 10 % 10);
  text += static_cast<char>('0' + hundredths % 10);
  return text;
}

TrusteeRule TrusteeRule::percent_of(int hundredths, TrusteeBase base) {
  TrusteeRule rule;
  rule.percent_ = true;
  rule.hundredths_ = hundredths;
  rule.base_ = base;
  return rule;
}

// The percent is kept in hundredths so that numerator and denominator are
// whole numbers: the quotient is then the correctly rounded value and an
// exact half cent is seen as one.
double TrusteeRule::share(double cents) const {
  if (!percent_) return std::floor(cents / 10 + 0.5);
  const double fee =
      base_ == TrusteeBase::receipts ? cents * hundredths_ / (10000 - hundredths_) : cents * hundredths_ / 10000;
  return std::floor(fee + 0.5);
}

double TrusteeRule::with_fee(double cents) const {
  if (!percent_) return std::floor(cents + cents / 10);
  const double fee =
      base_ == TrusteeBase::receipts ? cents * hundredths_ / (10000 - hundredths_) : cents * hundredths_ / 10000;
  return std::floor(cents + fee);
}

int TrusteeRule::added_hundredths() const {
  if (!percent_) return 1000;
  if (base_ == TrusteeBase::payments) return hundredths_;
  // On receipts the debtor pays p / (100 - p) on top of every payment.
  return static_cast<int>(std::lround(10000.0 * hundredths_ / (10000 - hundredths_)));
}

std::string TrusteeRule::fee_text() const {
  if (!percent_) return "10% ADDED TO EVERY PAYMENT";
  if (base_ == TrusteeBase::payments) return hundredths_text(hundredths_) + "% ADDED TO EVERY PAYMENT";
  return hundredths_text(hundredths_) + "% OF RECEIPTS (" + hundredths_text(added_hundredths()) + "% ADDED)";
}

std::string TrusteeRule::describe() const { return "TRUSTEE FEE: " + fee_text(); }

bool trustee_row_follows(const Plan& plan, const TrusteeRule& rule) {
  for (int k = 1; k <= plan_months; ++k) {
    // The shares the calculation and the entry rules take in this month:
    // one per fixed or staggered payment, one of the pro-rata sum (what
    // to_creditors holds beyond the other payments and the pool), one of
    // the pool.
    double expected = 0;
    double other_payments = 0;
    int shares = 0;
    for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
      const PlanRow& row = plan.row(c);
      const double x = row.payments[k];
      if (!holds_payment(x) || row.letter(rf::how_paid) == 'P') continue;
      other_payments += x;
      expected += rule.share(x);
      ++shares;
    }
    const double pool = plan.total(mt::to_unsecureds, k);
    if (pool > 0) {
      expected += rule.share(pool);
      ++shares;
    }
    const double prorata = plan.total(mt::to_creditors, k) - other_payments - (pool > 0 ? pool : 0);
    if (prorata != 0) {
      expected += rule.share(prorata);
      ++shares;
    }
    // A creditor whose way of payment changed after the calculation moves
    // its cells between the single shares and the pro-rata sum: n shares
    // grouped otherwise differ by at most n - 1 cents of rounding.
    const double slack = shares > 1 ? shares - 1 : 0;
    if (std::fabs(plan.total(mt::trustee_allocation, k) - expected) > slack) return false;
  }
  return true;
}

std::string stored_trustee_rule_text(const Plan& plan, const TrusteeRule& in_force) {
  if (trustee_row_follows(plan, in_force)) return "STORED TRUSTEE FIGURES: " + in_force.fee_text();
  const TrusteeRule ten_percent;
  if (trustee_row_follows(plan, ten_percent)) {
    return "STORED TRUSTEE FIGURES: " + ten_percent.fee_text() + ", NOT THE RULE IN FORCE";
  }
  return "STORED TRUSTEE FIGURES FOLLOW NO KNOWN RULE: CALCULATE THE PLAN AGAIN (F7)";
}

}  // namespace tallowmere
