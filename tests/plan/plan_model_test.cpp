/*
 * Checks the month labels derived from a plan's first payment date and the blank contents of a new
 * plan and a new row. Text fields hold blanks to their full width from the start, so their widths
 * can be added up and compared with the record's size.
 */
#include <gtest/gtest.h>

#include "plan/plan.h"

namespace tallowmere {
namespace {

TEST(PlanCalendar, FollowsTheFirstPaymentMonthWithoutWrappingTheYear) {
  const PlanCalendar calendar = derive_calendar("11/15/98");
  struct Expected {
    int month;
    const char* label;
    int year;
  };
  // Years count on past 99: month 60 is 59 months after November 98, four years and eleven months,
  // which gives October 103.
  for (const Expected& e : {Expected{1, "NOV", 98}, Expected{2, "DEC", 98}, Expected{3, "JAN", 99},
                            Expected{14, "DEC", 99}, Expected{15, "JAN", 100}, Expected{60, "OCT", 103}}) {
    EXPECT_EQ(calendar.month_label[e.month], e.label) << "month " << e.month;
    EXPECT_EQ(calendar.month_year[e.month], e.year) << "month " << e.month;
  }
}

TEST(PlanCalendar, AMonthOutsideTheYearGivesBlankLabels) {
  // Months 13 and 00 lie just outside the year; the other dates hold no month at all.
  for (const char* date : {"        ", "13/01/95", "00/01/95", "", "xx"}) {
    const PlanCalendar calendar = derive_calendar(date);
    for (int k = 1; k <= plan_months; ++k) EXPECT_EQ(calendar.month_label[k], "") << date << " month " << k;
  }
}

TEST(PlanModel, NewPlanAndSpacerRowsHoldTheirWidths) {
  const Plan plan;
  EXPECT_EQ(plan.row_count(), 2);
  int header_width = 0;
  for (int v = 1; v <= plan_value_count; ++v) {
    EXPECT_EQ(plan.value(v), std::string(static_cast<std::size_t>(plan_value_width(v)), ' '));
    header_width += plan_value_width(v);
  }
  // The 300 month totals take 7 bytes each, so 2319 - 2100 leaves 219 for the values.
  EXPECT_EQ(header_width, 2319 - 300 * 7);  // the header record less its month totals
  const PlanRow row;
  for (int f = 1; f <= row_text_fields; ++f)
    EXPECT_EQ(row.field(f).size(), static_cast<std::size_t>(row_field_width(f)));
  for (int k = 1; k <= plan_months; ++k) EXPECT_EQ(row.payments[k], 0);
}

}  // namespace
}  // namespace tallowmere
