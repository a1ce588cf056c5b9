// The plan form as JSON, written with nlohmann's library: amounts as
// numbers in dollars with at most two decimals, rows as the CSV report
// numbers them.
#include <cmath>
#include <nlohmann/json.hpp>

#include "filing/plan_form.h"

namespace tallowmere {
namespace {

using nlohmann::json;

// Cents as dollars: the nearest hundredth, which prints with at most two
// decimals.
double dollars(double cents) { return static_cast<double>(std::llround(cents)) / 100; }

// The array is made before the loop, so a creditor without payments gives [] and not null.
json runs_json(const std::vector<PaymentRun>& runs) {
  json list = json::array();
  for (const PaymentRun& run : runs)
    list.push_back({{"from", run.from}, {"to", run.to}, {"amount", dollars(run.cents)}});
  return list;
}

// The form keeps a fact that was not given as an empty text; null lets a reader of the JSON tell
// it from a real value.
json text_or_null(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

// Claim, plan amount and secured value are already in dollars and go out unchanged; only the cents
// pass through dollars(). The rate borrows the same division: 725 hundredths become 7.25.
json creditor_json(const FormCreditor& creditor) {
  return {{"row", creditor.row},
          {"name", creditor.name},
          {"claim", creditor.claim},
          {"plan_amount", creditor.plan_amount},
          {"secured_value", creditor.secured_value},
          {"interest", dollars(creditor.interest_hundredths)},
          {"collateral", creditor.collateral},
          {"payments", runs_json(creditor.payments)},
          {"total", dollars(creditor.total_cents)}};
}

// Writes a key for each of the form's sections, with [] for an empty one, so the keys do not
// depend on the plan.
json sections_json(const PlanForm& form) {
  json sections = json::object();
  for (std::size_t s = 0; s < plan_form_sections.size(); ++s) {
    json list = json::array();
    for (const FormCreditor& creditor : form.sections[s]) list.push_back(creditor_json(creditor));
    sections[std::string(plan_form_sections[s])] = list;
  }
  return sections;
}

// The letters and the amounts share an index: entry 0 is line a and entry 9 is line j.
json exhibit_json(const PlanForm& form) {
  json exhibit = json::object();
  for (std::size_t i = 0; i < form.exhibit.size(); ++i)
    exhibit[std::string(1, exhibit_letters[i])] = dollars(form.exhibit[i]);
  exhibit["total"] = dollars(form.exhibit_total_cents);
  return exhibit;
}

}  // namespace

std::string plan_form_json(const PlanForm& form) {
  // Empty names are left out, so the array holds none, one or two debtors.
  json debtors = json::array();
  if (!form.debtor1.empty()) debtors.push_back(form.debtor1);
  if (!form.debtor2.empty()) debtors.push_back(form.debtor2);
  json not_provided = json::array();
  for (const NotProvidedFor& creditor : form.not_provided_for) {
    // Row 0 marks a creditor-file record without a plan row and becomes null.
    not_provided.push_back({{"row", creditor.row == 0 ? json(nullptr) : json(creditor.row)},
                            {"name", creditor.name},
                            {"reason", creditor.reason}});
  }
  // A braced list whose items are all pairs starting with a string becomes a JSON object. The
  // library's default object sorts its keys, so the output is in alphabetical order and not in the
  // order written here.
  const json document = {
      {"case",
       {{"name", form.case_name},
        {"district", text_or_null(form.district)},
        {"case_number", form.case_number},
        {"debtors", debtors}}},
      {"plan",
       {{"slot", form.slot},
        {"months", form.months},
        {"unsecured_percent", form.unsecured_percent},
        {"first_payment", form.first_payment},
        {"total_paid", form.total_paid_dollars}}},
      {"part1",
       {{"valuation", form.valuation}, {"lien_avoidance", form.lien_avoidance}, {"nonstandard", form.nonstandard}}},
      {"part2",
       {{"payments", runs_json(form.payments)},
        {"source", text_or_null(form.payment_source)},
        {"tax_refunds", text_or_null(form.tax_refunds)},
        {"additional", text_or_null(form.additional_payments)},
        {"total", dollars(form.payments_total_cents)}}},
      {"sections", sections_json(form)},
      {"part4",
       {{"trustee_percent", dollars(form.trustee_percent_hundredths)},
        {"trustee_total", dollars(form.trustee_total_cents)}}},
      {"part5",
       {{"percent", form.unsecured_percent},
        {"pool", dollars(form.pool_cents)},
        {"unsecured_base", form.unsecured_base_dollars},
        {"liquidation_value",
         form.liquidation_cents ? json(dollars(static_cast<double>(*form.liquidation_cents))) : json(nullptr)}}},
      {"not_provided_for", not_provided},
      {"exhibit", exhibit_json(form)},
  };
  // dump throws on text that is not valid UTF-8, so the CP437 names and collateral must be
  // converted before they reach the form, as form_creditor and place_creditors do.
  return document.dump(2) + "\n";
}

}  // namespace tallowmere
