// A stored plan as a CSV table (RFC 4180: comma-separated, CR LF line ends,
// fields with a comma, quote or line end quoted, quotes doubled; UTF-8): a
// header row, one row per creditor row of the plan with its fields, its
// pool share, its total and its 60 monthly payments, then one row per
// month-totals row. The creditor rows plus the pool add up, month by month,
// to the payments to creditors. Text fields lose their padding blanks; the
// collateral and remarks keep their lines (apart by LF in a quoted field).
// A text cell that a spreadsheet would run as a formula starts with an
// apostrophe.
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
