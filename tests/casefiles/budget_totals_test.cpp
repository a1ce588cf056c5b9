// The two totals of the case's income and expenses record, read from the
// places where MARDELI keeps them (characters 1718-1727 total expenses,
// 1728-1737 total income).
#include "casefiles/budget_totals.h"

#include <gtest/gtest.h>

#include <string>

#include "cases/income_record_layout.h"

namespace tallowmere {
namespace {

TEST(BudgetTotals, ReadWhereMardeliKeepsTheTotals) {
  std::string record(static_cast<std::size_t>(income_record_length), '9');
  record.replace(1717, 10, "      3237");
  record.replace(1727, 10, "      3850");
  const BudgetTotals totals = budget_totals_of(record);
  EXPECT_EQ(totals.income, 3850);
  EXPECT_EQ(totals.expenses, 3237);
  EXPECT_EQ(budget_totals_of("").income, 0);  // a record not yet written reads as blanks
  EXPECT_EQ(budget_totals_of("").expenses, 0);
}

TEST(BudgetTotals, TheTotalsAreTheLastTwoFieldsOfTheRecord) {
  EXPECT_EQ(income_record_length, 1737);
  EXPECT_EQ(income_field_offset(total_field::expenses), 1717u);
  EXPECT_EQ(income_field_offset(total_field::income), 1727u);
  EXPECT_EQ(field_place(total_field::income).width, amount_text_width);
}

}  // namespace
}  // namespace tallowmere
