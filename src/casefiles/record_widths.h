// The field-width tables of VELDOR's three record kinds, cut from one list of
// 447 numbers: the case creditor record (49 fields, 626 characters), the plan
// header record (324 fields, 2319) and the plan row record (74 fields, 833).
// The case's plan-data record (".I13") is laid out in cases/plan_data_layout.h.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "cases/plan_data_layout.h"
#include "plan/plan.h"

namespace tallowmere {

inline constexpr int case_creditor_record_length = 626;
inline constexpr int plan_header_record_length = 2319;
inline constexpr int plan_row_record_length = 833;

// The list the three tables are cut from, in file order.
const std::array<int, 447>& record_width_list();

std::span<const int, 49> case_creditor_widths();
std::span<const int, 324> plan_header_widths();
std::span<const int, 74> plan_row_widths();

// Offset (0-based) of field k (1-based) in a record cut by `widths`.
int field_offset(std::span<const int> widths, int k);

// The plan header's month totals: five total rows of 60 cells, each cell a
// number of at most 7 characters.
inline constexpr int month_total_width = 7;
// The largest month total a cell holds (cents): seven nines.
inline constexpr double largest_month_total = [] {
  double largest = 0;
  for (int digit = 0; digit < month_total_width; ++digit) largest = largest * 10 + 9;
  return largest;
}();

// Where a month total stands: its total row (mt::available to
// mt::to_unsecureds) and its month (1 to 60).
struct MonthTotalPlace {
  int total_row;
  int month;
  bool operator==(const MonthTotalPlace&) const = default;
};

// The first month total of the plan (month by month, each month's rows in
// order) above largest_month_total, which the plan file's cell would cut;
// nothing when every month total fits the file.
std::optional<MonthTotalPlace> month_total_too_large(const Plan& plan);

}  // namespace tallowmere
