// Where VELDOR's main screen places the fields of a plan: the column and
// entry width of every row field on the edit row, the month pages, the three
// plan fields at the top, and the prompt numbers of the prompt area.
#pragma once

namespace tallowmere {

// Column and entry width of row field 1..74 on screen row 16.
int field_column(int field);
int field_width(int field);
// Column / width of the month-totals cell of month k on screen row 4.
inline int month_column(int k) { return field_column(k + 14); }
inline int month_width(int k) { return field_width(k + 14); }
// Pages: -1 the essential-data page (fields 2..12); p = 0..9 months 6p+1..6p+6.
int page_first_field(int page);
int page_last_field(int page);
// The page a field is shown on (-1 for 2..12, 0..9 for months).
int page_of_field(int field);
// Plan fields 1..3 (duration, percentage, filing date).
int plan_field_row(int f);
int plan_field_column(int f);
int plan_field_width(int f);

// Prompt numbers of the prompt area: the field number for fields 2..12 and
// 15..74, these for the rest.
inline constexpr int prompt_month_totals = 101;
inline constexpr int prompt_plan_duration = 102;
inline constexpr int prompt_unsecured_percent = 103;
inline constexpr int prompt_filing_date = 104;

}  // namespace tallowmere
