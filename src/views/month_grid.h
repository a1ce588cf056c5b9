// The month pages 02 to 11 of the plan editor (page p = 0..9 shows months
// 6p+1..6p+6), the nine window rows in both page forms, and the key line on
// row 25. These routines only read the plan; what they draw is derived from
// it and from the editor's page and window position each time.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "plan/plan.h"
#include "terminal/console.h"

namespace tallowmere {

inline constexpr std::string_view view_page_text = "VIEW / PAGE ";
inline constexpr std::string_view of_pages_text = " OF 11";
inline constexpr std::string_view months_text = "MONTHS ";
inline constexpr std::string_view through_text = " THROUGH ";
inline constexpr std::string_view month_cell_picture = " ####.##";
inline constexpr int month_grid_column = 28;  // first column of the six amounts
inline constexpr std::string_view section_1_key_line =
    "ESC=QUIT F1=HELP F2=SAVE F3=LOAD F4=DFLT F5=COPY F6=DLTE F7=CALC F8=RMKS F9=COLT";
inline constexpr std::string_view other_section_key_line = " ESC=QUIT ";
inline constexpr int other_section_key_column = 32;

// The screen rows of the window: plan row window_top + (y - 12) on row y;
// row 16 is the current row.
inline constexpr int window_first_screen_row = 12;
inline constexpr int window_current_screen_row = 16;
inline constexpr int window_last_screen_row = 20;

// A spacer row: its name begins with two blanks.
bool is_blank_row(const PlanRow& row);

// Characters 1-27 of the name, a blank, then fields 2..12 each followed by
// one blank: 77 characters, each field at its field_column.
std::string essential_row_text(const PlanRow& row);

// The 45-character month-number heading of page 0..9
// ("   01      02      03      04      05      06" for page 0); "" for a
// page outside 0..9.
std::string month_heading_text(int page);

// The six payments of months 6p+1..6p+6 of one row, each " ####.##" (48
// characters unless a cell overflows into the "%" form).
std::string month_amounts_text(const std::array<double, plan_months + 1>& cents, int page);

// Page header (rows 9-11), the month totals of rows 4-8 and the payments of
// the window rows 12-20 for month page `page`. Names in columns 1-27 are
// left as they are. Leaves normal video set.
void draw_month_page(Console& console, const Plan& plan, const PlanCalendar& calendar, int page, int window_top);

// Rows 12-20 on a month page: names (columns 1-27) and payments; a spacer
// row other than the current one is blank. Leaves normal video set.
void draw_month_rows(Console& console, const Plan& plan, int page, int window_top);

// Rows 12-20 on the essential-data page, each row its essential_row_text.
// Leaves normal video set.
void draw_essential_rows(Console& console, const Plan& plan, int window_top);

// Row 25 for the active section (1 the full command line, 2 or 3 only
// " ESC=QUIT " at column 32). Leaves reverse video set.
void draw_key_line(Console& console, int section);

}  // namespace tallowmere
