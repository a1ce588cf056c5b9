// The Chapter 13 plan VELDOR holds in memory: 24 plan-wide text values, the
// month totals (5 rows x 60 months, in cents) and the creditor table, plus
// the plan calendar. Numbering is 1-based everywhere the files and screens number from
// 1: plan value 1..24, total row 1..5, month 1..60, creditor row 1..row_count,
// row field 1..74 (month k is field k + 14). Index 0 exists and is unused.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// ---- plan values -------------------------------------------------------
namespace pv {
inline constexpr int plan_duration = 1;         // width 2
inline constexpr int unsecured_percent = 2;     // 3
inline constexpr int filing_date = 3;           // 8 "MM/DD/YY"
inline constexpr int first_payment_date = 4;    // 8
inline constexpr int total_paid_into_plan = 5;  // 10
inline constexpr int disposable_income = 6;     // 7
inline constexpr int reserved_7 = 7;            // 7
inline constexpr int unsecured_plan_total = 8;  // 9
inline constexpr int reserved_9 = 9;            // 9
inline constexpr int plan_remarks = 10;         // 100
inline constexpr int type_group_bounds = 11;    // 11..24, 4 each: first/last row of A M S P I U E
}  // namespace pv

inline constexpr int plan_value_count = 24;
// Width of plan value v (1..24).
int plan_value_width(int v);

// ---- month totals ------------------------------------------------------
namespace mt {
inline constexpr int available = 1;
inline constexpr int to_creditors = 2;
inline constexpr int trustee_allocation = 3;
inline constexpr int total_monthly_payment = 4;
inline constexpr int to_unsecureds = 5;
}  // namespace mt

inline constexpr int plan_months = 60;
inline constexpr double start_mark = 999999;  // cents; 9999.99 on screen

// ---- creditor rows ----------------------------------------------------
namespace rf {
inline constexpr int name = 1;               // 35
inline constexpr int claim = 2;              // 9
inline constexpr int secured_value = 3;      // 9
inline constexpr int plan_amount = 4;        // 9
inline constexpr int status = 5;             // 1
inline constexpr int disposition = 6;        // 1
inline constexpr int how_paid = 7;           // 1
inline constexpr int debt_type = 8;          // 1
inline constexpr int intent = 9;             // 1
inline constexpr int contingency = 10;       // 1
inline constexpr int interest_percent = 11;  // 3
inline constexpr int months = 12;            // 2
inline constexpr int collateral = 13;        // 240 (4 lines of 60)
inline constexpr int remarks = 14;           // 100 (2 lines of 50)
inline constexpr int first_month = 15;       // month k is field k + 14
}  // namespace rf

inline constexpr int row_text_fields = 14;
// Width of text field f (1..14) of a PlanRow.
int row_field_width(int f);

struct PlanRow {
  std::array<std::string, row_text_fields + 1> text;  // [1..14], each exactly its width
  std::array<double, plan_months + 1> payments{};     // [1..60], cents
  // A yearly rate with decimals, in hundredths of a percent, that the
  // calculations use in place of the interest field (from the case's filing
  // facts). Held in memory only: no file, stored form or digest carries it.
  std::optional<int> rate_in_force;

  PlanRow();  // a spacer row: all text blank, all payments 0
  std::string& field(int f) { return text[f]; }
  const std::string& field(int f) const { return text[f]; }
  // The letter of a one-character field (5..10).
  char letter(int f) const { return text[f][0]; }
};

struct Plan {
  std::array<std::string, plan_value_count + 1> plan_values;          // [1..24], each exactly its width
  std::array<std::array<double, plan_months + 1>, 6> month_totals{};  // [1..5][1..60]
  std::vector<PlanRow> rows;                                          // [1..row_count]; rows[0] unused

  Plan();  // empty: blank values, zero totals, a creditor table of 2 rows
  int row_count() const { return static_cast<int>(rows.size()) - 1; }
  void resize_rows(int row_count);  // spacer rows added or cut at the end
  int first_creditor_row() const { return 5; }
  int last_creditor_row() const { return row_count() - 4; }
  int creditor_count() const { return row_count() - 8; }

  std::string& value(int v) { return plan_values[v]; }
  const std::string& value(int v) const { return plan_values[v]; }
  PlanRow& row(int r) { return rows[r]; }
  const PlanRow& row(int r) const { return rows[r]; }
  double& total(int total_row, int month) { return month_totals[total_row][month]; }
  double total(int total_row, int month) const { return month_totals[total_row][month]; }
};

// ---- calendar ------------------------------------------------------------
inline constexpr std::array<std::string_view, 13> month_names{"",    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

struct PlanCalendar {
  std::array<std::string, plan_months + 1> month_label;  // [1..60] "JAN".."DEC", or "" when unknown
  std::array<int, plan_months + 1> month_year{};         // [1..60], not wrapped at 100
};

// Derives the calendar from a first payment date "MM/DD/YY": month 1 is MM
// of year YY, each following month one later. A month number outside 1..12
// (a blank date, say) gives blank labels throughout.
PlanCalendar derive_calendar(std::string_view first_payment_date);

}  // namespace tallowmere
