/*
 * Gives new plans and creditor rows their blank-padded texts and turns field numbers into letter
 * sets, widths, columns and pages. The tables are indexed from 1 with a filler at 0, and at()
 * throws on a number past their end. Fields from rf::first_month on bypass the tables: six month
 * cells make a page, so their place follows from arithmetic on the field number.
 */
#include "editor/plan.h"

#include <cmath>

#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::array<int, plan_value_count + 1> value_widths{0, 2, 3, 8, 8, 10, 7, 7, 9, 9, 100,
                                                             4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::array<int, row_text_fields + 1> text_widths{0, 35, 9, 9, 9, 1, 1, 1, 1, 1, 1, 3, 2, 240, 100};
constexpr std::array<int, row_text_fields + 1> text_columns{0, 1, 29, 39, 49, 59, 61, 63, 65, 67, 69, 71, 75, 11, 16};
constexpr std::array<int, 7> month_columns{0, 29, 37, 45, 53, 61, 69};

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

// Holds one entry more than count, so index count itself is valid; a negative count is taken as 0.
void Plan::resize_rows(int count) { rows.resize(static_cast<std::size_t>(count < 0 ? 0 : count) + 1); }

std::string_view letter_set(int field) {
  switch (field) {
    case rf::status: return status_letters;
    case rf::disposition: return disposition_letters;
    case rf::how_paid: return how_paid_letters;
    case rf::debt_type: return debt_type_letters;
    case rf::intent: return intent_letters;
    case rf::contingency: return contingency_letters;
    default: return {};
  }
}

// A tenth, with halves rounded up: 124 cents give 12, 125 give 13.
double trustee_share(double cents) { return std::floor(cents / 10 + 0.5); }

PlanCalendar derive_calendar(std::string_view first_payment_date) {
  PlanCalendar calendar;
  const std::string date = left_justify(first_payment_date, 8);
  int m = static_cast<int>(round_half_even(read_number(date.substr(0, 2))));
  int y = static_cast<int>(round_half_even(read_number(date.substr(6, 2))));
  // Settled before the loop because m moves on: a blank month read as 0 would otherwise gain
  // labels from the second pass. From 11/20/24, months 1 and 2 fall in 24 and month 3 in 25.
  const bool known = m >= 1 && m <= 12;
  for (int k = 1; k <= plan_months; ++k) {
    calendar.month_label[k] = known ? std::string(month_names[m]) : std::string();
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

int field_column(int field) {
  // Fields 15 and 21 both land in column 29, field 20 in 69.
  if (field >= rf::first_month) return month_columns[static_cast<std::size_t>((field - 15) % 6 + 1)];
  return text_columns.at(static_cast<std::size_t>(field));
}

int field_width(int field) {
  if (field >= rf::first_month) return 6;
  return text_widths.at(static_cast<std::size_t>(field));
}

// A negative page is the essential page; page 0 holds fields 15 to 20.
int page_first_field(int page) { return page < 0 ? 2 : 6 * page + 15; }
int page_last_field(int page) { return page < 0 ? 12 : 6 * page + 20; }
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
