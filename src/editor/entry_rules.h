// What happens to the plan after a value is typed on the main screen: the
// letter sets with their status rules, the month payments that keep the
// month totals in step, and the limits of the plan fields.
#pragma once

#include <string>
#include <string_view>

#include "calc/trustee_rule.h"
#include "plan/plan.h"
#include "platform/text.h"

namespace tallowmere {

// ---- letter fields 5..10 ----------------------------------------------------
inline constexpr std::string_view status_letters = "YN";
inline constexpr std::string_view disposition_letters = "DI";
inline constexpr std::string_view how_paid_letters = "VFP";
inline constexpr std::string_view debt_type_letters = "IAPMUSE";
inline constexpr std::string_view intent_letters = "VCTSNDMJAR";
inline constexpr std::string_view contingency_letters = "YCDNB";
inline constexpr std::string_view release_intents = "VCSNDJA";
// The letter set of a one-letter field 5..10.
std::string_view letter_set(int field);

// The words edit_value_field may put into fields 2, 3, 4, 11 and 12 (read
// as 0 wherever a number is needed) are listed with their letters in
// fields/field_editors.h (valuation_words).

// Whether changing field 6..10 from `old_letter` to `new_letter` makes the
// creditor "not calculated": disposition and how paid on any change; debt
// type into or out of E; intent across the release / retention groups;
// contingency into or out of N. Field 5 (the status itself) never.
bool letter_change_resets_status(int field, char old_letter, char new_letter);

struct LetterEntry {
  bool accepted = false;      // false: the old letter is back (and the editor beeps)
  bool status_reset = false;  // the change set the status to N
  bool redraw = false;        // the page and the prompt are to be drawn again
};

// Stores the typed text of letter field 5..10 upper-cased when it is a letter
// of the field's set, and applies the status rule. `old_text` is the field
// before the entry; the status before the entry is the row's own.
LetterEntry enter_letter(PlanRow& row, int field, std::string_view old_text, std::string_view typed);

// ---- month payments -----------------------------------------------------------
// A payment of x cents in month `month`: to_creditors +x, trustee_allocation
// + share(x), total_monthly_payment + x + share(x), each sum rounded down,
// the share being the trustee `rule`'s. take_from_month_totals subtracts the
// same amounts.
void add_to_month_totals(Plan& plan, int month, double cents, const TrusteeRule& rule = TrusteeRule{});
void take_from_month_totals(Plan& plan, int month, double cents, const TrusteeRule& rule = TrusteeRule{});

// The text the cents editor starts from: the payment's whole cents as number
// text right-justified in 6.
std::string cents_entry_text(double cents);

struct PaymentEntry {
  bool changed = false;  // the cell holds a new value
  bool redraw = false;   // the month page and the prompt are to be drawn again
};

// Applies a payment typed into month `month` of creditor `row`. A pro-rata
// creditor takes only the start mark (anything else is put back and the page
// redrawn); any other creditor takes the new value, its totals follow (the
// start mark counts as nothing) and its status becomes N.
PaymentEntry enter_month_payment(Plan& plan, int row, int month, double typed_cents,
                                 const TrusteeRule& rule = TrusteeRule{});

// ---- plan fields 1..3 -------------------------------------------------------
// Whether the (upper-cased) text of plan field 1..3 is within its limits:
// a duration up to 60, a percentage up to 101, a valid filing date.
bool plan_field_within_limits(int plan_field, std::string_view text);

// ---- commands that change letters or cells ---------------------------------
// F10: every creditor paid fixed or pro rata becomes "not calculated";
// staggered ones keep their status.
void reset_status_indicators(Plan& plan);

// F5 in the creditor section: copies the payment of field `field` (15..74)
// of creditor `row` into the following months, up to the month count
// answered (which counts the month under the cursor), cut at month 60 and at
// the creditor's own number of months; the totals follow each cell. Returns
// how many of the two limits cut it (the editor beeps that often).
int copy_payment_forward(Plan& plan, int row, int field, double months_answered,
                         const TrusteeRule& rule = TrusteeRule{});

// F5 in the month-totals section: copies the available amount of `month`
// into the following months up to the month count answered, cut at month 60
// (returns 1 then, for the beep, else 0).
int copy_available_forward(Plan& plan, int month, double months_answered);

}  // namespace tallowmere
