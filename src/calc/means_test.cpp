// The commitment period and the disposable income test of the means test,
// in whole cents throughout so that an income exactly at the median is not
// less than it.
#include "calc/means_test.h"

namespace tallowmere {
namespace {

// Reads typed dollar amounts into whole cents, derives the commitment period from income and
// median, and judges the disposable income test with a sentence that explains each result. The
// yearly income is the monthly income times 12 in integer cents, and the period, the choice of
// rule and the rule's wording each compute it from the same facts. disposable_income_test comes
// last: it takes the period already worked out and either runs the 122C comparison or keeps the
// result handed in, then adds the rule text.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digits of a whole number, plain ("4344") or with commas between
// groups of three ("4,344"); nothing when it is neither.
std::optional<std::string> whole_digits(std::string_view text) {
  // Empty text gives empty digits rather than nothing, which lets the caller accept ".50". "4,344"
  // passes with groups of 1 and 3; "1234,567" fails at the comma.
  std::string digits;
  std::size_t group = 0;
  bool grouped = false;
  for (const char c : text) {
    if (c == ',') {
      // The first group holds 1 to 3 digits, every later one 3.
      if (group == 0 || group > 3 || (grouped && group != 3)) return std::nullopt;
      grouped = true;
      group = 0;
    } else if (is_digit(c)) {
      digits += c;
      ++group;
    } else {
      return std::nullopt;
    }
  }
  // The last group has no comma after it to trigger the check in the loop, so "1,23" is caught
  // here.
  if (grouped && group != 3) return std::nullopt;
  return digits;
}

std::string with_separators(long long whole) {
  std::string digits = std::to_string(whole);
  // Working from the right keeps the positions still to come valid: "1234567" becomes "1234,567",
  // then "1,234,567".
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string years_text(int months) { return months == 60 ? "5 years" : months == 36 ? "3 years" : ""; }

// "annual income 52,138.08 is not less than the median 52,138.00: 5 years"
std::string means_text(long long annual, long long median, int months) {
  return "annual income " + money_text(annual) + (annual < median ? " is less than" : " is not less than") +
         " the median " + money_text(median) + ": " + years_text(months);
}

std::string missing_facts(const MeansTestFacts& facts) {
  std::string text;
  if (!facts.current_monthly_income) text = "no current_monthly_income";
  if (!facts.state_median_income) text += std::string(text.empty() ? "" : " and ") + "no state_median_income";
  return text;
}

}  // namespace

CentsReading read_dollars_and_cents(std::string_view text) {
  const std::string shown(text);
  const auto refused = [&](const std::string& why) { return CentsReading{std::nullopt, shown + " " + why}; };
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // A second point ends up in the fraction, where the digit check refuses it.
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  for (const char c : fraction)
    if (!is_digit(c)) return refused("is not an amount of dollars and cents");
  if (fraction.size() > 2) return refused("has a third decimal: give dollars and cents");
  const std::optional<std::string> digits = whole_digits(whole);
  // Empty digits are allowed when decimals follow, so ".5" is 50 cents, but "4." and "." are
  // refused.
  if (!digits || (digits->empty() && fraction.empty()) || (point != std::string_view::npos && fraction.empty()))
    return refused("is not an amount of dollars and cents");
  // Thirteen digits keep the cents below 10^15, so the multiplication by 100 here and by 12 later
  // stay within long long. Leading zeros count as digits.
  if (digits->size() > 13) return refused("is too large");
  long long cents = digits->empty() ? 0 : std::stoll(*digits) * 100;
  // A single decimal stands for tens of cents: "4,344.8" gives 434400 + 80 = 434480.
  if (!fraction.empty()) cents += (fraction[0] - '0') * 10 + (fraction.size() == 2 ? fraction[1] - '0' : 0);
  return CentsReading{cents, ""};
}

std::string money_text(long long cents) {
  // The sign is taken off first so that the remainder is not negative; -5 comes out as "-0.05".
  const long long size = cents < 0 ? -cents : cents;
  const long long part = size % 100;
  return (cents < 0 ? "-" : "") + with_separators(size / 100) + (part < 10 ? ".0" : ".") + std::to_string(part);
}

CommitmentPeriod commitment_period(const MeansTestFacts& facts) {
  CommitmentPeriod period;
  std::string means;
  if (facts.current_monthly_income && facts.state_median_income) {
    const long long annual = *facts.current_monthly_income * 12;
    period.annual_income = annual;
    // 434484 cents a month make 5213808 a year; against a median of 5213800 that is not less, so
    // 60 months. An income exactly at the median also gets 60.
    period.means_test_months = annual < *facts.state_median_income ? 36 : 60;
    means = means_text(annual, *facts.state_median_income, *period.means_test_months);
  }
  // Checked after the means test has run, so that a typed period still carries the means test's
  // months and can quote its answer in the text.
  if (facts.commitment_months) {
    period.months = facts.commitment_months;
    period.source = CommitmentSource::typed;
    period.text = "commitment_months is set: " + std::to_string(*facts.commitment_months) + " months" +
                  (means.empty() ? "" : " (the means test: " + means + ")");
    return period;
  }
  if (period.means_test_months) {
    period.months = period.means_test_months;
    period.source = CommitmentSource::means_test;
    period.text = means;
    return period;
  }
  period.text = missing_facts(facts);
  return period;
}

bool disposable_122c_applies(const MeansTestFacts& facts) {
  // The presence checks must come before the dereferences. The comparison is strict, unlike the
  // one for the period: an income exactly at the median gets 60 months but not the 122C
  // comparison.
  return facts.disposable_income_122c && facts.current_monthly_income && facts.state_median_income &&
         *facts.current_monthly_income * 12 > *facts.state_median_income;
}

std::string disposable_rule_text(const MeansTestFacts& facts) {
  const std::string today = "rule: the total paid into the plan against the Chapter 13 income file's disposable income";
  if (!facts.current_monthly_income || !facts.state_median_income) return today + " (" + missing_facts(facts) + ")";
  const long long annual = *facts.current_monthly_income * 12;
  const std::string comparison = "annual income " + money_text(annual) +
                                 (annual > *facts.state_median_income ? " is more than" : " is not more than") +
                                 " the median " + money_text(*facts.state_median_income);
  // The order of these returns matters: missing income facts are named first, and the last return
  // is reached when everything is given but the income is not above the median.
  if (disposable_122c_applies(facts))
    return "rule: the unsecured pool against Form 122C-2 line 45 x the commitment period (" + comparison + ")";
  if (!facts.disposable_income_122c) return today + " (no disposable_income_122c)";
  return today + " (" + comparison + ")";
}

TrusteeTestResult disposable_122c_test(long long disposable_122c, std::optional<int> commitment_months,
                                       const PlanFigures& figures, int unsecured_percent) {
  TrusteeTestResult result;
  result.name = disposable_test_name;
  if (!commitment_months) {
    result.text = "not known: no commitment period";
    return result;
  }
  // With 150.00 a month over 60 months, 9000.00 is required; a pool of 8500.00 leaves a difference
  // of -500.00, reported as "not met by 500.00". An equal pool counts as met.
  const double required = static_cast<double>(disposable_122c) * *commitment_months;
  const double difference = figures.unsecured_pool - required;
  const std::string figures_text =
      "unsecured pool " + dollars_text(figures.unsecured_pool) + ", disposable income (Form 122C-2 line 45) " +
      dollars_text(static_cast<double>(disposable_122c)) + " x " + std::to_string(*commitment_months) +
      " months = " + dollars_text(required) + ", difference " + dollars_text(difference);
  if (difference >= 0) {
    result.verdict = TestVerdict::met;
    result.text = "met: " + figures_text;
  } else if (unsecured_percent == 100) {
    result.verdict = TestVerdict::met;
    result.text = "met: the plan pays the unsecured claims in full; " + figures_text;
  } else {
    result.verdict = TestVerdict::not_met;
    result.text = "not met by " + dollars_text(-difference) + ": " + figures_text;
  }
  return result;
}

TrusteeTestResult disposable_income_test(const MeansTestFacts& facts, const CommitmentPeriod& period,
                                         const PlanFigures& figures, int unsecured_percent,
                                         const TrusteeTestResult& today) {
  TrusteeTestResult result =
      disposable_122c_applies(facts)
          ? disposable_122c_test(*facts.disposable_income_122c, period.months, figures, unsecured_percent)
          : today;
  result.text += "; " + disposable_rule_text(facts);
  return result;
}

}  // namespace tallowmere
