// The fixed payment of one creditor: the same amount every month for its
// number of months from its start month, written into its payment cells and
// added into the month totals.
#pragma once

#include "calc/trustee_rule.h"
#include "plan/plan.h"

namespace tallowmere {

// Works out the fixed monthly payment of creditor `row` (5..row_count-4)
// and writes it into months start_month .. start_month + n - 1 (months past
// 60 do not exist and are not written), adding each payment and its trustee
// share under `rule` into to_creditors, trustee_allocation and total_monthly_payment.
// The start month is the first month holding the start mark (that cell
// becomes 0), else 1. A months field reading as 0 takes the plan duration.
// Status becomes "Y". With no months to pay over (months and duration both
// 0, or negative) nothing is paid and the row stays as it is.
// The caller has cleared the row's old payments and rebuilt the totals.
void calculate_fixed_creditor(Plan& plan, int row, const TrusteeRule& rule = TrusteeRule{});

// The monthly payment in whole cents of a fixed creditor whose plan amount
// field reads `amount` dollars, over `n` months at `percent` yearly: the
// level payment, or without interest the amount spread with an exact half
// cent going up. Not finite (a damaged field): 0.
double fixed_payment_cents(double amount, float n, double percent);

}  // namespace tallowmere
