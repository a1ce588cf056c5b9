// The summary panel and the essential-data page, row by row.
#include "views/summary_panel.h"

#include <gtest/gtest.h>

#include "views/month_grid.h"
#include "views/view_screen.h"

namespace tallowmere {
namespace {

using testing::colour_runs;
using testing::creditor;
using testing::row_of;

Plan summary_plan() {
  Plan plan = testing::plan_with({creditor("FIRST BANK"), creditor("SECOND BANK", 'M')});
  plan.value(pv::plan_duration) = "36";
  plan.value(pv::unsecured_percent) = " 10";
  plan.value(pv::filing_date) = "03/15/99";
  plan.value(pv::first_payment_date) = "        ";
  plan.value(pv::total_paid_into_plan) = "     16136";
  plan.value(pv::disposable_income) = "  612.5";
  return plan;
}

TEST(PlanSummary, DrawsLabelsValuesAndBars) {
  ScriptedConsole console;
  console.set_colour(4, 1);
  console.print("OLD TEXT");
  const Plan plan = summary_plan();
  draw_plan_summary(console, plan);

  EXPECT_EQ(console.row_text(1), row_of({{1, "PLAN DURATION.."},
                                         {16, "36"},
                                         {22, "FILING DATE..."},
                                         {36, "03/15/99"},
                                         {47, "TOTAL PAID INTO PLAN...$"},
                                         {71, " 16,136"}}));
  EXPECT_EQ(colour_runs(console, 1), "1-15 11/0, 16-21 15/0, 22-35 11/0, 36-46 15/0, 47-70 11/0, 71-80 15/0");
  // The blank first payment date stays 8 blanks after its label.
  EXPECT_EQ(console.row_text(2), row_of({{1, "% UNSECURED..%"},
                                         {15, " 10"},
                                         {22, "FIRST PAYMENT."},
                                         {47, "DISPOSABLE FROM INCOME.$"},
                                         {71, "  612.5"}}));
  EXPECT_EQ(colour_runs(console, 2), "1-14 11/0, 15-21 15/0, 22-35 11/0, 36-46 15/0, 47-70 11/0, 71-80 15/0");
  const char* labels[] = {"AVAILABLE FOR PAYMENTS.....", "PAYMENT TO CREDITORS.......", "TRUSTEE ALLOCTATION........",
                          "TOTAL MONTHLY PAYMENT......", "PAYMENT TO UNSECUREDS......"};
  for (int r = 4; r <= 8; ++r) {
    EXPECT_EQ(console.row_text(r), row_of({{1, labels[r - 4]}})) << "row " << r;
    EXPECT_EQ(colour_runs(console, r), "1-27 11/0, 28-80 15/0") << "row " << r;
  }
  for (int r : {3, 9, 10, 11, 21, 22, 23, 24}) {
    EXPECT_EQ(console.row_text(r), std::string(80, ' ')) << "row " << r;
    EXPECT_EQ(colour_runs(console, r), "1-80 0/15") << "row " << r;
  }
  for (int r : {12, 16, 20, 25}) EXPECT_EQ(colour_runs(console, r), "1-80 15/0") << "row " << r;
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

TEST(PlanSummary, TotalPaidIsFlooredWithThousands) {
  struct Case {
    std::string stored, shown;
  };
  const Case cases[] = {{"     16136", " 16,136"},
                        {"  16136.99", " 16,136"},
                        {"          ", "      0"},
                        {"       999", "    999"},
                        {"    999999", "999,999"}};
  for (const Case& c : cases) {
    ScriptedConsole console;
    Plan plan = summary_plan();
    plan.value(pv::total_paid_into_plan) = c.stored;
    draw_plan_summary(console, plan);
    EXPECT_EQ(console.text(1, 71, 10), c.shown + "   ") << c.stored;
    // After a calculation only the total is drawn again.
    plan.value(pv::total_paid_into_plan) = "      1000";
    draw_total_paid(console, plan);
    EXPECT_EQ(console.text(1, 71, 10), "  1,000   ");
    EXPECT_EQ(colour_runs(console, 1).substr(colour_runs(console, 1).rfind(", ") + 2), "71-80 15/0");
  }
}

TEST(EssentialPage, HeaderWindowAndMonthAmountsRemoved) {
  ScriptedConsole console;
  Plan plan = summary_plan();
  for (int k = 1; k <= 6; ++k) plan.total(mt::available, k) = 100000;
  draw_plan_summary(console, plan);
  draw_month_page(console, plan, derive_calendar("01/01/99"), 0, 1);
  ASSERT_NE(console.text(4, 28, 8), std::string(8, ' '));

  draw_essential_page(console, plan, 1);
  EXPECT_EQ(console.row_text(9), row_of({{1, "VIEW / PAGE 01 OF 11"}, {58, " S D H T I C     D "}}));
  EXPECT_EQ(console.row_text(10), row_of({{1, "ESENTIAL DATA"}, {58, " T I O Y N /  %  U "}}));
  EXPECT_EQ(console.row_text(11),
            row_of({{1, "NAME"}, {31, "CLAIM $  SECURED$ PLAN AMT$"}, {58, " S S W P T D  I  R "}}));
  for (int r = 9; r <= 11; ++r) EXPECT_EQ(colour_runs(console, r), "1-80 0/15") << "row " << r;
  // The labels stay, the month amounts go.
  EXPECT_EQ(console.row_text(4), row_of({{1, "AVAILABLE FOR PAYMENTS....."}}));
  EXPECT_EQ(colour_runs(console, 4), "1-27 11/0, 28-80 15/0");
  EXPECT_EQ(console.row_text(16), essential_row_text(plan.row(5)) + "   ");
  EXPECT_EQ(colour_runs(console, 16), "1-77 0/15, 78-80 15/0");
  EXPECT_EQ(console.row_text(17), essential_row_text(plan.row(6)) + "   ");
  EXPECT_EQ(colour_runs(console, 17), "1-77 7/0, 78-80 15/0");
  EXPECT_EQ(colour_runs(console, 12), "1-79 7/0, 80-80 15/0");
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
}

}  // namespace
}  // namespace tallowmere
