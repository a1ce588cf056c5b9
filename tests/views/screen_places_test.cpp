/*
 * Pins the screen layout: payment fields 15 to 74 are months 1 to 60, six to a page in columns
 * eight apart on pages 0 to 9, while page -1 stands for the essential-data fields 2 to 12.
 */
#include "views/screen_places.h"

#include <gtest/gtest.h>

#include <array>

#include "plan/plan.h"

namespace tallowmere {
namespace {

TEST(ScreenPlaces, PlaceEveryFieldAndPage) {
  EXPECT_EQ(field_column(2), 29);
  EXPECT_EQ(field_column(12), 75);
  EXPECT_EQ(field_width(13), 240);
  constexpr std::array<int, 6> month_columns{29, 37, 45, 53, 61, 69};
  for (int k = 1; k <= plan_months; ++k) {
    EXPECT_EQ(field_column(k + 14), month_columns[static_cast<std::size_t>((k - 1) % 6)]);
    EXPECT_EQ(field_width(k + 14), 6);
    EXPECT_EQ(page_of_field(k + 14), (k - 1) / 6);
  }
  EXPECT_EQ(page_first_field(-1), 2);
  EXPECT_EQ(page_last_field(-1), 12);
  EXPECT_EQ(page_first_field(9), 69);
  EXPECT_EQ(page_last_field(9), 74);
  EXPECT_EQ(plan_field_row(2), 2);
  EXPECT_EQ(plan_field_column(3), 36);
  EXPECT_EQ(plan_field_width(3), 8);
}

}  // namespace
}  // namespace tallowmere
