// The month pages, the window rows in both forms and the key line, drawn on
// the scripted console and compared row by row: text and colour runs.
#include "views/month_grid.h"

#include <gtest/gtest.h>

#include "views/screen_places.h"
#include "views/summary_panel.h"
#include "views/view_screen.h"

namespace tallowmere {
namespace {

using testing::colour_runs;
using testing::creditor;
using testing::row_of;

// One month cell is eight characters wide, with the amount set to the right. Six of them fill
// columns 28 to 75.
const std::string zero_cell = "    0.00";

std::string zeros(int cells) {
  std::string text;
  for (int i = 0; i < cells; ++i) text += zero_cell;
  return text;
}

// Plan rows 1 to 4 are spacers, so the two creditors are rows 5 and 6. With top row t, plan row r
// stands in screen row r - t + 12, and screen row 16 is the current one: at t = 1 that is plan row
// 5, the bank.
class MonthGridTest : public ::testing::Test {
 protected:
  MonthGridTest() {
    plan = testing::plan_with({creditor("FIRST NATIONAL BANK OF SOMEWHERE LONG"), creditor("ACME")});
    PlanRow& first = plan.row(5);
    // Amounts are kept in cents: 12345 is printed as 123.45 and, two lines down, 5 as 0.05. The
    // start mark in month 2 comes out as 9999.99.
    for (int k = 1; k <= 6; ++k) first.payments[k] = 12345;
    first.payments[2] = start_mark;
    first.payments[3] = 5;
    plan.row(6).payments[1] = 100000;
    // Month 7 is the first cell of the second page and must not show on the first.
    plan.row(6).payments[7] = 700;
    plan.total(mt::available, 1) = 50000;
    plan.total(mt::to_creditors, 1) = 1234567;  // 12345.67 dollars: wider than the picture
    plan.value(pv::first_payment_date) = "12/15/98";
    calendar = derive_calendar(plan.value(pv::first_payment_date));
    draw_plan_summary(console, plan);
    // The month page is drawn over this page and does not write the creditor names itself, so
    // without this call rows 16 and 17 would lack them.
    draw_essential_page(console, plan, 1);
  }

  // Runs are written as columns and colours: 1-27 11/0 means columns 1 to 27 in colour 11 on 0.
  // The row number goes into both messages because loops call this.
  void expect_row(int row, const std::string& text, const std::string& runs) {
    EXPECT_EQ(console.row_text(row), text) << "row " << row;
    EXPECT_EQ(colour_runs(console, row), runs) << "row " << row;
  }

  Plan plan;
  PlanCalendar calendar;
  ScriptedConsole console;
};

TEST_F(MonthGridTest, FirstMonthPageDrawsHeaderTotalsAndWindow) {
  // Page 0 is the first month page but is headed PAGE 02, since the essential-data page is counted
  // as the first of the 11.
  draw_month_page(console, plan, calendar, 0, 1);

  expect_row(9, row_of({{1, "VIEW / PAGE 02 OF 11"}}), "1-80 0/15");
  expect_row(10, row_of({{1, "MONTHS 01 THROUGH 06"}, {29, "   01      02      03      04      05      06"}}),
             "1-80 0/15");
  expect_row(11, row_of({{29, "DEC--98 JAN--99 FEB--99 MAR--99 APR--99 MAY--99 "}}), "1-80 0/15");
  expect_row(4, row_of({{1, "AVAILABLE FOR PAYMENTS....."}, {28, "  500.00" + zeros(5)}}), "1-27 11/0, 28-80 15/0");
  // The overflow form (the picture's blank, "%", the full number) pushes the
  // rest of the row two columns to the right.
  expect_row(5, row_of({{1, "PAYMENT TO CREDITORS......."}, {28, " %12345.67" + zeros(5)}}), "1-27 11/0, 28-80 15/0");
  expect_row(8, row_of({{1, "PAYMENT TO UNSECUREDS......"}, {28, zeros(6)}}), "1-27 11/0, 28-80 15/0");
  // Spacer rows above the first creditor: blank from column 28 to 79 in grey.
  for (int r = 12; r <= 15; ++r) expect_row(r, std::string(80, ' '), "1-79 7/0, 80-80 15/0");
  // The names stay from the essential-data page; the amounts start at 28.
  expect_row(16, row_of({{1, "FIRST NATIONAL BANK OF SOME"}, {28, "  123.45 9999.99    0.05  123.45  123.45  123.45"}}),
             "1-75 0/15, 76-80 15/0");
  expect_row(17, row_of({{1, "ACME"}, {28, " 1000.00" + zeros(5)}}), "1-75 7/0, 76-80 15/0");
  for (int r = 18; r <= 20; ++r) expect_row(r, std::string(80, ' '), "1-79 7/0, 80-80 15/0");
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

TEST_F(MonthGridTest, PageHeadersAndMonthLabels) {
  struct Case {
    int page;
    std::string row_9, row_10, row_11;
  };
  // Page p covers months 6p + 1 to 6p + 6 and is headed p + 2: page 9 gives 55 to 60 and PAGE 11.
  // Its first label is June 2003, 54 months after December 1998.
  const Case cases[] = {
      {1, "VIEW / PAGE 03 OF 11", "MONTHS 07 THROUGH 12   07      08      09      10      11      12",
       "JUN--99 JUL--99 AUG--99 SEP--99 OCT--99 NOV--99 "},
      // Month 14 is of year 100, shown by its last two digits.
      {2, "VIEW / PAGE 04 OF 11", "MONTHS 13 THROUGH 18   13      14      15      16      17      18",
       "DEC--99 JAN--00 FEB--00 MAR--00 APR--00 MAY--00 "},
      {9, "VIEW / PAGE 11 OF 11", "MONTHS 55 THROUGH 60   55      56      57      58      59      60",
       "JUN--03 JUL--03 AUG--03 SEP--03 OCT--03 NOV--03 "},
      // A page past the last: no heading, no labels, no months read past 60.
      {10, "VIEW / PAGE 12 OF 11", "MONTHS 61 THROUGH 66", ""},
  };
  for (const Case& c : cases) {
    draw_month_page(console, plan, calendar, c.page, 1);
    expect_row(9, row_of({{1, c.row_9}}), "1-80 0/15");
    // row_10 holds two texts in one: the first 20 characters go to column 1, the rest to column
    // 29. For page 10 the string is exactly 20 long, and substr(20) then gives an empty string
    // rather than throwing.
    expect_row(10, row_of({{1, c.row_10.substr(0, 20)}, {29, c.row_10.substr(20)}}), "1-80 0/15");
    expect_row(11, row_of({{29, c.row_11}}), "1-80 0/15");
  }
  EXPECT_EQ(month_heading_text(0), "   01      02      03      04      05      06");
  EXPECT_EQ(month_heading_text(9), "   55      56      57      58      59      60");
  EXPECT_EQ(month_heading_text(10), "");
}

TEST_F(MonthGridTest, SecondMonthPageShowsItsOwnMonths) {
  draw_month_page(console, plan, calendar, 1, 1);
  expect_row(17, row_of({{1, "ACME"}, {28, "    7.00" + zeros(5)}}), "1-75 7/0, 76-80 15/0");
  // The overflowing total of month 1 is gone with its page.
  expect_row(5, row_of({{1, "PAYMENT TO CREDITORS......."}, {28, zeros(6)}}), "1-27 11/0, 28-80 15/0");
}

TEST_F(MonthGridTest, CurrentRowShowsAmountsEvenForASpacerRow) {
  // Window rows 5..13: the current row 16 is the spacer row 9, rows past
  // the table show as spacers.
  draw_essential_page(console, plan, 5);
  draw_month_page(console, plan, calendar, 0, 5);
  expect_row(16, std::string(27, ' ') + zeros(6) + std::string(5, ' '), "1-75 0/15, 76-80 15/0");
  expect_row(17, std::string(80, ' '), "1-79 7/0, 80-80 15/0");

  // Without a new page, draw_month_rows alone redraws the window, names included, and gives spacer
  // rows the grey over all 80 columns, where the page stops at 79.
  draw_month_rows(console, plan, 0, 5);
  expect_row(12, row_of({{1, "FIRST NATIONAL BANK OF SOME"}, {28, "  123.45 9999.99    0.05  123.45  123.45  123.45"}}),
             "1-75 7/0, 76-80 15/0");
  expect_row(15, std::string(80, ' '), "1-80 7/0");
  expect_row(16, std::string(27, ' ') + zeros(6) + std::string(5, ' '), "1-75 0/15, 76-80 15/0");
  for (int r = 17; r <= 20; ++r) expect_row(r, std::string(80, ' '), "1-80 7/0");
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

TEST_F(MonthGridTest, ScrollingOnAMonthPageRedrawsNamesWithAmounts) {
  draw_month_page(console, plan, calendar, 0, 1);
  // The top row goes from 1 to 2, so the bank moves up to row 15 and loses the reverse, and ACME
  // becomes the current row 16.
  draw_month_rows(console, plan, 0, 2);
  // Columns 76-79 keep the grey blanks the page gave the spacer row before.
  expect_row(15, row_of({{1, "FIRST NATIONAL BANK OF SOME"}, {28, "  123.45 9999.99    0.05  123.45  123.45  123.45"}}),
             "1-79 7/0, 80-80 15/0");
  expect_row(16, row_of({{1, "ACME"}, {28, " 1000.00" + zeros(5)}}), "1-75 0/15, 76-80 15/0");
  expect_row(17, std::string(80, ' '), "1-80 7/0");
}

TEST_F(MonthGridTest, AmountsPushedPastColumn80AreCutAtTheRowEnd) {
  // Each cell becomes 11 characters, 66 in all, but only 53 fit from column 28 to 80. Four whole
  // cells and nine characters of the fifth remain. Row 9 is checked too, where text running over
  // the edge would land.
  for (int k = 1; k <= 6; ++k) plan.total(mt::to_unsecureds, k) = 12345678;  // "%123456.78" each
  draw_month_page(console, plan, calendar, 0, 1);
  std::string cells;
  for (int k = 1; k <= 6; ++k) cells += " %123456.78";
  expect_row(8, row_of({{1, "PAYMENT TO UNSECUREDS......"}, {28, cells.substr(0, 53)}}), "1-27 11/0, 28-80 15/0");
  expect_row(9, row_of({{1, "VIEW / PAGE 02 OF 11"}}), "1-80 0/15");
}

TEST(EssentialRowText, PutsEachFieldAtItsColumn) {
  PlanRow row = creditor("A VERY LONG CREDITOR NAME THAT IS CUT", 'M', "  9");
  row.field(rf::claim) = "  UNKNOWN";
  row.field(rf::contingency) = "B";
  const std::string text = essential_row_text(row);
  // This one stops the test on failure, because the substr and index calls below need the 77
  // characters to be there.
  ASSERT_EQ(text.size(), 77u);
  EXPECT_EQ(text.substr(0, 28), "A VERY LONG CREDITOR NAME T ");
  for (int f = rf::claim; f <= rf::months; ++f) {
    // Columns count from 1, string positions from 0.
    const auto column = static_cast<std::size_t>(field_column(f) - 1);
    const auto width = static_cast<std::size_t>(field_width(f));
    EXPECT_EQ(text.substr(column, width), row.field(f)) << "field " << f;
    EXPECT_EQ(text[column + width], ' ') << "field " << f;
  }
  EXPECT_EQ(text, "A VERY LONG CREDITOR NAME T   UNKNOWN      8000      9500 N I F M T B   9 36 ");
}

TEST_F(MonthGridTest, EssentialRowsScrollAsWholeRowTexts) {
  draw_essential_rows(console, plan, 2);
  const std::string first = essential_row_text(plan.row(5));
  const std::string second = essential_row_text(plan.row(6));
  // The row text is 77 wide, so columns 78 to 80 keep the colour they had.
  expect_row(15, first + "   ", "1-77 7/0, 78-80 15/0");
  expect_row(16, second + "   ", "1-77 0/15, 78-80 15/0");
  expect_row(17, std::string(80, ' '), "1-77 7/0, 78-80 15/0");
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

TEST(KeyLine, BothForms) {
  struct Case {
    int section;
    std::string text, runs;
  };
  const Case cases[] = {
      {1, row_of({{1, "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT"}}),
       "1-80 0/15"},
      {2, row_of({{32, " ESC=QUIT "}}), "1-31 15/0, 32-41 0/15, 42-80 15/0"},
      {3, row_of({{32, " ESC=QUIT "}}), "1-31 15/0, 32-41 0/15, 42-80 15/0"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    draw_key_line(console, 1);  // whatever was there before is replaced
    draw_key_line(console, c.section);
    EXPECT_EQ(console.row_text(25), c.text) << "section " << c.section;
    EXPECT_EQ(colour_runs(console, 25), c.runs) << "section " << c.section;
    // Writing column 80 of row 25 on a DOS screen can scroll everything up by a row. A key line
    // found in row 24 would show that this happened.
    EXPECT_EQ(console.row_text(24), std::string(80, ' '));
    EXPECT_EQ(console.fg(), 0);
    EXPECT_EQ(console.bg(), 15);
  }
}

}  // namespace
}  // namespace tallowmere
