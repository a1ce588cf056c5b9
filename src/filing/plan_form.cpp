// Building the plan form from the stored plan and the case's facts: each
// creditor placed in its section, its payments as runs, the exhibit added
// up and held against the plan's own months.
#include "filing/plan_form.h"

#include <cmath>
#include <map>

#include "calc/claim_tests.h"
#include "calc/creditor_classes.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Looks the number up by position, in the same order PlanForm::sections uses: "3.1" gives 0 and
// "6.1" gives 11. A number that is not listed gives 12, one past the last index, so a caller that
// indexes with the result must pass a listed number.
std::size_t section_index(std::string_view number) {
  for (std::size_t i = 0; i < plan_form_sections.size(); ++i)
    if (plan_form_sections[i] == number) return i;
  return plan_form_sections.size();
}

// The collateral field's four lines of 60 joined, blanks trimmed.
std::string collateral_text(const PlanRow& row) {
  const std::string& field = row.field(rf::collateral);
  std::string joined;
  for (std::size_t at = 0; at < field.size(); at += 60) {
    // The slices are cut from the CP437 bytes, where one character is one byte. After conversion
    // to UTF-8 a character can take several bytes, and 60 would no longer be the line width.
    const std::string line = trim(std::string_view(field).substr(at, 60));
    if (!line.empty()) joined += (joined.empty() ? "" : " ") + line;
  }
  return cp437_to_utf8(joined);
}

// The field's percent times 100, so 7 gives 700. A rate taken from the facts skips this step,
// since it is already in hundredths.
int field_hundredths(const PlanRow& row) {
  return static_cast<int>(std::lround(field_number(row, rf::interest_percent) * 100));
}

FormCreditor form_creditor(const Plan& plan, int r, const std::string& key, const CaseFacts& facts) {
  const PlanRow& row = plan.row(r);
  FormCreditor creditor;
  creditor.row = r;
  creditor.key = key;
  creditor.name = cp437_to_utf8(trim(row.field(rf::name)));
  creditor.claim = field_number(row, rf::claim);
  creditor.plan_amount = field_number(row, rf::plan_amount);
  creditor.secured_value = field_number(row, rf::secured_value);
  if (const auto rate = facts.creditor_cents(key, "interest")) {
    creditor.interest_hundredths = static_cast<int>(*rate);
    creditor.interest_from_fact = true;
  } else {
    creditor.interest_hundredths = field_hundredths(row);
  }
  creditor.collateral = facts.creditor_text(key, "collateral").value_or(collateral_text(row));
  std::array<double, plan_months + 1> cells{};
  for (int k = 1; k <= plan_months; ++k) {
    // Start marks and amounts not above zero stay 0 in cells. payment_runs skips zeros, so they
    // neither begin a run nor extend one.
    const double cell = row.payments[k];
    if (cell != start_mark && cell > 0) cells[k] = cell;
  }
  creditor.payments = payment_runs(cells, plan_months);
  creditor.total_cents = paid_through_plan(plan, r);
  creditor.installment_cents = facts.creditor_cents(key, "installment");
  creditor.installment_by =
      facts.creditor_text(key, "installment_by").value_or(row.letter(rf::disposition) == 'I' ? "trustee" : "debtor");
  creditor.senior_claims_cents = facts.creditor_cents(key, "senior_claims");
  creditor.contingent = row.letter(rf::contingency) != 'N';
  creditor.paid_directly = row.letter(rf::disposition) != 'I';
  creditor.intent = std::string(1, row.letter(rf::intent));
  return creditor;
}

// Exhibit line of a section: a 3.1, b 3.2, c 3.3, d 3.4, e Part 4, f 5.1,
// g 5.2, h 5.3, i 6.1; none for 3.5 (surrendered: the trustee pays nothing).
int exhibit_line(std::string_view section) {
  if (section == "3.1") return 0;
  if (section == "3.2") return 1;
  if (section == "3.3") return 2;
  if (section == "3.4") return 3;
  // Sections 4.3, 4.4 and 4.5 share line e, index 4, to which add_up_exhibit later adds the
  // trustee's fee.
  if (section.starts_with("4.")) return 4;
  if (section == "5.1") return 5;
  if (section == "5.2") return 6;
  if (section == "5.3") return 7;
  if (section == "6.1") return 8;
  return -1;
}

// Gives the fee as a share of what the trustee receives. A rule based on receipts is returned as
// it stands. One added on top is converted: 10% is 1000 hundredths, 1000 / 11000 * 10000 = 909.09,
// rounded to 909, which is 9.09%.
int trustee_percent_of_receipts(const TrusteeRule& rule) {
  if (!rule.is_ten_percent_on_top() && rule.base() == TrusteeBase::receipts) return rule.hundredths();
  const double added = rule.added_hundredths();
  return static_cast<int>(std::lround(added / (10000 + added) * 10000));
}

// Adds all plan_months columns whatever the plan's own length, so an amount stored after the last
// plan month still counts.
double sum_months(const Plan& plan, int total_row) {
  double sum = 0;
  for (int k = 1; k <= plan_months; ++k) sum += plan.total(total_row, k);
  return sum;
}

void read_caption(PlanForm& form, const PlanFormInputs& inputs) {
  const CaseFacts& facts = inputs.facts;
  form.case_name = inputs.case_name;
  form.slot = inputs.slot;
  form.district = facts.text("district").value_or("");
  form.case_number = facts.text("case_number").value_or("");
  form.debtor1 = facts.text("debtor1").value_or(cp437_to_utf8(trim(inputs.debtor_name)));
  form.debtor2 = facts.text("debtor2").value_or("");
  // The text "false" leaves the list empty, which means the original plan. Other text is split at
  // its commas: "3.1,4.4" gives two entries, and a text without a comma gives one.
  if (const auto amended = facts.text("amended"); amended && *amended != "false") {
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = amended->find(',', start);
      form.amended.push_back(amended->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  form.payment_source = facts.text("payment_source").value_or("");
  form.tax_refunds = facts.text("tax_refunds").value_or("");
  form.additional_payments = facts.text("additional_payments").value_or("");
  form.vesting = facts.text("vesting").value_or("");
  form.nonstandard_text = facts.text("nonstandard").value_or("");
  // Blank text counts as no provision. This one flag decides both the third notice in Part 1 and
  // what Part 8 prints.
  form.nonstandard = !trim(form.nonstandard_text).empty();
  form.liquidation_cents = facts.cents("liquidation_value");
  if (!form.liquidation_cents) form.liquidation_cents = inputs.liquidation_setting_cents;
}

void place_creditors(PlanForm& form, const Plan& plan, const PlanFormInputs& inputs) {
  std::map<std::string, int> seen;
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const std::string name = cp437_to_utf8(trim(plan.row(r).field(rf::name)));
    // Counts the rows of one name from 1, so a second row gets its own facts key. Skipping or
    // reordering rows before this step would shift the count and hand a creditor another one's
    // facts.
    const std::string key = creditor_key(name, ++seen[name]);
    FormCreditor creditor = form_creditor(plan, r, key, inputs.facts);
    std::string reason;
    // The letters are read first and a treatment fact then replaces their answer, so a fact can
    // also place a creditor the letters leave out. The reason is used only when the section ends
    // up empty.
    std::string section = default_section(plan.row(r), reason);
    if (const auto treatment = inputs.facts.creditor_text(key, "treatment")) {
      section = *treatment == "none" ? "" : *treatment;
      reason = "its treatment fact is none: the attorney provides for it outside the form's sections";
      creditor.by_treatment_fact = true;
    }
    // A creditor without a section keeps its payment total, so that add_up_exhibit can name it
    // when its cells upset the sum.
    if (section.empty()) {
      form.not_provided_for.push_back({r, creditor.name, reason, creditor.total_cents});
      continue;
    }
    form.sections[section_index(section)].push_back(std::move(creditor));
  }
  // These records have no plan row and a total of 0, so they are listed but do not appear in the
  // exhibit error.
  for (const std::string& name : inputs.excluded_names) {
    form.not_provided_for.push_back(
        {0, cp437_to_utf8(trim(name)), "marked X (excluded) in the creditor file: left out of every plan", 0});
  }
}

// Adds each section's creditor totals to its exhibit line, then the trustee's fee and the
// unsecured pool, which come from the month totals. The creditors must be placed and
// payments_total_cents, trustee_total_cents and pool_cents set before the call.
void add_up_exhibit(PlanForm& form, const Plan& plan) {
  for (std::size_t s = 0; s < plan_form_sections.size(); ++s) {
    const int line = exhibit_line(plan_form_sections[s]);
    for (const FormCreditor& creditor : form.sections[s]) {
      if (line >= 0) form.exhibit[static_cast<std::size_t>(line)] += creditor.total_cents;
    }
  }
  form.exhibit[4] += form.trustee_total_cents;
  form.exhibit[5] += form.pool_cents;
  for (const double line : form.exhibit) form.exhibit_total_cents += line;
  const double difference = form.payments_total_cents - form.exhibit_total_cents;
  // The sums are doubles holding cents, so a difference under half a cent counts as agreement and
  // leaves exhibit_error empty.
  if (std::fabs(difference) < 0.5) return;
  std::string named;
  for (const NotProvidedFor& creditor : form.not_provided_for) {
    if (creditor.total_cents != 0) named += (named.empty() ? "" : ", ") + creditor.name;
  }
  // Surrendered creditors stand in a section but have no exhibit line, so payments stored for them
  // are missing from the total too.
  for (const FormCreditor& creditor : form.sections[section_index("3.5")]) {
    if (creditor.total_cents != 0) named += (named.empty() ? "" : ", ") + creditor.name + " (3.5, surrendered)";
  }
  (void)plan;
  form.exhibit_error = "the exhibit's total " + money_text(form.exhibit_total_cents) +
                       " is not the plan's total payments " + money_text(form.payments_total_cents) + ": " +
                       (named.empty() ? std::string("the month totals hold payments no creditor's cells hold")
                                      : "no section holds the payments of " + named);
}

}  // namespace

// Rounds to whole cents first, so sign, dollars and cents come from one number. 123456789 gives
// the digits 1234567, commas go in at 4 and then at 1, and the result is $1,234,567.89. -5 gives
// -$0.05, while -0.4 rounds to $0.00 without a minus sign.
std::string money_text(double cents) {
  const long long whole = std::llround(cents);
  const bool negative = whole < 0;
  const long long magnitude = negative ? -whole : whole;
  std::string dollars = std::to_string(magnitude / 100);
  for (int at = static_cast<int>(dollars.size()) - 3; at > 0; at -= 3)
    dollars.insert(static_cast<std::size_t>(at), ",");
  const long long rest = magnitude % 100;
  return std::string(negative ? "-" : "") + "$" + dollars + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Extends the last run only when it ended in the month just before and its amount is exactly
// equal. Amounts 500, 500, 0, 500 give the runs 1 to 2 and 4 to 4.
std::vector<PaymentRun> payment_runs(const std::array<double, plan_months + 1>& months, int last) {
  std::vector<PaymentRun> runs;
  // Months count from 1. The second limit keeps k inside the array when last is greater than
  // plan_months.
  for (int k = 1; k <= last && k <= plan_months; ++k) {
    const double cents = months[k];
    if (cents == 0) continue;
    if (!runs.empty() && runs.back().to == k - 1 && runs.back().cents == cents) {
      runs.back().to = k;
    } else {
      runs.push_back({k, k, cents});
    }
  }
  return runs;
}

const std::vector<FormCreditor>& PlanForm::section(std::string_view number) const {
  return sections[section_index(number)];
}

// The order decides. Type E ends the search whatever the intent, and intent comes before the other
// types, so type M with intent A goes to 3.4, not 3.1. Sections 3.3, 4.5 and 5.2 are not returned
// here; a creditor reaches them only through a treatment fact. The reason is set only when the
// result is empty.
std::string default_section(const PlanRow& row, std::string& reason) {
  const char type = row.letter(rf::debt_type);
  const char intent = row.letter(rf::intent);
  if (type == 'E') {
    reason = "debt type E: excluded from the plan's calculation";
    return "";
  }
  if (intent == 'S') return "3.5";
  if (intent == 'A' || intent == 'V') return "3.4";
  if (intent == 'M' || intent == 'J') return "6.1";
  switch (type) {
    case 'A': return "4.3";
    case 'P': return "4.4";
    case 'M': return "3.1";
    case 'S': return "3.2";
    case 'I': return "5.3";
    case 'U': return "5.1";
    default: break;
  }
  reason = std::string("debt type ") + (type == ' ' ? std::string("blank") : std::string(1, type)) +
           ": no section of the form is given for it";
  return "";
}

// The order of steps matters: the notices look at the sections place_creditors has filled, and
// add_up_exhibit needs those sections as well as the three month sums.
PlanForm build_plan_form(const Plan& plan, const PlanFormInputs& inputs) {
  PlanForm form;
  read_caption(form, inputs);
  form.months = static_cast<int>(plan_duration_months(plan));
  form.unsecured_percent = plan_unsecured_percent(plan);
  form.first_payment = trim(plan.value(pv::first_payment_date));
  form.total_paid_dollars = read_number(plan.value(pv::total_paid_into_plan));
  std::array<double, plan_months + 1> monthly{};
  int last = form.months;
  for (int k = 1; k <= plan_months; ++k) {
    monthly[k] = plan.total(mt::total_monthly_payment, k);
    // Payments stored beyond the plan's length still show: with 36 months and an amount in month
    // 40, last becomes 40.
    if (monthly[k] != 0 && k > last) last = k;
  }
  form.payments = payment_runs(monthly, last);
  form.payments_total_cents = sum_months(plan, mt::total_monthly_payment);
  place_creditors(form, plan, inputs);
  form.valuation = !form.section("3.2").empty();
  form.lien_avoidance = !form.section("3.4").empty();
  form.trustee_percent_hundredths = trustee_percent_of_receipts(inputs.rule);
  form.trustee_rule_text = inputs.rule.fee_text();
  form.trustee_total_cents = sum_months(plan, mt::trustee_allocation);
  form.pool_cents = sum_months(plan, mt::to_unsecureds);
  form.unsecured_base_dollars = read_number(plan.value(pv::unsecured_plan_total));
  add_up_exhibit(form, plan);
  const TrusteeTestResult priority = priority_claims_test(plan);
  // Only a test that was not met is kept; with any other verdict the field stays empty and the
  // first page shows no frame for it.
  if (priority.verdict == TestVerdict::not_met) form.failed_priority_test = priority;
  return form;
}

}  // namespace tallowmere
