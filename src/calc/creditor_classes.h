// How the payment calculations sort creditors by their letter codes: who is
// calculable, paid pro rata, retained secured, estimated, and the unsecured
// part of a secured claim; and the plan terms they read (duration, share).
#pragma once

#include <string_view>

#include "plan/plan.h"

namespace tallowmere {

// The intents that keep the collateral: the creditors the plan pays.
inline constexpr std::string_view retention_intents = "TMR";

// Disposition I, debt type not E, intent T, M or R, contingency N: the
// creditors the calculate command works out.
bool is_calculable(const PlanRow& row);

// Disposition I, paid P, debt type not E, intent T, M, R or N,
// contingency N: calculated by the pro-rata run (status Y, start mark used).
bool is_prorata_creditor(const PlanRow& row);
// Disposition I, debt type not E, A, U or M, intent T, M, R or N,
// contingency N: its unsecured portion, if any, counts as unsecured debt.
bool is_retained_secured_creditor(const PlanRow& row);
// Disposition I, paid P, debt type not U or E, intent T, M or R,
// contingency N: shares the pro-rata money by its weight.
bool is_secured_prorata_creditor(const PlanRow& row);
// Disposition I, paid P, debt type U, contingency N: its plan amount counts
// as unsecured debt.
bool is_unsecured_prorata_creditor(const PlanRow& row);
// Disposition I, debt type not E, contingency N, and intent T, M or R, or
// intent N with debt type U: counted in the payment estimate.
bool is_estimated_creditor(const PlanRow& row);

// A number field of a creditor (claim, value of security, plan amount,
// interest, months) read as a number. A value beyond what the field's
// digits can hold (only an exponent form in a damaged file gives one) reads
// as 0, like any other text that is no amount, so that no figure of the
// plan can overflow.
double field_number(const PlanRow& row, int field);

// The yearly interest percent a creditor is calculated at: its rate in
// force (hundredths of a percent, from the case's facts) when it has one,
// else its interest field read as a number.
double yearly_interest_percent(const PlanRow& row);

// The unsecured part of a secured claim, in dollars: present only when the
// plan amount is below the claim or below the value of the security; then
// the difference between claim and value (0 when they are equal).
struct UnsecuredPortion {
  bool present = false;
  double dollars = 0;
};
UnsecuredPortion unsecured_portion(const PlanRow& row);

// The percentage of unsecured debt the plan pays: 0 when unsecured_percent
// reads as 0 or 101 (and, since entry never allows it, when negative), else
// its value, held in 32 bits.
float unsecured_share_percent(const Plan& plan);

// plan_duration read as a number of months, kept within the plan's 0..60
// months: a negative duration counts as 0, one above 60 (only a damaged
// file holds one) as 60.
double plan_duration_months(const Plan& plan);

}  // namespace tallowmere
