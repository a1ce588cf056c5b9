// The derived figures of a plan report.
#include "reports/report_figures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "calc/creditor_classes.h"
#include "calc/trustee_tests.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// Every month the runs cover, in order.
std::vector<int> months_of(const std::vector<PaymentRun>& runs) {
  std::vector<int> months;
  for (const PaymentRun& run : runs) {
    // Both ends count, so a run 4 to 6 gives 4, 5, 6. Runs with different amounts land in one
    // plain list, which is what lets months_text join neighbours.
    for (int k = run.first_month; k <= run.last_month; ++k) months.push_back(k);
  }
  return months;
}

// The run goes to months_text as a list of one, so its months are not joined with those of a
// neighbouring run that pays a different amount.
std::string run_text(const PaymentRun& run, std::string_view dash, bool with_word) {
  std::string text;
  if (with_word) text = run.first_month == run.last_month ? "month " : "months ";
  return text + months_text({run}, dash) + ": " + cents_text(run.cents);
}

constexpr std::array<const char*, 12> calendar_month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Two digits of `text` from `at` as a number; -1 when they are not digits.
int two_digits_at(std::string_view text, std::size_t at) {
  // The length is tested first, so both characters exist when they are read. The casts matter
  // because isdigit is undefined for a negative char, which a CP437 byte above 127 can be.
  if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
      !std::isdigit(static_cast<unsigned char>(text[at + 1])))
    return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

// Builds on cents_text and relies on its last three characters being the point and two decimals.
// The sign is set aside so that it does not count as a digit: -123456 gives "-1234.56", whole
// "1234", then "-1,234.56".
std::string amount_text(double cents) {
  const std::string plain = cents_text(cents);
  const std::size_t digits_start = plain[0] == '-' ? 1 : 0;
  std::string whole = plain.substr(digits_start, plain.size() - 3 - digits_start);
  // Commas go in from the right, so the positions still to come do not shift: "1234567" becomes
  // "1234,567", then "1,234,567".
  for (std::size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
  return plain.substr(0, digits_start) + whole + plain.substr(plain.size() - 3);
}

std::string with_thousands_separators(std::string_view text) {
  // The bounds test in here lets the code below look past the end of the text without a check of
  // its own.
  const auto digit = [&](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    // A run of digits not joined to a word, a number or a date before it.
    const bool starts = digit(at) && (at == 0 || std::string_view(" ($-").find(text[at - 1]) != std::string_view::npos);
    // Digits after a point, a slash or a letter do not start a number and are copied one by one.
    // In "04/15/2026" the "04" starts one but is no amount, and the rest follows a slash, so the
    // date stays whole.
    if (!starts) {
      shown += text[at++];
      continue;
    }
    std::size_t end = at;
    while (digit(end)) ++end;
    // Exactly two decimals make an amount: "1357.84" qualifies, while "1357.845" and a plain
    // "1357" keep their form.
    const bool amount = end + 2 < text.size() && text[end] == '.' && digit(end + 1) && digit(end + 2) &&
                        !digit(end + 3) && (end + 3 == text.size() || text[end + 3] != '.');
    std::string whole(text.substr(at, end - at));
    if (amount) {
      for (std::size_t n = whole.size(); n > 3; n -= 3) whole.insert(n - 3, ",");
    }
    shown += whole;
    // Stops at the point, not after the decimals. The next passes copy ".84" unchanged, since the
    // point is no digit and the "8" follows a point.
    at = end;
  }
  return shown;
}

std::string stored_amount_text(std::string_view dollars) {
  std::string text = trim(dollars);
  // Text with any other character, such as a comma or a letter, comes back trimmed but otherwise
  // unchanged, as does text without a digit, such as "-" or an empty field.
  if (text.empty() || text.find_first_not_of("-+.0123456789") != std::string::npos ||
      text.find_first_of("0123456789") == std::string::npos)
    return text;
  // Rounding has to come before amount_text, which drops fractions: 0.29 * 100 is slightly below
  // 29 in binary and would otherwise show as 0.28.
  return amount_text(std::round(read_number(text) * 100));
}

std::string interest_shown(const PlanRow& row) {
  // The test is whether a rate is present, not its value, so a rate in force of zero still takes
  // the place of the interest field.
  return row.rate_in_force ? hundredths_text(*row.rate_in_force) : trim(row.field(rf::interest_percent));
}

std::string dated_runs_text(const std::vector<PaymentRun>& runs, const std::optional<DueMonth>& first) {
  if (runs.empty()) return "none";
  std::string text;
  for (const PaymentRun& run : runs) {
    if (!text.empty()) text += ", ";
    text += (run.first_month == run.last_month ? "month " : "months ") + months_text({run}) +
            calendar_span_text(first, run.first_month, run.last_month) + ": " + amount_text(run.cents);
  }
  return text;
}

std::vector<std::string> amount_run_lines(const std::vector<PaymentRun>& runs) {
  std::vector<std::string> lines;
  lines.reserve(runs.size());
  for (const PaymentRun& run : runs) lines.push_back(months_text({run}) + ": " + amount_text(run.cents));
  return lines;
}

std::optional<DueMonth> first_due_month(std::string_view date) {
  const std::string text = trim(date);
  // The fixed length and the slash positions make the three reads below land on the month, day and
  // year digits.
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return std::nullopt;
  const int month = two_digits_at(text, 0);
  const int day = two_digits_at(text, 3);
  const int year = two_digits_at(text, 6);
  // A pair that is not two digits arrives as -1 and fails here too. The day is checked against 31
  // whatever the month, as the result holds just year and month.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0) return std::nullopt;
  // 87 gives 1987, which is below 1988 and becomes 2087; 88 stays 1988.
  return DueMonth{1900 + year + (1900 + year < 1988 ? 100 : 0), month};
}

std::optional<DueMonth> first_due_month(const Plan& plan) {
  return first_due_month(plan.value(pv::first_payment_date));
}

DueMonth due_month(DueMonth first, int k) {
  // Counts months from zero so that division splits year and month. For April 2026 and k = 12:
  // 24312 + 3 + 11 = 24326, which is year 2027, remainder 2, so March 2027.
  const int months = first.year * 12 + (first.month - 1) + (k - 1);
  return {months / 12, months % 12 + 1};
}

std::string calendar_month_text(DueMonth month) {
  // The month indexes the table unchecked and must be 1 to 12. first_due_month tests for that, and
  // due_month yields a remainder plus one.
  return std::string(calendar_month_names[static_cast<std::size_t>(month.month - 1)]) + " " +
         std::to_string(month.year);
}

std::string due_month_code(DueMonth month) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d", month.year, month.month);
  return buffer;
}

std::string calendar_span_text(const std::optional<DueMonth>& first, int from, int to) {
  // The other results begin with a space, so callers can append the text directly, with or without
  // a known date.
  if (!first) return "";
  if (from == to) return " (" + calendar_month_text(due_month(*first, from)) + ")";
  return " (" + calendar_month_text(due_month(*first, from)) + " " + std::string(en_dash) + " " +
         calendar_month_text(due_month(*first, to)) + ")";
}

std::vector<PaymentRun> payment_runs(const MonthAmounts& cents) {
  std::vector<PaymentRun> runs;
  for (int k = 1; k <= plan_months; ++k) {
    // Runs compare whole cents, so 100.2 and 100.7 in neighbouring months are one run of 100.
    const double paid = paid_cents(cents[k]);
    if (paid == 0) continue;
    // The month test keeps a gap visible: equal payments in months 1 to 3 and 5 to 6 make two
    // runs, because skipped month 4 leaves the last run ending at 3.
    if (!runs.empty() && runs.back().last_month == k - 1 && runs.back().cents == paid) {
      runs.back().last_month = k;
    } else {
      runs.push_back({k, k, paid});
    }
  }
  return runs;
}

std::string runs_text(const std::vector<PaymentRun>& runs, std::string_view dash) {
  if (runs.empty()) return "none";
  std::string text;
  for (const PaymentRun& run : runs) {
    if (!text.empty()) text += ", ";
    text += run_text(run, dash, true);
  }
  return text;
}

std::vector<std::string> run_lines(const std::vector<PaymentRun>& runs, std::string_view dash) {
  std::vector<std::string> lines;
  lines.reserve(runs.size());
  for (const PaymentRun& run : runs) lines.push_back(run_text(run, dash, false));
  return lines;
}

std::string months_text(const std::vector<PaymentRun>& runs, std::string_view dash) {
  return month_runs_text(months_of(runs), dash);
}

std::string cents_text(double cents) {
  const long long whole = static_cast<long long>(std::trunc(cents));
  // Sign and size are handled apart because -5 / 100 is 0 and would lose the minus. The sign comes
  // from the truncated value, so -0.4 shows as "0.00".
  const long long magnitude = whole < 0 ? -whole : whole;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", whole < 0 ? "-" : "", magnitude / 100, magnitude % 100);
  return buffer;
}

// The start mark must be tested on the raw cell, before flooring, or it would be added up as
// money.
double paid_cents(double cell) { return cell == start_mark ? 0 : std::floor(cell); }

double row_paid_cents(const PlanRow& row) {
  double sum = 0;
  // Fractions are dropped month by month, not from the sum: two payments of 10.6 cents count as
  // 20, not 21.
  for (int k = 1; k <= plan_months; ++k) sum += paid_cents(row.payments[k]);
  return sum;
}

double month_total_sum(const Plan& plan, int total_row) {
  double sum = 0;
  for (int k = 1; k <= plan_months; ++k) sum += plan.total(total_row, k);
  return sum;
}

double highest_monthly_payment(const Plan& plan) { return plan_figures(plan, plan_months).highest_payment; }

PlanResults plan_results(const Plan& plan) {
  PlanResults results;
  results.total_paid_cents = month_total_sum(plan, mt::total_monthly_payment);
  results.to_creditors_cents = month_total_sum(plan, mt::to_creditors);
  results.unsecured_pool_cents = month_total_sum(plan, mt::to_unsecureds);
  results.trustee_cents = month_total_sum(plan, mt::trustee_allocation);
  results.monthly_payment = payment_runs(plan.month_totals[mt::total_monthly_payment]);
  return results;
}

double unsecured_claim_dollars(const PlanRow& row) {
  // The same two additions the pro-rata run makes to the unsecured base.
  double claim = 0;
  if (is_retained_secured_creditor(row)) {
    const UnsecuredPortion portion = unsecured_portion(row);
    if (portion.present) claim += portion.dollars;
  }
  // A row that is also a secured pro-rata creditor is kept out here, so its plan amount does not
  // enter the unsecured base.
  if (!is_secured_prorata_creditor(row) && is_unsecured_prorata_creditor(row)) {
    claim += field_number(row, rf::plan_amount);
  }
  return claim;
}

std::vector<double> pool_shares(const Plan& plan, double pool_cents) {
  const int first = plan.first_creditor_row();
  // A negative count would turn into a huge size in the cast below.
  const int count = std::max(0, plan.creditor_count());
  std::vector<double> claims(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) claims[static_cast<std::size_t>(i)] = unsecured_claim_dollars(plan.row(first + i));
  const double base = std::accumulate(claims.begin(), claims.end(), 0.0);
  std::vector<double> shares(claims.size(), 0.0);
  // Leaves before the division by the base, with zeros already in place for every row.
  if (base <= 0 || pool_cents <= 0) return shares;

  std::vector<double> remainders(claims.size(), 0.0);
  double given = 0;
  for (std::size_t i = 0; i < claims.size(); ++i) {
    // With a pool of 100 cents and three equal claims, each exact share is 33.33: 33 is given, 99
    // in total, and one cent is left for the first row.
    const double exact = pool_cents * claims[i] / base;
    shares[i] = std::floor(exact);
    remainders[i] = exact - shares[i];
    given += shares[i];
  }
  std::vector<std::size_t> order(claims.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sort must be stable, since equal remainders have to stay in row order for the tie rule to
  // hold.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
  auto left_over = static_cast<long long>(std::llround(pool_cents - given));
  for (std::size_t i = 0; left_over > 0 && i < order.size(); ++i) {
    // Rows without a claim have a remainder of 0 and must not receive a leftover cent.
    if (claims[order[i]] <= 0) continue;
    shares[order[i]] += 1;
    --left_over;
  }
  return shares;
}

std::string percent_of_claim_text(double paid, double claim_dollars) {
  if (claim_dollars <= 0) return "";
  char buffer[32];
  // 45000 cents paid on a claim of 1000 dollars prints "45.00", with no factor of 100 needed.
  std::snprintf(buffer, sizeof buffer, "%.2f", paid / claim_dollars);  // cents / dollars = percent
  return buffer;
}

ChartMonths chart_months(const Plan& plan) {
  ChartMonths chart;
  auto& groups = chart.cents;
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const PlanRow& row = plan.row(r);
    const char type = row.letter(rf::debt_type);
    const ChartGroup group = (type == 'S' || type == 'M') ? ChartGroup::secured
                             : type == 'P'                ? ChartGroup::priority
                             : type == 'A'                ? ChartGroup::attorney
                                                          : ChartGroup::other_fixed;
    // The group's enum value is the array index, so the order and number of ChartGroup values must
    // match chart_group_count.
    for (int k = 1; k <= plan_months; ++k) groups[static_cast<std::size_t>(group)][k] += paid_cents(row.payments[k]);
  }
  for (int k = 1; k <= plan_months; ++k) {
    groups[static_cast<std::size_t>(ChartGroup::unsecured_pool)][k] = plan.total(mt::to_unsecureds, k);
    groups[static_cast<std::size_t>(ChartGroup::trustee)][k] = plan.total(mt::trustee_allocation, k);
    // Overwritten by each later month that pays, so a gap in the middle does not end the chart
    // early.
    if (plan.total(mt::total_monthly_payment, k) != 0) chart.last_month = k;
  }
  return chart;
}

Feasibility judge_feasibility(const Plan& plan, const std::optional<BudgetTotals>& budget, double disposable_dollars) {
  Feasibility f;
  f.highest_payment_cents = highest_monthly_payment(plan);
  f.disposable_cents = std::round(disposable_dollars * 100);
  f.disposable_margin_cents = f.disposable_cents - f.highest_payment_cents;
  const std::string needs = "the plan needs " + amount_text(f.highest_payment_cents) + " a month";
  // Worked out before the budget is looked at, so this verdict is also filled in on the early
  // return. With 500.00 disposable and a highest payment of 612.50 the margin is -112.50, shown as
  // "short by 112.50".
  f.disposable_verdict = "against the disposable income of the Chapter 13 plan data (" +
                         amount_text(f.disposable_cents) + "): " +
                         (f.disposable_margin_cents < 0 ? "short by " + amount_text(-f.disposable_margin_cents)
                                                        : amount_text(f.disposable_margin_cents) + " to spare");
  if (!budget) {
    f.verdict = needs + "; the case has no income and expenses record, so the plan cannot be tested " +
                "against the debtor's budget";
    // The budget amounts stay at 0 here and mean nothing while has_budget is false.
    return f;
  }
  f.has_budget = true;
  f.income_cents = std::round(budget->income * 100);
  f.expenses_cents = std::round(budget->expenses * 100);
  f.budget_cents = f.income_cents - f.expenses_cents;
  const BudgetTest test = test_against_budget(plan, f.budget_cents);
  f.budget_margin_cents = test.margin;
  // payment_runs skips months with no shortfall, so an empty list means that the plan fits the
  // budget in every month.
  f.short_months = payment_runs(test.shortfall);
  const std::string budget_words = "income less expenses is " + amount_text(f.budget_cents);
  if (f.short_months.empty()) {
    f.verdict = needs + "; " + budget_words + ": " + amount_text(f.budget_margin_cents) + " to spare";
    return f;
  }
  const std::optional<DueMonth> first = first_due_month(plan);
  std::string shorts;
  for (const PaymentRun& run : f.short_months) {
    if (!shorts.empty()) shorts += ", ";
    shorts += amount_text(run.cents) + (run.first_month == run.last_month ? " in month " : " in months ") +
              months_text({run}) + calendar_span_text(first, run.first_month, run.last_month);
  }
  f.verdict = needs + " at most; " + budget_words + ": short by " + shorts;
  return f;
}

std::string reason_left_out(const PlanRow& row) {
  if (row.letter(rf::debt_type) == 'E') return "excluded from the plan (debt type E)";
  if (row.letter(rf::disposition) == 'D') return "paid directly by the debtor, outside the plan (disposition D)";
  // The order of tests decides which reason is shown: a row of debt type E that is also disputed
  // is reported as excluded.
  if (row.letter(rf::contingency) != 'N') {
    return std::string("contingent or disputed (") + row.letter(rf::contingency) + "): not calculated";
  }
  return "";
}

namespace {

// The rule in the report's words, its percents as the rule gives them.
std::string trustee_rule_words(const TrusteeRule& rule) {
  constexpr std::string_view rounding = " (half a cent rounded up each month).";
  if (rule.is_ten_percent_on_top()) {
    return "The trustee receives ten percent of every payment, added to it" + std::string(rounding);
  }
  const std::string percent = hundredths_text(rule.hundredths());
  if (rule.base() == TrusteeBase::payments) {
    return "The trustee receives " + percent + "% of every payment, added to it" + std::string(rounding);
  }
  // A share of what is paid in is a larger percent of the payment itself: 10 out of 100 paid in is
  // 11.11% on top of 90. That is why both percents are given.
  return "The trustee receives " + percent +
         "% of what the debtor pays in: " + hundredths_text(rule.added_hundredths()) + "% added to every payment" +
         std::string(rounding);
}

}  // namespace

std::string trustee_rule_text() { return trustee_rule_words(TrusteeRule{}); }

std::string trustee_rule_text(const Plan& plan, const TrusteeRule& in_force) {
  std::string text = trustee_rule_words(in_force);
  if (trustee_row_follows(plan, in_force)) return text;
  const TrusteeRule ten_percent;
  // Tried when another rule is in force, since the test above has already covered the ten percent
  // rule where that is the one in force.
  if (!in_force.is_ten_percent_on_top() && trustee_row_follows(plan, ten_percent)) {
    return text + " The stored figures follow another rule, ten percent added to every payment: calculate the " +
           "plan again (F7) to follow the rule in force.";
  }
  return text + " The stored figures do not follow this rule: calculate the plan again (F7).";
}

}  // namespace tallowmere
