// The means test: the commitment period exactly in cents at the median, a
// typed period winning, amounts with a third decimal refused, and the
// disposable income test of an above-median debtor met and not met by a
// cent, today's comparison kept below the median or without the 122C-2
// figure.
#include "calc/means_test.h"

#include <gtest/gtest.h>

namespace tallowmere {
namespace {

// A refused text fails the calling test with the reader's own message, and the -1 lets that test
// run on without reading an empty optional.
long long cents(std::string_view text) {
  const CentsReading reading = read_dollars_and_cents(text);
  EXPECT_TRUE(reading.cents) << text << ": " << reading.error;
  return reading.cents.value_or(-1);
}

// The 122C-2 figure and a typed commitment period are left unset, so a test that needs either must
// add it after this call.
MeansTestFacts facts_of(std::string_view monthly, std::string_view median) {
  MeansTestFacts facts;
  facts.current_monthly_income = cents(monthly);
  facts.household_size = 3;
  facts.state_median_income = cents(median);
  return facts;
}

TEST(MeansTest, DollarsAndCentsAreReadExactlyAndAThirdDecimalRefused) {
  struct Case {
    std::string_view text;
    std::optional<long long> cents;
  };
  // The accepted forms show that one decimal counts as tenths (".5" is 50 cents) and that cents
  // without whole dollars are allowed. Commas must stand before groups of three digits, so
  // "43,44.83" and "1,2345" are refused. "4344.830" is refused too, although its third decimal is
  // a zero: the digits are counted, not the value.
  for (const Case& c : {Case{"4344.83", 434483}, Case{"4,344.84", 434484}, Case{"52138", 5213800},
                        Case{"52,138.0", 5213800}, Case{"0.05", 5}, Case{".5", 50}, Case{"1,114.99", 111499},
                        Case{"1,234,567.00", 123456700}, Case{"4344.835", std::nullopt}, Case{"4344.830", std::nullopt},
                        Case{"4344.", std::nullopt}, Case{"", std::nullopt}, Case{"-5", std::nullopt},
                        Case{"43,44.83", std::nullopt}, Case{"4344,83", std::nullopt}, Case{",434", std::nullopt},
                        Case{"1,2345", std::nullopt}, Case{"12a", std::nullopt}, Case{"1e3", std::nullopt}}) {
    const CentsReading reading = read_dollars_and_cents(c.text);
    EXPECT_EQ(reading.cents, c.cents) << c.text;
    // A reading carries either cents or an error, not both and not neither, so a caller may test
    // either field.
    EXPECT_EQ(reading.error.empty(), c.cents.has_value()) << c.text;
  }
  EXPECT_EQ(read_dollars_and_cents("4344.835").error, "4344.835 has a third decimal: give dollars and cents");
  EXPECT_EQ(money_text(5213808), "52,138.08");
  EXPECT_EQ(money_text(5), "0.05");
}

TEST(MeansTest, TheCommitmentPeriodComparesTwelveMonthsWithTheMedianInCents) {
  struct Case {
    std::string_view monthly;
    std::string_view median;
    int months;
    std::string text;
  };
  // Twelve times 4,344.83 is 52,137.96, four cents under the median, and one cent more a month
  // gives 52,138.08, eight cents over it. The third case sets the median to exactly 52,137.96:
  // equality counts as not less, so the period is 60 months.
  for (const Case& c : {
           Case{"4,344.83", "52,138.00", 36, "annual income 52,137.96 is less than the median 52,138.00: 3 years"},
           Case{"4,344.84", "52,138.00", 60, "annual income 52,138.08 is not less than the median 52,138.00: 5 years"},
           Case{"4,344.83", "52,137.96", 60, "annual income 52,137.96 is not less than the median 52,137.96: 5 years"},
           Case{"0", "52,138.00", 36, "annual income 0.00 is less than the median 52,138.00: 3 years"},
       }) {
    const CommitmentPeriod period = commitment_period(facts_of(c.monthly, c.median));
    EXPECT_EQ(period.months, c.months) << c.monthly;
    EXPECT_EQ(period.means_test_months, c.months);
    EXPECT_EQ(period.source, CommitmentSource::means_test);
    EXPECT_EQ(period.text, c.text);
  }
}

TEST(MeansTest, ATypedCommitmentPeriodWins) {
  // Twelve months of 4,344.84 come to 52,138.08, so the means test alone would give 60 months. The
  // typed 36 replaces it in months, while means_test_months and the text keep the 60, so the
  // difference stays visible.
  MeansTestFacts facts = facts_of("4,344.84", "52,138.00");
  facts.commitment_months = 36;
  const CommitmentPeriod period = commitment_period(facts);
  EXPECT_EQ(period.months, 36);
  EXPECT_EQ(period.means_test_months, 60);
  EXPECT_EQ(period.source, CommitmentSource::typed);
  EXPECT_EQ(period.text,
            "commitment_months is set: 36 months (the means test: annual income 52,138.08 is not less than the "
            "median 52,138.00: 5 years)");

  // With no income or median there is no means test result to quote, and the text ends after the
  // typed months.
  MeansTestFacts typed_only;
  typed_only.commitment_months = 48;
  EXPECT_EQ(commitment_period(typed_only).months, 48);
  EXPECT_EQ(commitment_period(typed_only).text, "commitment_months is set: 48 months");

  const CommitmentPeriod none = commitment_period(MeansTestFacts{});
  EXPECT_FALSE(none.months);
  EXPECT_EQ(none.source, CommitmentSource::not_known);
  EXPECT_EQ(none.text, "no current_monthly_income and no state_median_income");
}

// A plan's figures with this unsecured pool (total paid a great deal more).
PlanFigures with_pool(std::string_view pool) { return PlanFigures{150000, 9000000, static_cast<double>(cents(pool))}; }

// What apply_trustee_tests gives for the plan-data comparison.
TrusteeTestResult today_result() {
  // The verdict and the text are fixed here so that a later test can tell whether
  // disposable_income_test passed them through or worked out its own.
  return TrusteeTestResult{disposable_test_name, TestVerdict::met, "met: total paid into the plan ...", std::nullopt};
}

TEST(MeansTest, AboveTheMedianThePoolMeetsDisposableIncomeTimesThePeriod) {
  // Annual income is 12 x 5,000.00 = 60,000.00, above the median, and the 122C-2 figure is
  // present: both are needed for the test to apply. The pool then has to reach 1,114.99 x 60 =
  // 66,899.40.
  MeansTestFacts facts = facts_of("5,000.00", "52,138.00");
  facts.disposable_income_122c = cents("1,114.99");
  ASSERT_TRUE(disposable_122c_applies(facts));
  const CommitmentPeriod period = commitment_period(facts);
  ASSERT_EQ(period.months, 60);
  const std::string rule =
      "; rule: the unsecured pool against Form 122C-2 line 45 x the commitment period (annual income 60,000.00 "
      "is more than the median 52,138.00)";

  const TrusteeTestResult met = disposable_income_test(facts, period, with_pool("66,899.40"), 40, today_result());
  EXPECT_EQ(met.verdict, TestVerdict::met);
  EXPECT_EQ(met.text,
            "met: unsecured pool 66899.40, disposable income (Form 122C-2 line 45) 1114.99 x 60 months = "
            "66899.40, difference 0.00" +
                rule);
  // 66,899.39 is one cent below the product. Together with the exact match above, this pins the
  // comparison to whole cents with no tolerance.
  const TrusteeTestResult short_by_a_cent =
      disposable_income_test(facts, period, with_pool("66,899.39"), 40, today_result());
  EXPECT_EQ(short_by_a_cent.verdict, TestVerdict::not_met);
  // rfind with position 0 can match only at the start, so this checks the beginning of the text
  // and leaves the rest free.
  EXPECT_EQ(short_by_a_cent.text.rfind("not met by 0.01: unsecured pool 66899.39,", 0), 0U) << short_by_a_cent.text;
  // Paying the unsecured claims in full meets it whatever the pool.
  const TrusteeTestResult in_full = disposable_income_test(facts, period, with_pool("100.00"), 100, today_result());
  // The pool of 100.00 is far below 66,899.40, so the verdict here comes from the 100 passed as
  // the percent.
  EXPECT_EQ(in_full.verdict, TestVerdict::met);
  EXPECT_EQ(in_full.text.rfind("met: the plan pays the unsecured claims in full; ", 0), 0U);
  EXPECT_EQ(in_full.name, disposable_test_name);
}

TEST(MeansTest, BelowTheMedianOrWithoutTheFormFigureTodaysComparisonStays) {
  struct Case {
    MeansTestFacts facts;
    std::string rule;
  };
  MeansTestFacts below = facts_of("4,344.83", "52,138.00");
  below.disposable_income_122c = cents("1,114.99");
  // At the median exactly, the two rules part: the commitment period is 60 months because income
  // is not less than the median, but the 122C-2 comparison stays off because income is not more
  // than it either.
  MeansTestFacts at_median = facts_of("4,344.83", "52,137.96");
  at_median.disposable_income_122c = cents("1,114.99");
  const MeansTestFacts no_form = facts_of("5,000.00", "52,138.00");
  MeansTestFacts no_median;
  no_median.current_monthly_income = cents("5,000");
  no_median.disposable_income_122c = cents("1,114.99");
  const std::string today = "rule: the total paid into the plan against the Chapter 13 income file's disposable income";
  for (const Case& c : {
           Case{below, today + " (annual income 52,137.96 is not more than the median 52,138.00)"},
           Case{at_median, today + " (annual income 52,137.96 is not more than the median 52,137.96)"},
           Case{no_form, today + " (no disposable_income_122c)"},
           Case{no_median, today + " (no state_median_income)"},
       }) {
    EXPECT_FALSE(disposable_122c_applies(c.facts)) << c.rule;
    // A pool of 1.00 would fall far short of 1,114.99 times any of these periods, so a verdict of
    // met shows that today's result was kept.
    const TrusteeTestResult result =
        disposable_income_test(c.facts, commitment_period(c.facts), with_pool("1.00"), 40, today_result());
    EXPECT_EQ(result.verdict, TestVerdict::met);
    // Today's text comes through whole, and the reason for keeping it is appended after a
    // semicolon.
    EXPECT_EQ(result.text, "met: total paid into the plan ...; " + c.rule);
  }
}

TEST(MeansTest, WithoutACommitmentPeriodThe122cTestIsNotKnown) {
  // The pool is the amount that meets the test at 60 months, yet without a period there is nothing
  // to multiply by, so the verdict is neither met nor not met.
  const TrusteeTestResult result = disposable_122c_test(111499, std::nullopt, with_pool("66,899.40"), 40);
  EXPECT_EQ(result.verdict, TestVerdict::not_known);
}

}  // namespace
}  // namespace tallowmere
