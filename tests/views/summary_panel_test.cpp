// The summary panel and the essential-data page, as whole screens.
#include "views/summary_panel.h"

#include <gtest/gtest.h>

#include "support/expect_screen.h"
#include "views/month_grid.h"
#include "views/view_screen.h"

namespace tallowmere {
namespace {

using testing::colour_runs;
using testing::creditor;
using testing::expect_screen;
using testing::screen_colours;

// Builds the plan that all three tests here start from. The values are already padded as the panel
// reads them, so their blanks matter: change one and the expected text in two whole-screen tests
// changes with it. It returns a fresh plan by value, so a test can overwrite a value or add month
// totals without touching another test.
Plan summary_plan() {
  // The first creditor takes the helper's default debt type, which the essential-data page shows
  // as S; the second passes M. The two rows are otherwise alike there (12000, 8000, 9500, 10 and
  // 36 come from the helper), so that one letter column proves each row shows its own type. New
  // defaults in the helper would change the expected rows of that page.
  Plan plan = testing::plan_with({creditor("FIRST BANK"), creditor("SECOND BANK", 'M')});
  plan.value(pv::plan_duration) = "36";
  // Three characters, right-aligned: the label ends in a percent sign at column 14 and the value
  // follows directly, which gives "% 10" on the screen.
  plan.value(pv::unsecured_percent) = " 10";
  plan.value(pv::filing_date) = "03/15/99";
  // An unset date is eight blanks, the same width as 03/15/99, and not an empty string.
  plan.value(pv::first_payment_date) = "        ";
  // Ten characters stored, but the panel shows seven: "     16136" becomes " 16,136" in columns 71
  // to 77 of row 1, with blanks up to column 80.
  plan.value(pv::total_paid_into_plan) = "     16136";
  // Unlike the total above, this value reaches the screen as it is stored: seven characters, one
  // decimal and no regrouping, in columns 71 to 77 of row 2.
  plan.value(pv::disposable_income) = "  612.5";
  return plan;
}

// Compares all 25 rows twice, once as text and once as colours, where a letter or dot stands for
// the colour of one column. The colour map is what proves the bars, since rows 3, 9 to 11 and 21
// to 24 hold only blanks in the text. Rows 12 to 20 and row 25 stay in the plain colour.
TEST(PlanSummary, DrawsLabelsValuesAndBars) {
  ScriptedConsole console;
  // Starts from a colour and a text that the panel does not use. If drawing relied on the
  // console's current colour, or left earlier text standing, the comparison below would show it.
  console.set_colour(4, 1);
  console.print("OLD TEXT");
  const Plan plan = summary_plan();
  draw_plan_summary(console, plan);
  // The blank first payment date stays 8 blanks after its label.
  expect_screen(console,
                {
                    "PLAN DURATION..36    FILING DATE...03/15/99   TOTAL PAID INTO PLAN...$ 16,136   ",
                    "% UNSECURED..% 10    FIRST PAYMENT.           DISPOSABLE FROM INCOME.$  612.5   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                },
                {screen_colours,
                 {
                     "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // Drawing has to end in 15 on 0, the plain colour that the map shows as dots. It neither stays
  // in a label or bar colour nor goes back to the 4 and 1 set at the start, so text printed next
  // comes out plain.
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

// Checks the total in row 1 for several stored forms, first through the whole panel and then
// through the function that draws the total alone. Both must fill the same ten columns, 71 to 80,
// with the same layout.
TEST(PlanSummary, TotalPaidIsFlooredWithThousands) {
  struct Case {
    std::string stored, shown;
  };
  // The cases cover the edges of the format. 16136.99 gives 16,136, where rounding would give
  // 16,137. An all-blank value counts as zero and shows a single 0. 999 takes no comma, and 999999
  // becomes 999,999, which fills all seven columns without a leading blank.
  const Case cases[] = {{"     16136", " 16,136"},
                        {"  16136.99", " 16,136"},
                        {"          ", "      0"},
                        {"       999", "    999"},
                        {"    999999", "999,999"}};
  for (const Case& c : cases) {
    // A new console for each case, so digits left by an earlier case cannot make a later one pass
    // or fail.
    ScriptedConsole console;
    Plan plan = summary_plan();
    plan.value(pv::total_paid_into_plan) = c.stored;
    draw_plan_summary(console, plan);
    // Seven columns of amount and three blanks make up the ten that are read. The stored value is
    // added to the failure message because the loop runs this same line for every case.
    EXPECT_EQ(console.text(1, 71, 10), c.shown + "   ") << c.stored;
    // After a calculation only the total is drawn again.
    plan.value(pv::total_paid_into_plan) = "      1000";
    // Draws over the amount that is already there, so the shorter number must bring its own
    // leading blanks. After 999,999, for example, the new text "  1,000" has to wipe the first two
    // digits.
    draw_total_paid(console, plan);
    EXPECT_EQ(console.text(1, 71, 10), "  1,000   ");
    // Takes the last colour run of row 1 by cutting after the final comma and blank. It must be
    // exactly 71-80 in 15 on 0: redrawing the total may not recolour the label, which ends at
    // column 70, nor leave part of the field in another colour.
    EXPECT_EQ(colour_runs(console, 1).substr(colour_runs(console, 1).rfind(", ") + 2), "71-80 15/0");
  }
}

// Draws three views on one console in the order summary, month page, essential data. The last one
// must remove the amounts the second one put beside the labels, keep the two summary rows and
// labels, and fill the window below, so the order of the calls is the point of the test.
TEST(EssentialPage, HeaderWindowAndMonthAmountsRemoved) {
  ScriptedConsole console;
  Plan plan = summary_plan();
  // Months count from 1, and the totals are in cents, so 100000 is 1,000.00. Without these totals
  // the month page might have no amount in row 4 for the next view to remove.
  for (int k = 1; k <= 6; ++k) plan.total(mt::available, k) = 100000;
  draw_plan_summary(console, plan);
  draw_month_page(console, plan, derive_calendar("01/01/99"), 0, 1);
  // Column 28 is the first one after the 27-character label in row 4. This is an ASSERT because
  // the rest would prove nothing if no amount had been drawn: the blanks expected below would be
  // there anyway.
  ASSERT_NE(console.text(4, 28, 8), std::string(8, ' '));

  // With 1 as the last argument, screen rows 12 to 15 are empty and the first creditor stands in
  // row 16, which is the highlighted row. The colour map also fixes where the window ends: empty
  // rows are coloured to column 79, rows with a creditor only to column 77.
  draw_essential_page(console, plan, 1);
  // The labels stay, the month amounts go.
  expect_screen(console,
                {
                    "PLAN DURATION..36    FILING DATE...03/15/99   TOTAL PAID INTO PLAN...$ 16,136   ",
                    "% UNSECURED..% 10    FIRST PAYMENT.           DISPOSABLE FROM INCOME.$  612.5   ",
                    "                                                                                ",
                    "AVAILABLE FOR PAYMENTS.....                                                     ",
                    "PAYMENT TO CREDITORS.......                                                     ",
                    "TRUSTEE ALLOCTATION........                                                     ",
                    "TOTAL MONTHLY PAYMENT......                                                     ",
                    "PAYMENT TO UNSECUREDS......                                                     ",
                    "VIEW / PAGE 01 OF 11                                      S D H T I C     D     ",
                    "ESENTIAL DATA                                             T I O Y N /  %  U     ",
                    "NAME                          CLAIM $  SECURED$ PLAN AMT$ S S W P T D  I  R     ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "FIRST BANK                      12000      8000      9500 N I F S T N  10 36    ",
                    "SECOND BANK                     12000      8000      9500 N I F M T N  10 36    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                },
                {screen_colours,
                 {
                     "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
                     "................................................................................",
                 }});
  // The window uses several colours, yet this view too must hand the console back in 15 on 0, as
  // the summary does.
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

}  // namespace
}  // namespace tallowmere
