// The layout of the case's income and expenses record (".INC", written by
// MARDELI): one record of 1737 characters, 97 fields of fixed width, with
// where each field stands on MARDELI's pages and which fields hold totals.
// MARDELI edits the record by it and the plan reports read the totals by it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// Whether field n (1 to 97) holds an amount text: every field from 3 to 57
// but the descriptions (even fields 8 to 18 and 40 to 56), and the four
// totals 94 to 97. Fields 1 and 2 are carried unread; 58 to 93 are the
// names, relationships and ages of the persons supported.
constexpr bool is_income_amount_field(int field) {
  if (field >= 94 && field <= income_field_count) return true;
  if (field < 3 || field > 57) return false;
  const bool even = field % 2 == 0;
  return !(even && ((field >= 8 && field <= 18) || (field >= 40 && field <= 56)));
}

// The totals the editor keeps.
namespace total_field {
inline constexpr int utilities = 94;  // fields 21 to 25, running
inline constexpr int insurance = 95;  // fields 37, 38, 39, 41, 43, 45, recomputed
inline constexpr int expenses = 96;   // every expense amount, running
inline constexpr int income = 97;     // every income amount, running
}  // namespace total_field

// Where field n (1 to 97) starts in the record, 0-based; field 98 is the
// record's length.
constexpr std::size_t income_field_offset(int field) {
  std::size_t offset = 0;
  for (int k = 1; k < field; ++k) offset += static_cast<std::size_t>(field_place(k).width);
  return offset;
}
static_assert(income_field_offset(income_field_count + 1) == income_record_length);

}  // namespace tallowmere
