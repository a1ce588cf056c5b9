// The four pages of the income and expenses record (income, basic expenses,
// insurance and other expenses, dependents), the header rows above them and
// the totals line on row 25.
#pragma once

#include <string_view>

#include "income/income_record.h"
#include "terminal/console.h"

namespace tallowmere {

inline constexpr std::string_view quit_legend = "ESC=Quit";
inline constexpr std::string_view help_legend = "F1=Help";

// Rows 2 and 3: the program's title and "PAGE 01 OF 04"; leaves 11 on 0.
void draw_income_header(Console& console);
// Row 25 between the key legends: the two totals and their labels; leaves
// 15 on 0.
void draw_totals_line(Console& console, const IncomeExpenseRecord& record);
// One total (96 or 97) at its place on row 25, in the colours in force.
void write_total(Console& console, const IncomeExpenseRecord& record, int total);
// Erases the totals line (54 blanks in 11 on 0 from column 15).
void erase_totals_line(Console& console);

// Draws page 1 to 4 from the record over rows 3 to 24; rows 1, 2 and 25
// stay as they were. Leaves 15 on 0.
void draw_income_page(Console& console, const IncomeExpenseRecord& record, int page);

// A field's text at its place, in the colours in force.
void write_field(Console& console, const IncomeExpenseRecord& record, int field);

}  // namespace tallowmere
