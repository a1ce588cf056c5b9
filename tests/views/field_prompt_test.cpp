// The prompt area for each kind of place, rows 21-24 as whole rows.
#include "views/field_prompt.h"

#include <gtest/gtest.h>

#include "views/view_screen.h"

namespace tallowmere {
namespace {

using testing::colour_runs;
using testing::row_of;

const std::string blank_row(80, ' ');

TEST(FieldPrompt, RowsByPromptId) {
  struct Case {
    int prompt_id;
    std::string rows[4];  // 21..24
  };
  const std::string month_line = row_of({{12, "ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR"}});
  const Case cases[] = {
      {2,
       {blank_row, row_of({{10, "ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN."}}), blank_row,
        blank_row}},
      {5,
       {row_of({{22, "PRESS THE APPROPRIATE LETTER  (STATUS)"}}), blank_row,
        row_of({{23, "N = CREDITOR HAS NOT BEEN CALCULATED"}}),
        row_of({{23, "Y = ....CREDITOR HAS BEEN CALCULATED"}})}},
      {8,
       {row_of({{21, "PRESS THE APPROPRIATE LETTER (TYPE DEBT)"}}),
        row_of({{19, "A = .ATTORNEY                P = ..PRIORITY"}}),
        row_of({{19, "M = .MORTGAGE  E = .EXCLUDE  I = ...SPECIAL"}}),
        row_of({{19, "S = ..SECURED                U = .UNSECURED"}})}},
      {9,
       {row_of({{18, "PRESS THE APPROPRIATE LETTER (DEBTOR'S INTENT)"}}),
        row_of({{2, "N = ........OFFSET                                          J = ........REJECT"}}),
        row_of({{2, "T = ........RETAIN  R = ......REAFFIRM  S = .....SURRENDER  C = .....DISCHARGE"}}),
        row_of({{2, "D = ........REDEEM  A = .........AVOID  M = ........ASSUME  V = JUDICIAL AVOID"}})}},
      {12, {blank_row, row_of({{15, "ENTER  THE NUMBER OF MONTHS TO PAY OFF THIS CREDITOR"}}), blank_row, blank_row}},
      // Every month cell of every page shows the same line.
      {15, {blank_row, month_line, blank_row, blank_row}},
      {44, {blank_row, month_line, blank_row, blank_row}},
      {74, {blank_row, month_line, blank_row, blank_row}},
      {101,
       {blank_row, row_of({{5, "ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT DURING THIS MONTH"}}), blank_row,
        blank_row}},
      {103,
       {blank_row, row_of({{5, "ENTER  THE PERCENTAGE OF UNSECUREDS YOU WISH TO BE PAID THROUGH THE PLAN"}}),
        row_of({{8, "IF YOU WISH 0 PERCENT TO BE PAID TO UNSECUREDS ENTER '101' OR '0'."}}), blank_row}},
      {104,
       {row_of({{2, "ENTER THE DATE THAT YOU FILED OR THE DATE THAT YOU INTEND TO FILE THE PETITION"}}),
        row_of({{7, "TALLOWMERE WILL CALCULATE THE FIRST PAYMENT DUE DATE FOR YOU."}}),
        row_of({{18, "USE THE FOLLOWING FORMAT FOR ENTRY  'MM/DD/YY'"}}),
        row_of({{18, "YEARS 00-87 ARE 2000-2087, 88-99 ARE 1988-1999"}})}},
      // No texts: an empty block.
      {1, {blank_row, blank_row, blank_row, blank_row}},
      {13, {blank_row, blank_row, blank_row, blank_row}},
      {14, {blank_row, blank_row, blank_row, blank_row}},
      {0, {blank_row, blank_row, blank_row, blank_row}},
      {75, {blank_row, blank_row, blank_row, blank_row}},
      {105, {blank_row, blank_row, blank_row, blank_row}},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    show_field_prompt(console, 9);  // an earlier prompt is wiped first
    show_field_prompt(console, c.prompt_id);
    for (int r = 21; r <= 24; ++r) {
      EXPECT_EQ(console.row_text(r), c.rows[r - 21]) << "prompt " << c.prompt_id << " row " << r;
      EXPECT_EQ(colour_runs(console, r), "1-80 0/15") << "prompt " << c.prompt_id << " row " << r;
    }
    EXPECT_EQ(console.row_text(20), blank_row);
    EXPECT_EQ(colour_runs(console, 25), "1-80 7/0");
    EXPECT_EQ(console.fg(), 0);
    EXPECT_EQ(console.bg(), 15);
  }
}

}  // namespace
}  // namespace tallowmere
