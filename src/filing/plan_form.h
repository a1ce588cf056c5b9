// The stored plan laid out as the national Chapter 13 plan form's parts:
// the caption, the three notices, the payments as runs, every section of
// secured, priority and unsecured claims with its creditors, the exhibit of
// the trustee payments (which must add up to the plan's months to the cent)
// and the creditors the plan does not pay through the trustee. Pure: the
// caller reads the case; the JSON and PDF writers take the form as built.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/trustee_rule.h"
#include "calc/trustee_tests.h"
#include "facts/case_facts.h"
#include "pdf/pdf_document.h"
#include "plan/plan.h"

namespace tallowmere {

// The form's sections a creditor can stand in, in the form's order.
inline constexpr std::array<std::string_view, 12> plan_form_sections{"3.1", "3.2", "3.3", "3.4", "3.5", "4.3",
                                                                     "4.4", "4.5", "5.1", "5.2", "5.3", "6.1"};

// The months from..to paid the same amount (cents).
struct PaymentRun {
  int from = 0;
  int to = 0;
  double cents = 0;
};
// The runs of equal amounts in months 1..last (0 amounts left out).
std::vector<PaymentRun> payment_runs(const std::array<double, plan_months + 1>& months, int last);

// Cents as the form shows money: "$1,234.56".
std::string money_text(double cents);

struct FormCreditor {
  int row = 0;
  std::string key;   // the facts' key: the name, "#2" for a second row of the name
  std::string name;  // UTF-8, blanks trimmed
  double claim = 0;  // whole dollars as the fields hold them
  double plan_amount = 0;
  double secured_value = 0;
  int interest_hundredths = 0;  // the fact's rate, else the field's whole percent
  bool interest_from_fact = false;
  std::string collateral;  // the fact's, else the plan's collateral text
  std::vector<PaymentRun> payments;
  double total_cents = 0;  // its payment cells added up
  std::optional<long long> installment_cents;
  std::string installment_by;  // trustee or debtor
  std::optional<long long> senior_claims_cents;
  bool contingent = false;         // contingency not N: paid only if allowed
  bool paid_directly = false;      // disposition not I
  bool by_treatment_fact = false;  // placed by a treatment fact
  std::string intent;              // for 6.1: assumed (M) or rejected (J)
};

struct NotProvidedFor {
  int row = 0;  // 0: a creditor-file record the plan holds no row for
  std::string name;
  std::string reason;
  double total_cents = 0;  // payment cells it still holds
};

// Exhibit lines a..j in cents.
inline constexpr std::string_view exhibit_letters = "abcdefghij";

struct PlanForm {
  // caption
  std::string case_name;
  std::string district;
  std::string case_number;
  std::string debtor1;
  std::string debtor2;
  std::vector<std::string> amended;  // the sections changed; empty: the original plan
  // plan
  int slot = 0;
  int months = 0;
  int unsecured_percent = 0;
  std::string first_payment;
  double total_paid_dollars = 0;  // the stored total paid into the plan
  // part 1
  bool valuation = false;
  bool lien_avoidance = false;
  bool nonstandard = false;
  // part 2
  std::vector<PaymentRun> payments;
  std::string payment_source;
  std::string tax_refunds;
  std::string additional_payments;
  double payments_total_cents = 0;  // the plan's total monthly payments of all 60 months
  // part 3 to 6, by section in plan_form_sections' order
  std::array<std::vector<FormCreditor>, plan_form_sections.size()> sections;
  int trustee_percent_hundredths = 0;
  std::string trustee_rule_text;
  double trustee_total_cents = 0;
  double pool_cents = 0;
  double unsecured_base_dollars = 0;
  std::optional<long long> liquidation_cents;
  std::string vesting;
  std::string nonstandard_text;
  std::vector<NotProvidedFor> not_provided_for;
  std::array<double, 10> exhibit{};
  double exhibit_total_cents = 0;
  // The exhibit against the plan's months: empty when they agree, else the
  // error naming the creditors no section holds.
  std::string exhibit_error;
  // The priority test when not met (the first page says so).
  std::optional<TrusteeTestResult> failed_priority_test;

  const std::vector<FormCreditor>& section(std::string_view number) const;
};

struct PlanFormInputs {
  std::string case_name;
  int slot = 0;
  std::string debtor_name;                  // CP437, from the creditor file
  std::vector<std::string> excluded_names;  // CP437, creditor-file records marked X
  CaseFacts facts;
  TrusteeRule rule;
  std::optional<long long> liquidation_setting_cents;  // the settings' value; the facts' wins
};

// The section a creditor's plan letters give (the first matching row of
// debt type E, intent S, A/V, M/J, debt type A, P, M, S, I, U), or "" for
// not provided for; `reason` says why not.
std::string default_section(const PlanRow& row, std::string& reason);

PlanForm build_plan_form(const Plan& plan, const PlanFormInputs& inputs);

// The form as one JSON object (cases, plan, part1, part2, sections, part4,
// part5, not_provided_for, exhibit), amounts in dollars.
std::string plan_form_json(const PlanForm& form);

// The form as PDF pages.
std::string plan_form_pdf(const PlanForm& form, PaperSize paper, const std::string& made_on);

// The sentence the first page and the note carry until every passage is
// the official form's.
inline constexpr std::string_view wording_notice =
    "The wording of this plan must be checked against the official form (Official Form 113) before filing: "
    "passages marked \"wording to be checked against Official Form 113\" do not yet carry its official text.";
inline constexpr std::string_view wording_mark = "[wording to be checked against Official Form 113]";

}  // namespace tallowmere
