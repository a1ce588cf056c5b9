// A stored plan as a CSV table (RFC 4180: comma-separated, CR LF line ends,
// fields with a comma, quote or line end quoted, quotes doubled; UTF-8), one
// table: a header row; a row of kind "due" holding, in each month's column,
// the calendar month it falls due (YYYY-MM, month 1 the month of the first
// payment date; no such row when the plan has no usable first payment
// date); one row per creditor row of the plan with its fields, its
// payments_total (its monthly payments added up), its pool_share, its
// total_paid (the two added, as the PDF report's "Total paid") and its 60
// monthly payments; then one row per month-totals row (its sum over the
// months in payments_total). The creditor rows plus the pool add up, month
// by month, to the payments to creditors. Amounts are plain decimals
// ("1357.84"). Text fields lose their padding blanks; the collateral and
// remarks keep their lines (apart by LF in a quoted field), and are empty
// where the DOS program keeps the word NONE for an empty field. A text cell
// that a spreadsheet would run as a formula starts with an apostrophe.
#pragma once

#include <string>
#include <string_view>

#include "plan/plan.h"

namespace tallowmere {

// One CSV field: quoted when it holds a comma, a quote, CR or LF.
std::string csv_field(std::string_view text);

// A text cell a spreadsheet cannot take for a formula: a text starting with
// =, +, -, @, a tab or a carriage return gets a leading apostrophe (the
// spreadsheet then shows it as text); a plain number ("-120", "+5.50") and
// every other text stay as they are.
std::string spreadsheet_safe(std::string_view text);

// The plan's table; its creditors' text cells are spreadsheet-safe.
std::string plan_csv(const Plan& plan);

}  // namespace tallowmere
