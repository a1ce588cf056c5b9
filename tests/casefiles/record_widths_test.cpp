// The three width tables against the character offsets the stored files
// have: a width in the wrong place moves every later field of a record.
#include "casefiles/record_widths.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "casefiles/plan_files.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

struct FieldPlace {
  int field;
  int offset;  // 1-based character where the field starts
  int width;
};

void expect_places(std::span<const int> widths, std::span<const FieldPlace> places) {
  for (const auto& place : places) {
    EXPECT_EQ(field_offset(widths, place.field) + 1, place.offset) << "field " << place.field;
    EXPECT_EQ(widths[static_cast<std::size_t>(place.field - 1)], place.width) << "field " << place.field;
  }
}

TEST(RecordWidths, FieldsStartWhereTheFilesHaveThem) {
  const FieldPlace creditor[] = {
      {1, 1, 4},     {2, 5, 35},    {6, 145, 35},  {7, 180, 1},   {17, 190, 1},  {27, 200, 1},
      {33, 206, 1},  {34, 207, 10}, {35, 217, 8},  {36, 225, 10}, {37, 235, 1},  {38, 236, 1},
      {39, 237, 50}, {40, 287, 50}, {41, 337, 60}, {42, 397, 10}, {43, 407, 60}, {44, 467, 10},
      {45, 477, 60}, {46, 537, 10}, {47, 547, 60}, {48, 607, 10}, {49, 617, 10},
  };
  const FieldPlace header[] = {
      {1, 1, 2},  {2, 3, 3},  {3, 6, 8},     {4, 14, 8},   {5, 22, 10},  {6, 32, 7},   {7, 39, 7},
      {8, 46, 9}, {9, 55, 9}, {10, 64, 100}, {11, 164, 4}, {24, 216, 4}, {25, 220, 7}, {324, 2313, 7},
  };
  const FieldPlace row[] = {
      {1, 1, 35},  {2, 36, 9},  {3, 45, 9},    {4, 54, 9},     {5, 63, 1},   {10, 68, 1},
      {11, 69, 3}, {12, 72, 2}, {13, 74, 240}, {14, 314, 100}, {15, 414, 7}, {74, 827, 7},
  };
  expect_places(case_creditor_widths(), creditor);
  expect_places(plan_header_widths(), header);
  expect_places(plan_row_widths(), row);
  // One list, cut in this order: creditor, header, row.
  EXPECT_EQ(case_creditor_widths().data(), record_width_list().data());
  EXPECT_EQ(plan_header_widths().data(), record_width_list().data() + 49);
  EXPECT_EQ(plan_row_widths().data(), record_width_list().data() + 373);
}

TEST(MonthTotals, TheLargestTotalACellHoldsIsSevenNines) {
  EXPECT_EQ(month_total_width, 7);
  EXPECT_EQ(largest_month_total, 9999999);
  // The writer's cell keeps it and the reader gets it back; one more would
  // lose its first digit.
  Plan plan = testing::worked_example();
  plan.total(mt::to_unsecureds, 60) = largest_month_total;
  plan.total(mt::to_creditors, 1) = largest_month_total + 1;
  Plan read_back = plan;
  cut_plan_header_record(make_plan_header_record(plan), read_back);
  EXPECT_EQ(read_back.total(mt::to_unsecureds, 60), largest_month_total);
  EXPECT_NE(read_back.total(mt::to_creditors, 1), largest_month_total + 1);
}

TEST(MonthTotals, TheFirstTotalTooLargeForTheFileIsNamed) {
  struct Case {
    std::vector<std::pair<MonthTotalPlace, double>> totals;  // set on a plan of zeros
    std::optional<MonthTotalPlace> too_large;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{{{mt::to_unsecureds, 60}, 9999999}, {{mt::available, 1}, -5000000}}, std::nullopt},
      {{{{mt::to_creditors, 7}, 10000000}}, MonthTotalPlace{mt::to_creditors, 7}},
      {{{{mt::available, 3}, 12345678}}, MonthTotalPlace{mt::available, 3}},
      {{{{mt::total_monthly_payment, 2}, 9999999.5}}, MonthTotalPlace{mt::total_monthly_payment, 2}},
      // Month by month, each month's rows in order.
      {{{{mt::to_unsecureds, 4}, 2e7}, {{mt::trustee_allocation, 4}, 2e7}, {{mt::to_creditors, 9}, 2e7}},
       MonthTotalPlace{mt::trustee_allocation, 4}},
  };
  for (const Case& c : cases) {
    Plan plan;
    for (const auto& [place, cents] : c.totals) plan.total(place.total_row, place.month) = cents;
    const std::optional<MonthTotalPlace> found = month_total_too_large(plan);
    EXPECT_EQ(found.has_value(), c.too_large.has_value());
    if (found && c.too_large) {
      EXPECT_EQ(*found, *c.too_large);
    }
  }
}

}  // namespace
}  // namespace tallowmere
