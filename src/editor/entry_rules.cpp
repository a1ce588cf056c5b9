/*
 * Applies what was typed on the main screen to the plan in memory and tells the editor, through
 * small result structs or counts, whether to beep or draw again. Letters are checked against the
 * set of their field and may set the creditor's status back to N. Payments go through
 * change_month_totals, so a cell and the three totals of its month move together: the old amount
 * is taken out before the new one goes in. Cells and totals are in cents, and creditor field f
 * holds month f - 14.
 */
#include "editor/entry_rules.h"

#include <cmath>

#include "calc/money.h"
#include "editor/plan_dates.h"
#include "suite/number.h"

namespace tallowmere {

std::string_view letter_set(int field) {
  switch (field) {
    case rf::status: return status_letters;
    case rf::disposition: return disposition_letters;
    case rf::how_paid: return how_paid_letters;
    case rf::debt_type: return debt_type_letters;
    case rf::intent: return intent_letters;
    case rf::contingency: return contingency_letters;
    // An empty set matches nothing, so enter_letter refuses every letter for such a field.
    default: return {};
  }
}
namespace {

bool in_set(std::string_view set, char letter) { return letter != ' ' && set.find(letter) != std::string_view::npos; }

// A payment cell that counts: neither empty nor the start mark.
bool holds_payment(double cents) { return cents != 0 && cents != start_mark; }

// Each new sum is rounded down, not the share: with a share of 10.5, a trustee total of 100
// becomes 110 when sign is 1 and 89 when it is -1.
void change_month_totals(Plan& plan, int month, double cents, double sign, const TrusteeRule& rule) {
  const double share = rule.share(cents);
  double& to_creditors = plan.total(mt::to_creditors, month);
  double& trustee = plan.total(mt::trustee_allocation, month);
  double& total = plan.total(mt::total_monthly_payment, month);
  to_creditors = std::floor(to_creditors + sign * cents);
  trustee = std::floor(trustee + sign * share);
  total = std::floor(total + sign * (share + cents));
}

}  // namespace

bool letter_change_resets_status(int field, char old_letter, char new_letter) {
  switch (field) {
    case rf::disposition:
    case rf::how_paid: return new_letter != old_letter;
    case rf::debt_type: return (old_letter == 'E') != (new_letter == 'E');
    // Only crossing between the groups counts: V to C keeps the status, V to T resets it. A blank
    // old letter counts as outside the release group.
    case rf::intent: return in_set(release_intents, old_letter) != in_set(release_intents, new_letter);
    case rf::contingency: return (old_letter == 'N') != (new_letter == 'N');
    default: return false;
  }
}

LetterEntry enter_letter(PlanRow& row, int field, std::string_view old_text, std::string_view typed) {
  LetterEntry entry;
  const std::string letter = left_justify(upper_case(typed), 1);
  const char old_letter = old_text.empty() ? ' ' : old_text[0];
  if (!in_set(letter_set(field), letter[0])) {
    row.field(field) = left_justify(old_text, 1);
    return entry;
  }
  entry.accepted = true;
  const char status_before = row.letter(rf::status);
  row.field(field) = letter;
  if (field == rf::status) {
    entry.redraw = letter[0] != old_letter;
    return entry;
  }
  // A status that is already N needs no reset, so the entry is accepted without a redraw.
  if (letter_change_resets_status(field, old_letter, letter[0]) && status_before != 'N') {
    row.field(rf::status) = "N";
    entry.status_reset = true;
    entry.redraw = true;
  }
  return entry;
}

void add_to_month_totals(Plan& plan, int month, double cents, const TrusteeRule& rule) {
  change_month_totals(plan, month, cents, 1, rule);
}
void take_from_month_totals(Plan& plan, int month, double cents, const TrusteeRule& rule) {
  change_month_totals(plan, month, cents, -1, rule);
}

std::string cents_entry_text(double cents) { return right_justify(number_text(std::floor(cents)), 6); }

PaymentEntry enter_month_payment(Plan& plan, int row, int month, double typed_cents, const TrusteeRule& rule) {
  PaymentEntry entry;
  PlanRow& creditor = plan.row(row);
  double& cell = creditor.payments[month];
  const double old = cell;
  const double typed = std::floor(typed_cents);
  // The comparison uses the rounded-down entry, so typing 5000.7 over 5000 changes nothing.
  if (typed == old) return entry;
  if (creditor.letter(rf::how_paid) == 'P') {
    // For a pro-rata creditor the start mark goes in without touching the month totals or the
    // status.
    if (typed == start_mark) {
      cell = typed;
      entry.changed = true;
    } else {
      entry.redraw = true;  // the old payment is shown again
    }
    return entry;
  }
  // The start mark is no amount and was never added to the totals, so it is neither taken out nor
  // put in. Changing 5000 to 6000 takes 5000 and its share out, then adds 6000 and its share.
  if (old != start_mark) take_from_month_totals(plan, month, old, rule);
  if (typed != start_mark) add_to_month_totals(plan, month, typed, rule);
  cell = typed;
  creditor.field(rf::status) = "N";
  entry.changed = true;
  entry.redraw = true;
  return entry;
}

bool plan_field_within_limits(int plan_field, std::string_view text) {
  switch (plan_field) {
    case 1: return read_number(text) <= 60;
    case 2: return read_number(text) <= 101;
    case 3: return is_valid_filing_date(text);
    default: return true;
  }
}

// Writes the status letter only; payments and month totals stay as they are.
void reset_status_indicators(Plan& plan) {
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const char how = plan.row(r).letter(rf::how_paid);
    if (how == 'F' || how == 'P') plan.row(r).field(rf::status) = "N";
  }
}

int copy_payment_forward(Plan& plan, int row, int field, double months_answered, const TrusteeRule& rule) {
  PlanRow& creditor = plan.row(row);
  const double amount = creditor.payments[field - 14];
  // The answer counts the cursor's own month: field 20 with 3 months gives 22, so fields 21 and 22
  // are filled. An answer of 1 or less copies nothing.
  double last = field - 1 + round_half_even(months_answered);
  int cuts = 0;
  if (last > 74) {
    last = 74;
    ++cuts;
  }
  // The creditor's last field, 50 for 36 months. From field 40, an answer of 50 gives 89, cut to
  // 74 and then to 50, which makes two cuts.
  const double own_last = read_number(creditor.field(rf::months)) + 14;
  if (last > own_last) {
    last = round_half_even(own_last);
    ++cuts;
  }
  for (int f = field + 1; f <= last; ++f) {
    double& cell = creditor.payments[f - 14];
    // The old amount must leave the totals before the cell is overwritten. A copied start mark
    // replaces the payment but adds nothing.
    if (holds_payment(cell)) take_from_month_totals(plan, f - 14, cell, rule);
    cell = amount;
    if (amount != start_mark) add_to_month_totals(plan, f - 14, amount, rule);
  }
  return cuts;
}

int copy_available_forward(Plan& plan, int month, double months_answered) {
  const double amount = plan.total(mt::available, month);
  // From month 58 an answer of 5 gives 62, cut to 60, so months 59 and 60 are filled and 1 is
  // returned. No other total depends on this row here, so plain assignment is enough.
  double last = month - 1 + round_half_even(months_answered);
  int cuts = 0;
  if (last > plan_months) {
    last = plan_months;
    ++cuts;
  }
  for (int m = month + 1; m <= last; ++m) plan.total(mt::available, m) = amount;
  return cuts;
}

}  // namespace tallowmere
