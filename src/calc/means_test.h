// The means test of a Chapter 13 case (Forms 122C-1 and 122C-2): the
// applicable commitment period from the current monthly income against the
// state's median family income, and the disposable income test of a debtor
// above the median (what the unsecured creditors receive against the
// monthly disposable income times the commitment period). Pure: amounts in
// whole cents, the caller reads the case's facts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/plan_solver.h"
#include "calc/trustee_tests.h"

namespace tallowmere {

// The case's facts the means test takes. Amounts in whole cents.
struct MeansTestFacts {
  std::optional<long long> current_monthly_income;  // 122C-1 line 20a (line 14 unless a marital adjustment)
  std::optional<int> household_size;
  std::optional<long long> state_median_income;     // a year, for the state and household size
  std::optional<long long> disposable_income_122c;  // a month, 122C-2 line 45
  std::optional<int> commitment_months;             // typed: wins over the means test
};

// An amount of dollars and cents as typed: digits, optionally grouped by
// commas in threes ("4,344.83"), and at most two decimals. Nothing and the
// reason ("4344.835 has a third decimal") when it is not one.
struct CentsReading {
  std::optional<long long> cents;
  std::string error;
};
CentsReading read_dollars_and_cents(std::string_view text);

// Cents with thousands separators and two decimals: "52,138.08".
std::string money_text(long long cents);

enum class CommitmentSource { typed, means_test, not_known };

struct CommitmentPeriod {
  std::optional<int> months;  // 36 or 60 from the means test; the typed months when typed
  CommitmentSource source = CommitmentSource::not_known;
  std::optional<long long> annual_income;  // current monthly income x 12, when given
  // The means test's own answer, when its figures are given.
  std::optional<int> means_test_months;
  // Why: "annual income 52,138.08 is not less than the median 52,138.00:
  // 5 years"; typed: "commitment_months is set: 48 months (the means test:
  // ...)"; not known: "no current_monthly_income and no state_median_income".
  std::string text;
};

// 60 months when current_monthly_income x 12 is not less than the median,
// else 36, exactly in cents; a typed commitment_months wins.
CommitmentPeriod commitment_period(const MeansTestFacts& facts);

// Whether the disposable income test compares the pool with the 122C-2
// figure: disposable_income_122c is given and the annual income is more
// than the median (only then do the means-test expenses apply).
bool disposable_122c_applies(const MeansTestFacts& facts);

// The rule the disposable income test follows, said after its line:
// "rule: the unsecured pool against Form 122C-2 line 45 x the commitment
// period (annual income 52,138.08 is more than the median 52,138.00)", or
// "rule: the total paid into the plan against the Chapter 13 income file's
// disposable income (no disposable_income_122c)".
std::string disposable_rule_text(const MeansTestFacts& facts);

// The disposable income test of an above-median debtor: met when the
// unsecured pool is at least disposable_income_122c x `commitment_months`,
// or when the plan pays the unsecured claims in full (`unsecured_percent`
// 100). Not known without commitment months.
TrusteeTestResult disposable_122c_test(long long disposable_122c, std::optional<int> commitment_months,
                                       const PlanFigures& figures, int unsecured_percent);

// The disposable income test as check and the report show it: the 122C-2
// comparison when it applies, else `today` (what apply_trustee_tests gave);
// either with the rule said after it.
TrusteeTestResult disposable_income_test(const MeansTestFacts& facts, const CommitmentPeriod& period,
                                         const PlanFigures& figures, int unsecured_percent,
                                         const TrusteeTestResult& today);

}  // namespace tallowmere
