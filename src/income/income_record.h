// MARDELI's one income and expenses record: the field kinds and pages, the
// record cut into its fields and joined again, and the 10-character
// whole-dollar amount text every amount and total is held in. The layout
// table of the 97 fields is the record layout's (cases/income_record_layout.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cases/income_record_layout.h"

namespace tallowmere {

inline constexpr std::array<int, 6> insurance_amount_fields = {37, 38, 39, 41, 43, 45};

// The fields entered on each page.
struct IncomePage {
  int first_field;
  int last_field;
};
inline constexpr int income_page_count = 4;
inline constexpr std::array<IncomePage, income_page_count> income_pages = {{{3, 19}, {20, 36}, {37, 57}, {58, 93}}};
constexpr const IncomePage& income_page(int page) { return income_pages[static_cast<std::size_t>(page - 1)]; }

// A field from 3 to 93 is entered as text when the record layout says it
// holds no amount: above 57, or even from 8 to 18, or even from 40 to 56;
// every other one is an amount.
constexpr bool is_text_field(int field) { return !is_income_amount_field(field); }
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

// The record with each amount field that holds neither blanks nor a numeral
// as the editor writes one (what the record check asks of a sound record)
// set to the amount text of the number it reads as (amount_value), or to
// blanks when even that text would not be one ("1E+300"). The text fields
// are kept as they are. A damaged record so becomes what the editor shows
// and saves.
IncomeExpenseRecord with_amounts_as_read(IncomeExpenseRecord record);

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
