// The printed synopsis: the whole printout compared with a text built here
// from the printing rules (titles, headings, sets of six months, the stop
// rule, page breaks). The Ctrl+P dialogue is tested with the editor, which
// prints (tests/editor/synopsis_printing_test.cpp).
#include "views/synopsis.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "calc/money.h"
#include "support/keys.h"
#include "support/scratch_folder.h"
#include "views/field_prompt.h"
#include "views/view_screen.h"

namespace tallowmere {
namespace {

using namespace testing::keys;

using testing::colour_runs;
using testing::creditor;
using testing::row_of;

// ---- the printed text, from the rules ----------------------------------

const std::string crlf = "\r\n";
const std::string form_feed = "\f\r\n";
const std::string three_blank_lines = " \r\n \r\n \r\n";
const std::string title =
    "       S Y N O P S I S   O F   P A Y M E N T S   T O   C R E D I T O R S\r\n" + three_blank_lines;

std::string heading(int first_month) {
  std::string line = "NAME                  IT";
  for (int m = first_month; m < first_month + 6; ++m) {
    std::string cell = "     " + std::to_string(m);
    cell.resize(9, ' ');
    line += cell;
  }
  return line + crlf + std::string(78, '=') + crlf;
}

std::string amounts(const std::array<double, plan_months + 1>& cents, int first_month) {
  std::string text;
  for (int k = first_month; k < first_month + 6; ++k) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%9.2f", cents[k] / 100);
    text += cell;
  }
  return text;
}

// The printed body lines of one set: creditors that are not type U, then
// the four totals; lines from..to (1-based) of them.
std::string set_body(const Plan& plan, int first_month, int from = 1, int to = 9999) {
  std::vector<std::string> lines;
  for (int r = 5; r <= plan.row_count() - 4; ++r) {
    const PlanRow& row = plan.row(r);
    if (row.field(rf::debt_type) == "U") continue;
    lines.push_back(row.field(rf::name).substr(0, 20) + " " + row.field(rf::interest_percent) +
                    amounts(row.payments, first_month) + " ");
  }
  lines.push_back("UNSECUREDS              " + amounts(plan.month_totals[mt::to_unsecureds], first_month) + " ");
  lines.push_back("TOTAL (NOT TRUSTEE)     " + amounts(plan.month_totals[mt::to_creditors], first_month) + " ");
  lines.push_back("TRUSTEE ALLOCATION      " + amounts(plan.month_totals[mt::trustee_allocation], first_month) + " ");
  lines.push_back("TOTAL OF ALL PAY.       " + amounts(plan.month_totals[mt::total_monthly_payment], first_month) +
                  " ");
  std::string text;
  for (int i = from; i <= to && i <= static_cast<int>(lines.size()); ++i)
    text += lines[static_cast<std::size_t>(i - 1)] + crlf;
  return text;
}

// Month totals kept by the editor's rule for the payments of all rows
// (type U included) plus an unsecured pool, months 1..duration.
void pay(Plan& plan, int row, double cents, int first_month, int last_month) {
  for (int k = first_month; k <= last_month; ++k) {
    plan.row(row).payments[k] = cents;
    plan.total(mt::to_creditors, k) += cents;
    plan.total(mt::trustee_allocation, k) += trustee_share(cents);
    plan.total(mt::total_monthly_payment, k) += cents + trustee_share(cents);
  }
}

// Two listed creditors and an unsecured one, paid over 36 months.
Plan plan_of_36_months() {
  Plan plan = testing::plan_with({creditor("HOME MORTGAGE COMPANY OF AMERICA", 'M', "  0"),
                                  creditor("CAR LENDER", 'S', " 12"), creditor("CARD BANK", 'U', " 18")});
  pay(plan, 5, 50000, 1, 36);
  pay(plan, 6, 20015, 1, 24);
  pay(plan, 7, 7505, 1, 36);
  for (int k = 1; k <= 36; ++k) plan.total(mt::to_unsecureds, k) = 7505;
  plan.total(mt::available, 1) = 90000;  // not printed
  return plan;
}

TEST(SynopsisSetLines, PrefixLabelsAndWidths) {
  const Plan plan = plan_of_36_months();
  const std::vector<std::string> lines = synopsis_set_lines(plan);
  ASSERT_EQ(lines.size(), 7u * 7u);  // seven sets of 2 creditors, 4 totals, NEW SET
  EXPECT_EQ(lines[0].substr(0, 28), " 1  HOME MORTGAGE COMPAN   0");
  EXPECT_EQ(lines[1].substr(0, 28), " 1  CAR LENDER            12");
  EXPECT_EQ(lines[14].substr(0, 28), " 13 HOME MORTGAGE COMPAN   0");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % 7 == 6) {
      EXPECT_EQ(lines[i], "NEW SET");
    } else {
      EXPECT_EQ(lines[i].size(), 83u) << lines[i];
      EXPECT_EQ(lines[i].find("CARD BANK"), std::string::npos);
    }
  }
  EXPECT_EQ(lines[2].substr(28), "    75.05    75.05    75.05    75.05    75.05    75.05 ");
}

TEST(SynopsisPrintout, ThirtySixMonthsPrintSevenSetsWithABreakBeforeTheSixth) {
  const Plan plan = plan_of_36_months();
  // Six lines a set: sets 1-5 fill the first page to 55 lines counted; the
  // sixth set would start with fewer than six left, so it starts a page.
  std::string expected = title + heading(1) + set_body(plan, 1);
  for (int first : {7, 13, 19, 25}) expected += three_blank_lines + heading(first) + set_body(plan, first);
  expected += form_feed + title + heading(31) + set_body(plan, 31);
  expected += three_blank_lines + heading(37) + set_body(plan, 37);  // the all-zero set
  expected += form_feed;
  EXPECT_EQ(synopsis_printout(plan), expected);
  EXPECT_NE(expected.find("     7   "), std::string::npos);
  EXPECT_NE(expected.find("     0.00     0.00     0.00     0.00     0.00     0.00 \r\n\f"), std::string::npos);
}

TEST(SynopsisPrintout, SixtyMonthsPrintMonthsOneToFiftyFourOnly) {
  Plan plan = testing::plan_with({creditor("ONLY CREDITOR", 'S', "  8")});
  pay(plan, 5, 10000, 1, 54);
  pay(plan, 5, 55555, 55, 60);
  // Five lines a set: the sixth set ends the first page at exactly 60, the
  // seventh starts the second.
  std::string expected = title + heading(1) + set_body(plan, 1);
  for (int first : {7, 13, 19, 25, 31}) expected += three_blank_lines + heading(first) + set_body(plan, first);
  expected += form_feed + title + heading(37) + set_body(plan, 37);
  for (int first : {43, 49}) expected += three_blank_lines + heading(first) + set_body(plan, first);
  expected += form_feed;
  const std::string printout = synopsis_printout(plan);
  EXPECT_EQ(printout, expected);
  EXPECT_EQ(printout.find("555.55"), std::string::npos);
  EXPECT_EQ(printout.find("     55  "), std::string::npos);
}

TEST(SynopsisPrintout, LongSetsBreakInsideASet) {
  Plan plan;
  plan.resize_rows(56 + 8);
  for (int i = 1; i <= 56; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "CREDITOR NUMBER %02d", i);
    plan.row(4 + i) = creditor(name, 'S', " 10");
    pay(plan, 4 + i, 100 * i, 1, 12);
  }
  // Sixty lines a set: a page holds 55 of the first set, then the rest.
  std::string expected = title + heading(1) + set_body(plan, 1, 1, 55);
  expected += form_feed + title + heading(1) + set_body(plan, 1, 56, 60);
  expected += three_blank_lines + heading(7) + set_body(plan, 7, 1, 45);
  expected += form_feed + title + heading(7) + set_body(plan, 7, 46, 60);
  expected += three_blank_lines + heading(13) + set_body(plan, 13, 1, 35);  // the all-zero set
  expected += form_feed + title + heading(13) + set_body(plan, 13, 36, 60);
  expected += form_feed;
  EXPECT_EQ(synopsis_printout(plan), expected);
}

TEST(SynopsisPrintout, NothingCalculatedPrintsOneSetOfZeros) {
  const Plan plan = testing::plan_with({creditor("ONLY CREDITOR")});
  EXPECT_EQ(synopsis_printout(plan), title + heading(1) + set_body(plan, 1) + form_feed);
}

TEST(SynopsisHeading, SetsShowTheirOwnMonths) {
  EXPECT_EQ(synopsis_heading(7), "NAME                  IT     7        8        9        10       11       12  \r\n" +
                                     std::string(78, '=') + crlf);
}

// ---- the dialogue --------------------------------------------------------

}  // namespace
}  // namespace tallowmere
