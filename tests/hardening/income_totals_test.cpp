// The plan side reads MARDELI's income and expenses totals from the .INC
// without linking MARDELI: a record MARDELI writes must give back its income
// less expenses, whatever else its fields hold.
#include <gtest/gtest.h>

#include "casefiles/case_budget.h"
#include "income/income_record.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

TEST(IncomeTotals, IncomeLessExpensesOfMardelisRecord) {
  IncomeExpenseRecord record = cut_income_record("");
  for (int field = 1; field <= income_field_count; ++field) record[field] = std::string(record[field].size(), '9');
  record[total_field::expenses] = format_amount_text(2388);
  record[total_field::income] = format_amount_text(3000);
  testing::ScratchFolder scratch;
  const DriveMap drives(scratch.path());
  scratch.put("SMITH.INC", join_income_record(record));
  EXPECT_EQ(read_income_less_expenses(case_at("C:\\SMITH", drives)).cents, 61200);
  EXPECT_EQ(read_income_less_expenses(case_at("C:\\JONES", drives)).cents, std::nullopt);
}

}  // namespace
}  // namespace tallowmere
