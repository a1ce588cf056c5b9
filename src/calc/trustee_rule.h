// The trustee's fee rule every figure of a plan follows: the ten percent on
// top of every payment the programs have always used, or a district's
// percent of what the trustee receives or of what the creditors get. Built
// once when a program starts (from the settings, by the settings layer) and
// handed to every routine that adds a trustee share.
#pragma once

#include <string>

#include "plan/plan.h"

namespace tallowmere {

enum class TrusteeBase {
  receipts,  // the fee is p % of what the debtor pays in
  payments,  // the fee is p % on top of what the creditors get
};

class TrusteeRule {
 public:
  // The ten percent on top of every payment: floor(x / 10 + 0.5).
  TrusteeRule() = default;
  // A percent of 0 to 10 in hundredths (650 is 6.50 %) on its base.
  static TrusteeRule percent_of(int hundredths, TrusteeBase base);

  bool is_ten_percent_on_top() const { return !percent_; }
  int hundredths() const { return hundredths_; }
  TrusteeBase base() const { return base_; }
  // The percent the debtor pays on top of every payment, in hundredths: 1000
  // for the ten percent on top, p on payments, p / (100 - p) of 100 rounded to
  // the hundredth on receipts (800 gives 870).
  int added_hundredths() const;

  // The trustee's share of a payment of x cents, rounded half a cent up:
  //   ten percent on top: floor(x / 10 + 0.5)
  //   receipts:           floor(x * p / (100 - p) + 0.5)
  //   payments:           floor(x * p / 100 + 0.5)
  double share(double cents) const;

  // A monthly estimate in cents with the trustee's fee added, not rounded
  // before the floor: floor(e + e / 10), floor(e + e * p / (100 - p)) or
  // floor(e + e * p / 100).
  double with_fee(double cents) const;

  // The fee in words, upper case, the one wording every screen and note
  // builds on: "10% ADDED TO EVERY PAYMENT", "8.00% OF RECEIPTS (8.70% ADDED)",
  // "6.50% ADDED TO EVERY PAYMENT".
  std::string fee_text() const;
  // The rule in words for the screens, at most 60 characters: "TRUSTEE FEE: "
  // and the fee_text.
  std::string describe() const;

  bool operator==(const TrusteeRule&) const = default;

 private:
  bool percent_ = false;
  int hundredths_ = 0;
  TrusteeBase base_ = TrusteeBase::receipts;
};

// Hundredths of a percent with two decimals: 650 -> "6.50".
std::string hundredths_text(int hundredths);

// Whether the trustee allocation stored in every month of the plan is what
// `rule` gives for the month's figures: the share of every fixed or
// staggered payment cell, of the month's pro-rata sum and of its unsecured
// pool. A difference of one cent per share taken is rounding (payment
// cells are stored in whole cents) and still agrees.
bool trustee_row_follows(const Plan& plan, const TrusteeRule& rule);

// Which rule the stored trustee figures of a plan follow, in words, for a
// report: the rule in force when they agree with it, else the ten percent
// on top when they agree with that, else that they follow neither and the
// plan is to be calculated again.
std::string stored_trustee_rule_text(const Plan& plan, const TrusteeRule& in_force);

}  // namespace tallowmere
