// The clearing and calculating steps of the calculate command, in the order
// the command runs them, with the progress messages between them.
#include "calc/calculate_command.h"

#include <cmath>

#include "calc/creditor_classes.h"
#include "calc/fixed_payment.h"
#include "calc/money.h"
#include "calc/prorata_plan.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// An empty report is allowed; the calculation then runs without messages.
void tell(const ProgressReport& report, const ProgressMessage& message) {
  if (report) report(message);
}

// A cell holds a payment when it is neither empty nor the start mark.
bool holds_payment(double cell) { return cell != 0 && cell != start_mark; }

}  // namespace

void clear_month_totals(Plan& plan) {
  for (int total_row = mt::to_creditors; total_row <= mt::to_unsecureds; ++total_row) {
    for (int k = 1; k <= plan_months; ++k) plan.total(total_row, k) = 0;
  }
}

// Start marks stay in the row; only real payments go back to 0.
void clear_row_payments(PlanRow& row) {
  for (int k = 1; k <= plan_months; ++k) {
    if (holds_payment(row.payments[k])) row.payments[k] = 0;
  }
}

// Every pro rata row is reset, not just the current one, so the totals rebuilt afterwards hold no
// pro rata payments.
void clear_prorata_data(Plan& plan) {
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    PlanRow& row = plan.row(c);
    if (row.letter(rf::how_paid) != 'P') continue;
    row.field(rf::status)[0] = 'N';
    clear_row_payments(row);
  }
}

// Months that read as 0 take the plan duration, fitted to 2 characters; any other entry stays.
void default_months(const Plan& plan, PlanRow& row) {
  if (field_number(row, rf::months) == 0) row.field(rf::months) = left_justify(plan.value(pv::plan_duration), 2);
}

// Recomputes the totals from the payments now in the rows, so rows to be recalculated must be
// cleared first, or their old payments would count.
void rebuild_month_totals(Plan& plan, const TrusteeRule& rule) {
  for (int total_row = mt::to_creditors; total_row <= mt::total_monthly_payment; ++total_row) {
    for (int k = 1; k <= plan_months; ++k) plan.total(total_row, k) = 0;
  }
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    for (int k = 1; k <= plan_months; ++k) {
      const double x = row.payments[k];
      if (!holds_payment(x)) continue;
      const double t = rule.share(x);
      // The fraction is dropped after each row, not once at the end: two payments of 100 with a
      // share of 10.5 each give a trustee total of 10, then 20 (not 21), and a monthly total of
      // 110, then 220.
      plan.total(mt::to_creditors, k) = std::floor(plan.total(mt::to_creditors, k) + x);
      plan.total(mt::trustee_allocation, k) = std::floor(plan.total(mt::trustee_allocation, k) + t);
      plan.total(mt::total_monthly_payment, k) = std::floor(plan.total(mt::total_monthly_payment, k) + x + t);
    }
  }
}

bool calculate_current_creditor(Plan& plan, int row_number, const ProgressReport& report) {
  return calculate_current_creditor(plan, row_number, TrusteeRule{}, report);
}

// Returns false, with the plan unchanged and no message sent, when the row is no creditor row, is
// not calculable or has a status other than 'N'. After a 'V' or 'F' row the pro rata rows stay
// cleared at 'N' until they are calculated again.
bool calculate_current_creditor(Plan& plan, int row_number, const TrusteeRule& rule, const ProgressReport& report) {
  if (row_number < plan.first_creditor_row() || row_number > plan.last_creditor_row()) return false;
  PlanRow& row = plan.row(row_number);
  if (!is_calculable(row) || row.letter(rf::status) != 'N') return false;

  tell(report, clearing_prorata_message);
  clear_month_totals(plan);
  clear_prorata_data(plan);
  const char how_paid = row.letter(rf::how_paid);
  // A 'V' row keeps its payments as they stand; only its status changes, and the rebuild below
  // counts them.
  if (how_paid == 'V') {
    row.field(rf::status)[0] = 'Y';
  } else if (how_paid == 'F') {
    tell(report, clearing_fixed_message);
    default_months(plan, row);
    clear_row_payments(row);
  }
  rebuild_month_totals(plan, rule);
  if (how_paid == 'F') {
    tell(report, calculating_fixed_message);
    calculate_fixed_creditor(plan, row_number, rule);
  } else if (how_paid == 'P') {
    tell(report, calculating_prorata_message);
    // Works on the whole plan because the clearing above emptied all pro rata rows.
    calculate_prorata_plan(plan, rule);
  }
  return true;
}

void calculate_whole_plan(Plan& plan, const ProgressReport& report) {
  calculate_whole_plan(plan, TrusteeRule{}, report);
}

void calculate_whole_plan(Plan& plan, const TrusteeRule& rule, const ProgressReport& report) {
  calculate_whole_plan_fixed_part(plan, rule, report);
  tell(report, calculating_all_prorata_message);
  calculate_prorata_plan(plan, rule);
}

// Leaves the pro rata rows empty with status 'N'; calculate_whole_plan fills them afterwards.
void calculate_whole_plan_fixed_part(Plan& plan, const TrusteeRule& rule, const ProgressReport& report) {
  tell(report, clearing_prorata_message);
  clear_month_totals(plan);
  clear_prorata_data(plan);

  tell(report, clearing_fixed_message);
  // All fixed rows are cleared before the first is calculated, so no payment of an earlier run
  // gets into the totals.
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    PlanRow& row = plan.row(c);
    const char how_paid = row.letter(rf::how_paid);
    if (how_paid == 'V') {
      row.field(rf::status)[0] = 'Y';
    } else if (how_paid == 'F') {
      row.field(rf::status)[0] = 'N';
      default_months(plan, row);
      clear_row_payments(row);
    }
  }
  rebuild_month_totals(plan, rule);

  tell(report, calculating_fixed_message);
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    // A fixed row that is not calculable is skipped and stays cleared.
    if (plan.row(c).letter(rf::how_paid) == 'F' && is_calculable(plan.row(c))) calculate_fixed_creditor(plan, c, rule);
  }
}

}  // namespace tallowmere
