// The fixed payment of one creditor over its months from its start month.
#include "calc/fixed_payment.h"

#include <cmath>

#include "calc/creditor_classes.h"
#include "calc/money.h"
#include "suite/number.h"

namespace tallowmere {

double fixed_payment_cents(double amount, float n, double percent) {
  double payment;
  if (monthly_rate(percent) == 0) {
    // Without interest an exact half cent goes up.
    payment = std::floor(static_cast<double>(static_cast<float>(amount)) * 100 / n + 0.5);
  } else {
    payment = level_payment(amount, percent, n);
  }
  return std::isfinite(payment) ? payment : 0;
}

void calculate_fixed_creditor(Plan& plan, int row_number, const TrusteeRule& rule) {
  PlanRow& row = plan.row(row_number);

  // A months field that says nothing takes the plan's duration, as the
  // last two characters of its number text (" 9" for nine months).
  if (field_number(row, rf::months) == 0) {
    row.field(rf::months) = right_justify(number_text(read_number(plan.value(pv::plan_duration))), 2);
  }

  const auto n = static_cast<float>(field_number(row, rf::months));
  const double percent = yearly_interest_percent(row);
  // No months to pay over: no payment exists; the row is left unpaid and
  // its start mark where it is.
  if (!(n > 0)) return;

  int start_month = 1;
  for (int k = 1; k <= plan_months; ++k) {
    if (row.payments[k] == start_mark) {
      start_month = k;
      row.payments[k] = 0;
      break;
    }
  }

  const double payment = fixed_payment_cents(field_number(row, rf::plan_amount), n, percent);
  const double share = rule.share(payment);
  // The plan has no months after 60: a run reaching past it stops there.
  for (int k = start_month; k <= plan_months && k <= start_month + static_cast<double>(n) - 1; ++k) {
    row.payments[k] = payment;
    plan.total(mt::to_creditors, k) = std::floor(plan.total(mt::to_creditors, k) + payment);
    plan.total(mt::trustee_allocation, k) = std::floor(plan.total(mt::trustee_allocation, k) + share);
    plan.total(mt::total_monthly_payment, k) = std::floor(plan.total(mt::total_monthly_payment, k) + payment + share);
  }
  row.field(rf::status)[0] = 'Y';
}

}  // namespace tallowmere
