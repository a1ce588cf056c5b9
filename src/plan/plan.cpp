/*
 * Sets up the plan's blank fixed-width fields and steps a month and year through the 60 plan
 * months; the width tables serve both the constructors and the width lookups, so blank fields and
 * reported widths agree.
 */
#include "plan/plan.h"

#include <cmath>

#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::array<int, plan_value_count + 1> value_widths{0, 2, 3, 8, 8, 10, 7, 7, 9, 9, 100, 4, 4,
                                                             4, 4, 4, 4, 4, 4,  4, 4, 4, 4, 4,   4};
constexpr std::array<int, row_text_fields + 1> text_widths{0, 35, 9, 9, 9, 1, 1, 1, 1, 1, 1, 3, 2, 240, 100};

}  // namespace

int plan_value_width(int v) { return value_widths.at(static_cast<std::size_t>(v)); }
int row_field_width(int f) { return text_widths.at(static_cast<std::size_t>(f)); }

PlanRow::PlanRow() {
  for (int f = 1; f <= row_text_fields; ++f) text[f] = std::string(text_widths[f], ' ');
}

Plan::Plan() {
  for (int v = 1; v <= plan_value_count; ++v) plan_values[v] = std::string(value_widths[v], ' ');
  rows.resize(3);
}

// The extra element is the unused rows[0]: a count of 3 gives 4 elements, and a negative count is
// taken as 0.
void Plan::resize_rows(int count) { rows.resize(static_cast<std::size_t>(count < 0 ? 0 : count) + 1); }

PlanCalendar derive_calendar(std::string_view first_payment_date) {
  PlanCalendar calendar;
  const std::string date = left_justify(first_payment_date, 8);
  int m = static_cast<int>(round_half_even(read_number(date.substr(0, 2))));
  int y = static_cast<int>(round_half_even(read_number(date.substr(6, 2))));
  // Fixed before the loop, because m is stepped even when the month is unknown: from 0 it would
  // reach 1 on the next pass and start giving labels.
  const bool known = m >= 1 && m <= 12;
  for (int k = 1; k <= plan_months; ++k) {
    calendar.month_label[k] = known ? std::string(month_names[m]) : std::string();
    // From "11/01/99" the months run NOV 99, DEC 99, JAN 100.
    calendar.month_year[k] = y;
    if (m == 12) {
      m = 1;
      ++y;
    } else {
      ++m;
    }
  }
  return calendar;
}

}  // namespace tallowmere
