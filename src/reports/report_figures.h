// The figures a plan report derives from a plan, each worked out once here:
// payments in runs of equal months, what a creditor is paid, the unsecured
// pool and each creditor's share of it, the plan's totals, the month sums
// the chart stacks, and the feasibility test against the debtor's budget.
// Everything else in a report is read from the plan as the screens read it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/trustee_rule.h"
#include "casefiles/budget_totals.h"
#include "plan/plan.h"

namespace tallowmere {

using MonthAmounts = std::array<double, plan_months + 1>;  // [1..60], cents

// Months first..last that pay the same amount.
struct PaymentRun {
  int first_month;
  int last_month;
  double cents;
};

// The months of 1..60 that pay something (neither 0 nor the start mark),
// in runs of equal payments.
std::vector<PaymentRun> payment_runs(const MonthAmounts& cents);
// "months 1-12: 448.23, months 13-36: 226.93" (en dashes), "month 7: 10.00";
// "none" when nothing is paid.
// The dash between two months is an en dash, or `dash` where given (the
// terminal's tables use "-").
inline constexpr std::string_view en_dash = "\xE2\x80\x93";
std::string runs_text(const std::vector<PaymentRun>& runs, std::string_view dash = en_dash);
// "1-12: 448.23" per run, for a table cell of one line per run.
std::vector<std::string> run_lines(const std::vector<PaymentRun>& runs, std::string_view dash = en_dash);
// "1-36", "4-12, 20", "" for none: the months a list of runs covers, runs
// that follow each other without a gap joined.
std::string months_text(const std::vector<PaymentRun>& runs, std::string_view dash = en_dash);

// Cents as dollars and cents with a point: 44823 -> "448.23", -5 -> "-0.05".
// Amounts are whole cents; a fraction of a cent is dropped (as stored).
std::string cents_text(double cents);

// Cents as the PDF shows money: thousands separators and two decimals,
// 135784 -> "1,357.84", -5 -> "-0.05" (a fraction of a cent dropped).
std::string amount_text(double cents);
// A text with every amount of dollars and cents in it ("1357.84", a number
// with two decimals standing alone) shown as amount_text shows it
// ("1,357.84"): the lines the terminal's commands print, as the PDF shows
// them.
std::string with_thousands_separators(std::string_view text);
// A stored amount of dollars ("612.5", "90000") shown as amount_text shows
// it: "612.50", "90,000.00"; a field that holds no number is shown trimmed.
std::string stored_amount_text(std::string_view dollars);

// The interest a creditor is calculated at, as the reports show it: the
// rate in force from the case's facts with two decimals ("9.50"), else its
// interest field trimmed ("10").
std::string interest_shown(const PlanRow& row);

// ---- calendar months ------------------------------------------------------

// The calendar month a month of the plan falls due in: month 1 is the month
// of the plan's first payment date.
struct DueMonth {
  int year;
  int month;  // 1-12
};
// The month of a first payment date "MM/DD/YY" (a two-digit year 00-87 is
// 2000-2087, 88-99 is 1988-1999); nothing when the date is blank or not a
// date of that form.
std::optional<DueMonth> first_due_month(std::string_view first_payment_date);
std::optional<DueMonth> first_due_month(const Plan& plan);
// The calendar month of plan month k (1-based).
DueMonth due_month(DueMonth first, int k);
// "Apr 2026"; "2026-04".
std::string calendar_month_text(DueMonth month);
std::string due_month_code(DueMonth month);
// " (Apr 2026 – Mar 2027)" for plan months from..to, " (Apr 2026)" for one
// month; "" when `first` is not known.
std::string calendar_span_text(const std::optional<DueMonth>& first, int from, int to);
// "months 1–12: 1,357.84, months 13–36: 1,357.83", each run followed by its
// calendar months when `first` is known: "months 1–12 (Apr 2026 – Mar
// 2027): 1,357.84"; "none" when nothing is paid.
std::string dated_runs_text(const std::vector<PaymentRun>& runs, const std::optional<DueMonth>& first);
// "1–12: 1,357.84" per run, for a table cell of one line per run.
std::vector<std::string> amount_run_lines(const std::vector<PaymentRun>& runs);

// A payment cell counted as money: whole cents, as the plan file stores it
// and the month totals count it (a pro-rata payment may carry a fraction of
// a cent in memory); the start mark is no payment.
double paid_cents(double cell);
// The sum of a creditor row's payments over the 60 months.
double row_paid_cents(const PlanRow& row);

// Sum of a month-totals row over months 1..60.
double month_total_sum(const Plan& plan, int total_row);
// The highest total monthly payment of the plan, cents.
double highest_monthly_payment(const Plan& plan);

// The plan's money in one place.
struct PlanResults {
  double total_paid_cents = 0;              // sum of the total monthly payments
  double to_creditors_cents = 0;            // sum of the payments to creditors (the pool included)
  double unsecured_pool_cents = 0;          // sum of the payments to unsecureds
  double trustee_cents = 0;                 // sum of the trustee allocations
  std::vector<PaymentRun> monthly_payment;  // total monthly payment in runs
};
PlanResults plan_results(const Plan& plan);

// The part of a creditor's debt that the unsecured pool pays: the plan
// amount of an unsecured pro-rata creditor, the unsecured portion of a
// retained secured one (the same classes and amounts the pro-rata run adds
// into the unsecured base), whole dollars; 0 for every other creditor.
double unsecured_claim_dollars(const PlanRow& row);

// Each creditor's share of the pool, in row order for rows
// first_creditor_row..last_creditor_row (0 for those outside the pool):
// pool x claim / base floored to the cent, then the cents left over go one
// each to the largest remainders (the earlier row first on a tie), so the
// shares add up to the pool exactly. The base is the sum of the unsecured
// claims; no base or no pool gives every creditor 0.
std::vector<double> pool_shares(const Plan& plan, double pool_cents);

// The percent of a claim a payment pays, two decimals: "45.00"; "" when
// the claim is 0.
std::string percent_of_claim_text(double paid_cents, double claim_dollars);

// What each month pays to the chart's groups of creditors, the pool and the
// trustee. The groups add up to the month's total monthly payment.
enum class ChartGroup { secured, priority, attorney, other_fixed, unsecured_pool, trustee };
inline constexpr int chart_group_count = 6;
struct ChartMonths {
  std::array<MonthAmounts, chart_group_count> cents{};
  int last_month = 0;  // the last month that pays anything (0: none)
};
// Secured and mortgage creditors (debt types S, M), priority (P), the
// attorney (A), every other creditor's payments, the month's payment to
// unsecureds, the month's trustee allocation.
ChartMonths chart_months(const Plan& plan);

// ---- feasibility ---------------------------------------------------------

struct Feasibility {
  bool has_budget = false;
  double income_cents = 0;
  double expenses_cents = 0;
  double budget_cents = 0;      // income less expenses
  double disposable_cents = 0;  // from the Chapter 13 income file
  double highest_payment_cents = 0;
  double budget_margin_cents = 0;      // budget - highest payment
  double disposable_margin_cents = 0;  // disposable - highest payment
  // The months whose total payment is above the budget, in runs of equal
  // shortfall (cents short).
  std::vector<PaymentRun> short_months;
  std::string verdict;             // the plan against income less expenses
  std::string disposable_verdict;  // the plan against the disposable income
};

// The plan against the budget (nothing: the case has no ".INC") and the
// disposable income (dollars, as the Chapter 13 income file holds it).
Feasibility judge_feasibility(const Plan& plan, const std::optional<BudgetTotals>& budget, double disposable_dollars);

// Why the plan pays a creditor row nothing: excluded (debt type E), paid
// direct (disposition D), contingent or disputed (any letter but N); ""
// for a row the plan takes in.
std::string reason_left_out(const PlanRow& row);

// The trustee rule in words for the report: the ten percent on top.
std::string trustee_rule_text();
// The rule in force in words, and, when the plan's stored trustee figures
// do not follow it, which rule they follow and that the plan is to be
// calculated again.
std::string trustee_rule_text(const Plan& plan, const TrusteeRule& in_force);

}  // namespace tallowmere
