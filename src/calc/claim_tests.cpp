// The claim tests and the list of creditors the plan does not pay, read off
// the plan's letters and payment cells.
#include "calc/claim_tests.h"

#include <array>
#include <functional>
#include <tuple>
#include <utility>

#include "calc/creditor_classes.h"
#include "calc/plan_solver.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// A start mark sits in the same cells as money and is not 0, so a plain sum would add it as an
// amount. The sum and the month count below both go through this test and therefore cover the same
// cells.
bool is_payment(double cell) { return cell != 0 && cell != start_mark; }

bool one_of(char letter, std::string_view letters) { return letters.find(letter) != std::string_view::npos; }

// A letter field's letter, or "blank".
std::string letter_text(char letter) { return letter == ' ' ? "blank" : std::string(1, letter); }

// The trimmed name, or "creditor 3" (its number in the table) when blank.
std::string creditor_name(const Plan& plan, int row) {
  // The number in the fallback counts from the first creditor row: with that row at 5, a blank
  // name in row 7 gives "creditor 3".
  const std::string name = trim(plan.row(row).field(rf::name));
  return name.empty() ? "creditor " + std::to_string(row - plan.first_creditor_row() + 1) : name;
}

// Whole dollars of a field as an amount text: "2400.00".
std::string field_dollars(const PlanRow& row, int field) { return dollars_text(field_number(row, field) * 100); }

// The intent letters and what each means.
std::string intent_text(char intent) {
  static constexpr std::array<std::pair<char, std::string_view>, 10> meanings{{{'V', "judicial avoid"},
                                                                               {'C', "discharge"},
                                                                               {'T', "retain"},
                                                                               {'S', "surrender"},
                                                                               {'N', "offset"},
                                                                               {'D', "redeem"},
                                                                               {'M', "assume"},
                                                                               {'J', "reject"},
                                                                               {'A', "avoid"},
                                                                               {'R', "reaffirm"}}};
  for (const auto& [letter, meaning] : meanings) {
    if (letter == intent) return std::string("intent ") + letter + " (" + std::string(meaning) + ")";
  }
  // A letter outside the table is shown without a meaning, and a blank one comes out as "intent
  // blank".
  return "intent " + letter_text(intent);
}

// Why a creditor of a test's kind is not judged, or "" when it is.
std::string not_judged_reason(const PlanRow& row) {
  // Disposition is tested before contingency, so a disputed creditor that is paid directly is
  // reported as paid directly. The empty string is what claim_parts takes as leave to judge the
  // creditor.
  const char disposition = row.letter(rf::disposition);
  if (disposition == 'D') return "paid directly";
  if (disposition != 'I') return "disposition " + letter_text(disposition);
  if (row.letter(rf::contingency) != 'N') return "contingent or disputed";
  return "";
}

// The parts of a claim test's text, kept apart so that the shortfalls come
// first.
struct ClaimParts {
  // Whether this list is empty decides between met and not met once a creditor has been judged.
  std::vector<std::string> short_paid;
  std::vector<std::string> paid;
  std::vector<std::string> not_judged;
  // In cents, and summed only over the creditors in short_paid.
  double shortfall = 0;
  int judged = 0;
  // Counts judged and unjudged creditors alike, so the verdict can tell "none of this kind" from
  // "none judged".
  int of_kind = 0;
};

// What the calculation's own rounding may leave unpaid of a creditor's plan
// amount in each month it pays: its level payment is rounded to the cent,
// its weight is held in 32 bits, and its pro-rata share is rounded down to
// the cent again, each losing up to about a cent.
constexpr double rounding_cents_per_payment = 3;

// One judged creditor: paid against its plan amount, the rounding allowed.
void judge_creditor(const Plan& plan, int c, ClaimParts& parts) {
  const PlanRow& row = plan.row(c);
  // The field holds whole dollars and the payment cells hold cents: 2400 becomes 240000 before the
  // two are compared.
  const double required = field_number(row, rf::plan_amount) * 100;
  const double paid = paid_through_plan(plan, c);
  const int months = months_paid(plan, c);
  std::string text =
      creditor_name(plan, c) + " is paid " + dollars_text(paid) + " of its plan amount " + dollars_text(required);
  // This only adds a remark. The creditor is still measured against its plan amount, so a claim of
  // 3000 with a plan amount of 2400 and 2400.00 paid counts as paid.
  if (field_number(row, rf::plan_amount) < field_number(row, rf::claim)) {
    text += " (below its claim " + field_dollars(row, rf::claim) + ")";
  }
  ++parts.judged;
  // A plan amount of 0 passes here even when no month holds a payment.
  if (paid >= required) {
    parts.paid.push_back(text);
  } else if (required - paid <= rounding_cents_per_payment * months) {
    // The allowance grows with the months paid. Over 36 payments it is 108 cents, so 240000
    // required and 239900 paid still counts as paid, while 239800 is 2.00 short. With no month
    // paid it is 0, and any positive plan amount is short in full.
    parts.paid.push_back(text + ", within the rounding of its " + std::to_string(months) + " payments");
  } else {
    // The whole gap is added, not just the part beyond the rounding allowance.
    parts.shortfall += required - paid;
    parts.short_paid.push_back(text + ", " + dollars_text(required - paid) + " short");
  }
}

// Walks the table once in row order, so each list keeps the creditors in that order. The caller's
// predicate alone decides which rows belong to the test; the reasons for not judging are applied
// afterwards.
ClaimParts claim_parts(const Plan& plan, const std::function<bool(const PlanRow&)>& of_kind) {
  ClaimParts parts;
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    if (!of_kind(row)) continue;
    ++parts.of_kind;
    const std::string reason = not_judged_reason(row);
    if (reason.empty()) {
      judge_creditor(plan, c, parts);
    } else {
      parts.not_judged.push_back(creditor_name(plan, c) + " is not judged: " + reason);
    }
  }
  return parts;
}

// The separator depends on the text gathered so far, not on the position in a group, so empty
// groups leave no stray "; ".
std::string joined(const std::vector<std::vector<std::string>>& groups) {
  std::string text;
  for (const std::vector<std::string>& group : groups) {
    for (const std::string& part : group) text += (text.empty() ? "" : "; ") + part;
  }
  return text;
}

// The verdict of a claim test from its parts; `none` says there is no
// creditor of the kind, `none_judged` that none of them is judged.
TrusteeTestResult claim_verdict(std::string_view name, const ClaimParts& parts, const std::vector<std::string>& notes,
                                std::string_view none, std::string_view none_judged) {
  TrusteeTestResult result;
  result.name = name;
  // The shortfalls go first, so a failed test names the short creditors before those that are
  // paid.
  const std::string details = joined({parts.short_paid, parts.paid, parts.not_judged, notes});
  const std::string tail = details.empty() ? "" : "; " + details;
  // This must come before the test of judged, which is also 0 when there is no creditor of the
  // kind.
  if (parts.of_kind == 0) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + std::string(none) + tail;
  } else if (parts.judged == 0) {
    result.verdict = TestVerdict::not_known;
    result.text = "not known: " + std::string(none_judged) + tail;
  } else if (parts.short_paid.empty()) {
    // Creditors left unjudged do not hold back a met verdict; they are still named in the details,
    // which cannot be empty here because at least one creditor was judged.
    result.verdict = TestVerdict::met;
    result.text = "met: " + details;
  } else {
    result.verdict = TestVerdict::not_met;
    result.text = "not met by " + dollars_text(parts.shortfall) + ": " + details;
  }
  return result;
}

bool is_secured_type(const PlanRow& row) { return one_of(row.letter(rf::debt_type), "SM"); }

// Both letters are needed: intent S on a row of another debt type is not a surrender here.
bool is_surrendered(const PlanRow& row) { return is_secured_type(row) && row.letter(rf::intent) == 'S'; }

// Why the calculation pays nothing to a creditor included in the plan, not
// contingent and not excluded (the tests before it in creditors_not_paid).
std::pair<UnpaidReason, std::string> calculation_reason(const PlanRow& row) {
  // The first reason that fits wins. Intent comes before status, so a fixed creditor with intent D
  // and status N is reported for its intent, because calculating it again would not get it paid.
  const char how = row.letter(rf::how_paid);
  const bool retained = one_of(row.letter(rf::intent), retention_intents);
  if ((how == 'F' || how == 'P') && !retained) {
    return {UnpaidReason::intent_left_out,
            intent_text(row.letter(rf::intent)) + ": the calculation pays this creditor only for intent T, M or R"};
  }
  if ((how == 'F' || how == 'P') && row.letter(rf::status) == 'N') {
    return {UnpaidReason::not_calculated, "status N: not calculated since its last change"};
  }
  if (how == 'V') return {UnpaidReason::nothing_to_pay, "staggered payments: no month holds a payment"};
  if (how != 'F' && how != 'P') {
    return {UnpaidReason::nothing_to_pay, "how paid " + letter_text(how) + ": the calculation pays it in no way"};
  }
  if (field_number(row, rf::plan_amount) == 0) return {UnpaidReason::nothing_to_pay, "its plan amount is 0"};
  return {UnpaidReason::nothing_to_pay, "the calculation pays it nothing in any month"};
}

}  // namespace

double paid_through_plan(const Plan& plan, int row) {
  // The months are numbered from 1, so the loops here run from 1 up to and including plan_months.
  double paid = 0;
  for (int k = 1; k <= plan_months; ++k) {
    const double cell = plan.row(row).payments[k];
    if (is_payment(cell)) paid += cell;
  }
  return paid;
}

int months_paid(const Plan& plan, int row) {
  int months = 0;
  for (int k = 1; k <= plan_months; ++k) months += is_payment(plan.row(row).payments[k]);
  return months;
}

TrusteeTestResult priority_claims_test(const Plan& plan) {
  const ClaimParts parts = claim_parts(plan, [](const PlanRow& row) { return row.letter(rf::debt_type) == 'P'; });
  return claim_verdict(priority_claims_test_name, parts, {}, "the plan has no priority creditor",
                       "no priority creditor is paid through the plan");
}

TrusteeTestResult secured_claims_test(const Plan& plan) {
  // Secured creditors with another intent, surrendered ones included, are not of this kind. A plan
  // whose only secured creditor is surrendered is therefore met, with the surrender named in the
  // notes.
  const ClaimParts parts = claim_parts(plan, [](const PlanRow& row) {
    return is_secured_type(row) && one_of(row.letter(rf::intent), retention_intents);
  });
  std::vector<std::string> notes;
  for (const SurrenderedCreditor& s : surrendered_creditors(plan)) {
    // The deficiency is in whole dollars and dollars_text takes cents, hence the factor of 100.
    notes.push_back(s.name + " is surrendered: deficiency " + dollars_text(s.deficiency * 100));
  }
  return claim_verdict(secured_claims_test_name, parts, notes, "the plan keeps no secured claim",
                       "no secured claim kept is paid through the plan");
}

std::vector<SurrenderedCreditor> surrendered_creditors(const Plan& plan) {
  std::vector<SurrenderedCreditor> surrendered;
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    if (!is_surrendered(row)) continue;
    SurrenderedCreditor s;
    s.row = c;
    s.name = creditor_name(plan, c);
    s.claim = field_number(row, rf::claim);
    s.value = field_number(row, rf::secured_value);
    // A claim of 12000 against a value of 9000 leaves 3000; against a value of 15000 it leaves 0,
    // not a negative amount.
    s.deficiency = s.claim > s.value ? s.claim - s.value : 0;
    surrendered.push_back(s);
  }
  return surrendered;
}

std::vector<UnpaidCreditor> creditors_not_paid(const Plan& plan) {
  // The pool is added up over all plan months before any row is looked at, since whether a pool
  // creditor counts as unpaid depends on the plan's total and not on its own cells.
  double pool = 0;
  for (int k = 1; k <= plan_months; ++k) pool += plan.total(mt::to_unsecureds, k);
  std::vector<UnpaidCreditor> unpaid;
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    const PlanRow& row = plan.row(c);
    if (paid_through_plan(plan, c) > 0) continue;
    // A row that both predicates accept is treated as secured, so money in the pool does not take
    // it off the list.
    const bool from_pool = is_unsecured_prorata_creditor(row) && !is_secured_prorata_creditor(row);
    if (from_pool && pool > 0) continue;
    UnpaidCreditor u;
    u.row = c;
    u.name = creditor_name(plan, c);
    const char disposition = row.letter(rf::disposition);
    const char contingency = row.letter(rf::contingency);
    // Each branch relies on the ones before it having failed. A surrendered creditor that is also
    // disputed is listed as contingent, with no deficiency or warning.
    if (disposition != 'I') {
      u.reason = UnpaidReason::outside_plan;
      u.text = disposition == 'D' ? "disposition D: paid directly, outside the plan"
                                  : "disposition " + letter_text(disposition) + ": not included in the plan";
    } else if (row.letter(rf::debt_type) == 'E') {
      u.reason = UnpaidReason::excluded;
      u.text = "debt type E: excluded from the plan";
    } else if (contingency != 'N') {
      u.reason = UnpaidReason::contingent;
      u.text =
          "contingency " + letter_text(contingency) + ": the calculation leaves out a contingent or disputed claim";
    } else if (from_pool) {
      // Reached only when the pool holds nothing, because pool creditors were skipped above when
      // it held money.
      u.reason = UnpaidReason::no_unsecured_pool;
      u.text = "paid from the unsecured pool, and the plan's pool is 0.00";
    } else if (is_surrendered(row)) {
      u.reason = UnpaidReason::surrendered;
      const double claim = field_number(row, rf::claim);
      const double value = field_number(row, rf::secured_value);
      // The same rule as in surrendered_creditors, which lists a surrendered creditor even when it
      // has payments; such a row never gets this far.
      u.deficiency = claim > value ? claim - value : 0;
      u.text = "intent S (surrender): deficiency " + dollars_text(u.deficiency * 100) + " (claim " +
               dollars_text(claim * 100) + " less value " + dollars_text(value * 100) + ")";
      // When the value covers the claim there is no deficiency, and the warning stays empty.
      if (u.deficiency > 0) u.warning = std::string(deficiency_warning);
    } else {
      // Here the creditor is included, not excluded, not contingent, not paid from the pool and
      // not surrendered, which calculation_reason takes for granted.
      std::tie(u.reason, u.text) = calculation_reason(row);
    }
    unpaid.push_back(std::move(u));
  }
  return unpaid;
}

}  // namespace tallowmere
