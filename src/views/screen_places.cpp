/*
 * Turns row field, page and plan field numbers into screen columns, rows, widths and page bounds
 * by small tables and arithmetic, with month fields laid out six to a page.
 */
#include "views/screen_places.h"

#include <array>
#include <cstddef>

#include "plan/plan.h"

namespace tallowmere {
namespace {

// Entry 0 is filler, as fields count from 1.
constexpr std::array<int, row_text_fields + 1> text_columns{0, 1, 29, 39, 49, 59, 61, 63, 65, 67, 69, 71, 75, 11, 16};
constexpr std::array<int, 7> month_columns{0, 29, 37, 45, 53, 61, 69};

}  // namespace

int field_column(int field) {
  // Field 20 gives 5 % 6 + 1 = 6, column 69; field 21 starts the next page at column 29 again.
  if (field >= rf::first_month) return month_columns[static_cast<std::size_t>((field - 15) % 6 + 1)];
  return text_columns.at(static_cast<std::size_t>(field));
}

int field_width(int field) {
  if (field >= rf::first_month) return 6;
  return row_field_width(field);
}

int page_first_field(int page) { return page < 0 ? 2 : 6 * page + 15; }
int page_last_field(int page) { return page < 0 ? 12 : 6 * page + 20; }
// Field 74 gives 59 / 6 = 9, the last page.
int page_of_field(int field) { return field < rf::first_month ? -1 : (field - 15) / 6; }

int plan_field_row(int f) { return f == 2 ? 2 : 1; }
int plan_field_column(int f) {
  static constexpr std::array<int, 4> columns{0, 16, 15, 36};
  return columns.at(static_cast<std::size_t>(f));
}
int plan_field_width(int f) {
  static constexpr std::array<int, 4> widths{0, 2, 3, 8};
  return widths.at(static_cast<std::size_t>(f));
}

}  // namespace tallowmere
