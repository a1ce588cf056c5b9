// The plan side reads MARDELI's income and expenses totals from the .INC
// without linking MARDELI: a record MARDELI writes must give back its income
// and expenses totals, whatever else its fields hold.
#include <gtest/gtest.h>

#include "casefiles/case_budget.h"
#include "income/income_record.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

TEST(IncomeTotals, AreWhereMardeliKeepsThem) {
  EXPECT_EQ(expenses_total_offset + income_total_width, income_expense_record_length - income_total_width);
  std::size_t offset = 0;
  for (int field = 1; field < total_field::expenses; ++field) offset += field_place(field).width;
  EXPECT_EQ(offset, expenses_total_offset);
  EXPECT_EQ(field_place(total_field::expenses).width, static_cast<int>(income_total_width));
  EXPECT_EQ(field_place(total_field::income).width, static_cast<int>(income_total_width));

  IncomeExpenseRecord record = cut_income_record("");
  for (int field = 1; field <= income_field_count; ++field) record[field] = std::string(record[field].size(), '9');
  record[total_field::expenses] = format_amount_text(2388);
  record[total_field::income] = format_amount_text(3000);
  testing::ScratchFolder scratch;
  const testing::CurrentFolderGuard in_folder(scratch.path());
  const testing::EnvironmentGuard drive_c("TALLOWMERE_DRIVE_C", std::nullopt);
  scratch.put("SMITH.INC", join_income_record(record));
  const std::optional<IncomeTotals> totals = read_income_totals("C:\\SMITH");
  ASSERT_TRUE(totals);
  EXPECT_EQ(totals->income, 300000);
  EXPECT_EQ(totals->expenses, 238800);
  EXPECT_EQ(totals->income_less_expenses(), 61200);
  EXPECT_FALSE(read_income_totals("C:\\JONES"));
}

}  // namespace
}  // namespace tallowmere
