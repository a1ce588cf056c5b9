// The figures check: the stored plan against runs of the calculation's own
// steps. The pro-rata run is tried over the stored payments and over the
// payments "P" works out, starting in each month it may have started in;
// when none gives the stored plan, the run from where the stored plan
// starts paying names what differs.
#include "calc/plan_terms.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/calculate_command.h"
#include "calc/creditor_classes.h"
#include "calc/fixed_payment.h"
#include "calc/plan_solver.h"
#include "calc/prorata_plan.h"
#include "calc/trustee_rule.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

bool is_payment(double cell) { return cell != 0 && cell != start_mark; }

bool holds_payments(const PlanRow& row) {
  for (int k = 1; k <= plan_months; ++k) {
    if (is_payment(row.payments[k])) return true;
  }
  return false;
}

char how_paid(const PlanRow& row) { return row.letter(rf::how_paid); }

// "creditor 2, CITY AUTO FINANCE" (its number in the creditor table).
std::string creditor_text(const Plan& plan, int row) {
  const std::string name = trim(plan.row(row).field(rf::name));
  const std::string number = "creditor " + std::to_string(row - plan.first_creditor_row() + 1);
  return name.empty() ? number : number + ", " + name;
}

// The months a figure differs in, as the first, the last and how many.
struct Months {
  int first = 0;
  int last = 0;
  int count = 0;

  void add(int k) {
    if (count == 0) first = k;
    last = k;
    ++count;
  }
  // "month 37", "12 months from 37 to 48"
  std::string text() const {
    if (count == 1) return "month " + std::to_string(first);
    return std::to_string(count) + " months from " + std::to_string(first) + " to " + std::to_string(last);
  }
};

double pool_total(const Plan& plan) {
  double sum = 0;
  for (int k = 1; k <= plan_months; ++k) sum = std::floor(sum + plan.total(mt::to_unsecureds, k));
  return sum;
}

// How far the stored plan is from a run: each pro-rata-paid creditor's
// cell, status and months that differs, each pool month, and the unsecured
// total.
int run_differences(const Plan& stored, const Plan& run) {
  int count = 0;
  for (int c = stored.first_creditor_row(); c <= stored.last_creditor_row(); ++c) {
    if (how_paid(stored.row(c)) != 'P') continue;
    if (stored.row(c).letter(rf::status) != run.row(c).letter(rf::status)) ++count;
    if (stored.row(c).field(rf::months) != run.row(c).field(rf::months)) ++count;
    for (int k = 1; k <= plan_months; ++k) count += stored.row(c).payments[k] != run.row(c).payments[k];
  }
  for (int k = 1; k <= plan_months; ++k) {
    count += stored.total(mt::to_unsecureds, k) != run.total(mt::to_unsecureds, k);
  }
  count += read_number(stored.value(pv::unsecured_plan_total)) != read_number(run.value(pv::unsecured_plan_total));
  return count;
}

// The first month the stored plan pays anything from the pro-rata run (a
// pro-rata-paid creditor's payment or the pool); 0 when none.
int first_run_month(const Plan& plan) {
  for (int k = 1; k <= plan_months; ++k) {
    if (plan.total(mt::to_unsecureds, k) > 0) return k;
    for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
      if (how_paid(plan.row(c)) == 'P' && is_payment(plan.row(c).payments[k])) return k;
    }
  }
  return 0;
}

// Whether the stored plan has secured pro-rata creditors and the months
// the run writes for them say it paid none of them in any month.
bool run_paid_no_one(const Plan& plan) {
  bool any = false;
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    if (!is_secured_prorata_creditor(row)) continue;
    if (field_number(row, rf::months) != 0) return false;
    any = true;
  }
  return any;
}

// Puts a start mark into month `month` of the first pro-rata creditor
// whose first mark is not earlier, so that the run starts there at the
// soonest; false when no creditor can carry it.
bool mark_run_start(Plan& plan, int month) {
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    PlanRow& row = plan.row(c);
    if (!is_prorata_creditor(row)) continue;
    bool earlier = false;
    for (int k = 1; k < month && !earlier; ++k) earlier = row.payments[k] == start_mark;
    if (earlier) continue;
    row.payments[month] = start_mark;
    return true;
  }
  return false;
}

// A fixed creditor's start mark back in the first month it is paid in,
// where the calculation used it up.
void mark_fixed_starts(Plan& plan) {
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    PlanRow& row = plan.row(c);
    if (how_paid(row) != 'F') continue;
    for (int k = 1; k <= plan_months && row.payments[k] != start_mark; ++k) {
      if (is_payment(row.payments[k])) {
        if (k > 1) row.payments[k] = start_mark;
        break;
      }
    }
  }
}

// The month totals and cells the pro-rata run starts from: the stored
// payments of every creditor not paid pro rata.
Plan over_stored_payments(const Plan& plan, const TrusteeRule& rule) {
  Plan base = plan;
  clear_month_totals(base);
  clear_prorata_data(base);
  rebuild_month_totals(base, rule);
  return base;
}

// The same over the payments "P" works out for the fixed creditors.
Plan over_calculated_payments(const Plan& plan, const TrusteeRule& rule) {
  Plan base = plan;
  mark_fixed_starts(base);
  calculate_whole_plan_fixed_part(base, rule);
  return base;
}

// The pro-rata run on `base` starting in month `start`; none when no
// pro-rata creditor can carry the start mark.
std::optional<Plan> run_from(const Plan& base, int start, const TrusteeRule& rule) {
  Plan run = base;
  if (start > 1 && !mark_run_start(run, start)) return std::nullopt;
  calculate_prorata_plan(run, rule);
  return run;
}

// The run from month 1 or a later month up to `last_start` that gives the
// stored plan exactly, if one does.
std::optional<Plan> matching_run(const Plan& stored, const Plan& base, int last_start, const TrusteeRule& rule) {
  for (int start = 1; start <= last_start; ++start) {
    std::optional<Plan> run = run_from(base, start, rule);
    if (run && run_differences(stored, *run) == 0) return run;
  }
  return std::nullopt;
}

bool fixed_overridden(const Plan& plan) {
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    if (how_paid(row) == 'F' && row.letter(rf::status) == 'N' && holds_payments(row)) return true;
  }
  return false;
}

std::string status_reason(const Plan& plan, int c) {
  return creditor_text(plan, c) + ", has status N: not calculated since its last change";
}

// "9.50 %" for hundredths of a percent.
std::string percent_text(int hundredths) { return hundredths_text(hundredths) + " %"; }

// When a fixed creditor's stored payments are one amount that a yearly rate
// within one percent of the one it is calculated at gives (a rate with
// decimals from the case's facts came or went since, say), the sentence
// that says so: " (they are what a yearly rate of 9.50 % gives, not its
// interest of 10 %: the rate may have changed since the plan was
// calculated)"; else "". A rate further off is more likely a changed
// amount, and is not named.
std::string changed_rate_text(const PlanRow& row) {
  double paid = 0;
  for (int k = 1; k <= plan_months; ++k) {
    if (!is_payment(row.payments[k])) continue;
    if (paid != 0 && row.payments[k] != paid) return "";
    paid = row.payments[k];
  }
  const auto n = static_cast<float>(field_number(row, rf::months));
  if (paid == 0 || !(n > 0)) return "";
  const double amount = field_number(row, rf::plan_amount);
  int first = -1;
  int last = -1;
  constexpr int most_hundredths = 9999;
  for (int h = 0; h <= most_hundredths; ++h) {
    if (fixed_payment_cents(amount, n, h / 100.0) != paid) continue;
    if (first < 0) first = h;
    last = h;
  }
  const double now_percent = yearly_interest_percent(row);
  if (first < 0 || (first == last && first / 100.0 == now_percent)) return "";
  if (!(std::fabs(first / 100.0 - now_percent) < 1) && !(std::fabs(last / 100.0 - now_percent) < 1)) return "";
  const std::string rates = first == last ? percent_text(first) : percent_text(first) + " to " + percent_text(last);
  const std::string now = row.rate_in_force ? "its rate in force of " + percent_text(*row.rate_in_force)
                                            : "its interest of " + trim(row.field(rf::interest_percent)) + " %";
  return " (they are what a yearly rate of " + rates + " gives, not " + now +
         ": the rate may have changed since the plan was calculated)";
}

// A fixed creditor against what "P" gives it (rules 1 and 2).
std::optional<std::string> fixed_reason(const Plan& stored, const Plan& calculated, int c) {
  const PlanRow& row = stored.row(c);
  const PlanRow& expected = calculated.row(c);
  if (row.letter(rf::status) == 'N') {
    if ((expected.letter(rf::status) == 'Y') != holds_payments(row)) return status_reason(stored, c);
    return std::nullopt;
  }
  if (row.letter(rf::status) != 'Y') return std::nullopt;
  Months months;
  for (int k = 1; k <= plan_months; ++k) {
    if (row.payments[k] != expected.payments[k]) months.add(k);
  }
  if (months.count == 0) return std::nullopt;
  return creditor_text(stored, c) + ": its payments in " + months.text() +
         " are not what its plan amount, interest and months give" + changed_rate_text(row);
}

// A pro-rata-paid creditor against the run (rules 1 and 3).
std::optional<std::string> prorata_reason(const Plan& stored, const Plan& run, int c, int duration) {
  const PlanRow& row = stored.row(c);
  const PlanRow& expected = run.row(c);
  if (row.letter(rf::status) == 'N' && (expected.letter(rf::status) == 'Y' || holds_payments(row))) {
    return status_reason(stored, c);
  }
  Months differing;
  Months after;
  for (int k = 1; k <= plan_months; ++k) {
    if (row.payments[k] == expected.payments[k]) continue;
    differing.add(k);
    if (k > duration && is_payment(row.payments[k])) after.add(k);
  }
  const std::string who = creditor_text(stored, c);
  if (differing.count == 0) {
    if (row.field(rf::months) == expected.field(rf::months)) return std::nullopt;
    return who + ": its months, " + trim(row.field(rf::months)) + ", are not the " + trim(expected.field(rf::months)) +
           " the plan's terms give";
  }
  const std::string plan_months_text = std::to_string(duration) + " months";
  if (after.count > 0) return who + ", is paid in " + after.text() + ", after the plan's " + plan_months_text;
  if (is_payment(expected.payments[duration]) && !is_payment(row.payments[duration])) {
    return who + ", is not paid in month " + std::to_string(duration) + ", the plan's last";
  }
  return who + ": its payments in " + differing.text() + " are not what the plan's terms give";
}

std::string percent_text(const Plan& plan) {
  std::string text = number_text(unsecured_share_percent(plan));
  return trim(text) + " %";
}

// The pool and its base against the run (rule 3).
void pool_reasons(const Plan& stored, const Plan& run, int duration, std::vector<std::string>& reasons) {
  const double base = read_number(run.value(pv::unsecured_plan_total));
  const double stored_pool = pool_total(stored);
  const double expected_pool = pool_total(run);
  Months differing;
  Months after;
  for (int k = 1; k <= plan_months; ++k) {
    const double pool = stored.total(mt::to_unsecureds, k);
    if (pool == run.total(mt::to_unsecureds, k)) continue;
    differing.add(k);
    if (k > duration && pool > 0) after.add(k);
  }
  if (stored_pool != expected_pool) {
    reasons.push_back("the unsecured pool of " + dollars_text(stored_pool) + " is not the " +
                      dollars_text(expected_pool) + " that " + percent_text(stored) + " of the unsecured base of " +
                      dollars_text(base * 100) + " gives");
  } else if (after.count > 0) {
    reasons.push_back("the unsecured pool is paid in " + after.text() + ", after the plan's " +
                      std::to_string(duration) + " months");
  } else if (differing.count > 0) {
    reasons.push_back("the unsecured pool's payments in " + differing.text() + " are not what the plan's terms give");
  }
  const double stored_base = read_number(stored.value(pv::unsecured_plan_total));
  if (stored_base != base) {
    reasons.push_back("the unsecured total of " + dollars_text(stored_base * 100) + " is not the " +
                      dollars_text(base * 100) + " of the creditors in the unsecured base");
  }
}

// The run the stored plan is read against: one that gives it exactly, over
// the stored payments or (when fixed months were typed after "P") over the
// payments "P" works out; else the run from where the stored plan starts
// paying.
Plan terms_run(const Plan& plan, const Plan& calculated, int duration, const TrusteeRule& rule) {
  const Plan stored_payments = over_stored_payments(plan, rule);
  const bool overridden = fixed_overridden(plan);
  // The run may have started where the stored plan first pays anything
  // from it or earlier (months whose fixed payments reach the level get
  // nothing), never after the duration. When it pays nothing at all, a late
  // start would explain any pool: a later start is tried only when the
  // months of the secured pro-rata creditors show the run paid them
  // nothing.
  const int first_paid = first_run_month(plan);
  const int first_start = first_paid > 0 ? std::min(first_paid, duration) : 1;
  const int last_start = first_paid == 0 && run_paid_no_one(plan) ? duration : first_start;
  std::optional<Plan> run = matching_run(plan, stored_payments, last_start, rule);
  if (!run && overridden) run = matching_run(plan, calculated, last_start, rule);
  const Plan& base = overridden ? calculated : stored_payments;
  if (!run) run = run_from(base, first_start, rule);
  if (!run) run = run_from(base, 1, rule);
  return *run;
}

}  // namespace

PlanTermsCheck check_plan_figures(const Plan& plan, const TrusteeRule& rule) {
  PlanTermsCheck check;
  const double duration_months = plan_duration_months(plan);
  if (duration_months == 0) {
    check.state = PlanTermsState::never_calculated;
    check.reasons.push_back("the plan's duration is 0: it has never been calculated");
    return check;
  }
  // A duration with a fraction (only a damaged file holds one) counts as
  // the months the run spreads over: those up to it.
  const int duration = static_cast<int>(std::floor(duration_months));

  const Plan calculated = over_calculated_payments(plan, rule);
  const Plan run = terms_run(plan, calculated, duration, rule);
  pool_reasons(plan, run, duration, check.reasons);
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    std::optional<std::string> reason;
    if (how_paid(plan.row(c)) == 'F') reason = fixed_reason(plan, calculated, c);
    if (how_paid(plan.row(c)) == 'P') reason = prorata_reason(plan, run, c, duration);
    if (reason) check.reasons.push_back(*reason);
  }
  // A difference with no sentence of its own (a status Y the run does not
  // give, a start mark moved) still makes the figures stale.
  if (check.reasons.empty() && run_differences(plan, run) > 0) {
    check.reasons.push_back("the pro-rata payments are not what the plan's terms give");
  }
  if (!check.reasons.empty()) check.state = PlanTermsState::does_not_follow;
  return check;
}

Plan recalculated_plan(const Plan& plan, const TrusteeRule& rule) {
  Plan copy = plan;
  calculate_whole_plan(copy, rule);
  return copy;
}

std::string plan_terms_reasons_text(const PlanTermsCheck& check, std::size_t shown) {
  std::string text;
  const std::size_t count = check.reasons.size();
  for (std::size_t i = 0; i < count && i < shown; ++i) text += (i > 0 ? "; " : "") + check.reasons[i];
  if (count > shown) text += (shown > 0 ? "; and " : "") + std::to_string(count - shown) + " more";
  return text;
}

std::string plan_terms_notice(const PlanTermsCheck& check) {
  switch (check.state) {
    case PlanTermsState::does_not_follow:
      return "The stored figures do not follow the plan's terms (" + plan_terms_reasons_text(check) +
             "). Calculate the plan again with F7 \"P\" and save it.";
    case PlanTermsState::never_calculated:
      return "The plan has never been calculated (its duration is 0). Calculate the plan with F7 \"P\" and save it.";
    case PlanTermsState::follows: break;
  }
  return "";
}

}  // namespace tallowmere
