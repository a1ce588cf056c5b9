// MARDELI's one income and expenses record: the constant layout table of its
// 97 fields (screen place and width), the field kinds and pages, and the
// 10-character whole-dollar amount text every amount and total is held in.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

inline constexpr int income_field_count = 97;
inline constexpr int income_record_length = 1737;
inline constexpr int amount_text_width = 10;

// Where a field's text starts on its page, and its width. Fields 1, 2, 96
// and 97 have no place in the table (row and column 0).
struct IncomeFieldPlace {
  std::int16_t row;
  std::int16_t column;
  std::int16_t width;
};

// Entry k - 1 is field k.
inline constexpr std::array<IncomeFieldPlace, income_field_count> income_field_layout = {{
    {0, 0, 6},    {0, 0, 7},                                               // 1-2 carried
    {6, 71, 10},  {7, 71, 10},  {8, 71, 10},  {9, 71, 10},  {10, 71, 10},  // 3-7
    {16, 4, 50},  {16, 71, 10}, {17, 4, 50},  {17, 71, 10}, {18, 4, 50},   // 8-12
    {18, 71, 10}, {19, 4, 50},  {19, 71, 10}, {20, 4, 50},  {20, 71, 10},  // 13-17
    {21, 4, 50},  {21, 71, 10},                                            // 18-19
    {6, 44, 10},  {7, 27, 10},  {8, 27, 10},  {9, 27, 10},  {10, 27, 10},  // 20-24
    {11, 27, 10}, {12, 44, 10}, {13, 44, 10}, {14, 44, 10}, {15, 44, 10},  // 25-29
    {16, 44, 10}, {17, 44, 10}, {18, 44, 10}, {19, 44, 10}, {20, 44, 10},  // 30-34
    {21, 44, 10}, {22, 44, 10},                                            // 35-36
    {6, 40, 10},  {7, 40, 10},  {8, 40, 10},  {9, 15, 20},  {9, 40, 10},   // 37-41
    {10, 15, 20}, {10, 40, 10}, {11, 15, 20}, {11, 40, 10},                // 42-45
    {18, 4, 50},  {18, 71, 10}, {19, 4, 50},  {19, 71, 10}, {20, 4, 50},   // 46-50
    {20, 71, 10}, {21, 4, 50},  {21, 71, 10}, {22, 4, 50},  {22, 71, 10},  // 51-55
    {23, 4, 50},  {23, 71, 10},                                            // 56-57
    {9, 6, 30},   {9, 40, 20},  {9, 64, 2},   {10, 6, 30},  {10, 40, 20},  // 58-62
    {10, 64, 2},  {11, 6, 30},  {11, 40, 20}, {11, 64, 2},  {12, 6, 30},   // 63-67
    {12, 40, 20}, {12, 64, 2},  {13, 6, 30},  {13, 40, 20}, {13, 64, 2},   // 68-72
    {14, 6, 30},  {14, 40, 20}, {14, 64, 2},                               // 73-75
    {19, 6, 30},  {19, 40, 20}, {19, 64, 2},  {20, 6, 30},  {20, 40, 20},  // 76-80
    {20, 64, 2},  {21, 6, 30},  {21, 40, 20}, {21, 64, 2},  {22, 6, 30},   // 81-85
    {22, 40, 20}, {22, 64, 2},  {23, 6, 30},  {23, 40, 20}, {23, 64, 2},   // 86-90
    {24, 6, 30},  {24, 40, 20}, {24, 64, 2},                               // 91-93
    {11, 44, 10}, {13, 40, 10}, {0, 0, 10},   {0, 0, 10},                  // 94-97 totals
}};

// The widths of the layout table, as the record cutter wants them.
inline constexpr std::array<int, income_field_count> income_field_widths = [] {
  std::array<int, income_field_count> widths{};
  for (std::size_t k = 0; k < widths.size(); ++k) widths[k] = income_field_layout[k].width;
  return widths;
}();

// The layout entry of field n (1 to 97).
constexpr const IncomeFieldPlace& field_place(int field) {
  return income_field_layout[static_cast<std::size_t>(field - 1)];
}

// The totals the editor keeps.
namespace total_field {
inline constexpr int utilities = 94;  // fields 21 to 25, running
inline constexpr int insurance = 95;  // fields 37, 38, 39, 41, 43, 45, recomputed
inline constexpr int expenses = 96;   // every expense amount, running
inline constexpr int income = 97;     // every income amount, running
}  // namespace total_field

inline constexpr std::array<int, 6> insurance_amount_fields = {37, 38, 39, 41, 43, 45};

// The fields entered on each page.
struct IncomePage {
  int first_field;
  int last_field;
};
inline constexpr int income_page_count = 4;
inline constexpr std::array<IncomePage, income_page_count> income_pages = {{{3, 19}, {20, 36}, {37, 57}, {58, 93}}};
constexpr const IncomePage& income_page(int page) { return income_pages[static_cast<std::size_t>(page - 1)]; }

// A field from 3 to 93 is entered as text when its number is above 57, or
// even from 8 to 18, or even from 40 to 56; every other one is an amount.
constexpr bool is_text_field(int field) {
  const bool even = field % 2 == 0;
  return field > 57 || (even && field >= 8 && field <= 18) || (even && field >= 40 && field <= 56);
}
constexpr bool is_utility_field(int field) { return field >= 21 && field <= 25; }
constexpr bool is_insurance_amount_field(int field) {
  for (int f : insurance_amount_fields) {
    if (f == field) return true;
  }
  return false;
}
// Amount fields from 20 on are expenses, those below are income.
constexpr int grand_total_field(int field) { return field >= 20 ? total_field::expenses : total_field::income; }

// The record in memory: field n is fields[n], exactly its width; element 0
// is unused.
struct IncomeExpenseRecord {
  std::vector<std::string> fields;

  std::string& operator[](int field) { return fields[static_cast<std::size_t>(field)]; }
  const std::string& operator[](int field) const { return fields[static_cast<std::size_t>(field)]; }
};

// Cuts a record into its 97 fields by the layout table; a short record is
// blank-padded first, so a record not yet in the file reads as blanks.
IncomeExpenseRecord cut_income_record(std::string_view record);
// Joins the 97 fields into the 1737 characters of the record.
std::string join_income_record(const IncomeExpenseRecord& record);

// The amount text of a number: its decimal numeral (no separators, no point
// for a whole number, "-" in front of a negative one) right-aligned in 10
// characters; a longer numeral keeps only its rightmost 10 characters.
std::string format_amount_text(double value);
// Whether the amount text of a number holds all of it (its numeral is at most
// 10 characters, so no digit is cut off).
bool amount_fits(double value);
// The number a field's text holds, read the BASIC way: blanks ignored,
// reading stops at the first character that is not part of a number, a text
// with no number counts as 0.
double amount_value(std::string_view text);
// A value as a whole number, halves to the even neighbour. Held in 64 bits,
// so amounts and totals beyond 2,147,483,647 are tracked exactly.
std::int64_t whole_amount(double value);

}  // namespace tallowmere
