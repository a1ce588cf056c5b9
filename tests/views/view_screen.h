// Test helpers for the plan views: the views tests' typical creditor and
// plan (built with the shared plan builder), and, for the few checks of a
// single row (a row that holds a path differing from run to run, one field
// in many cases), a row's colour runs ("1-27 11/0, 28-80 15/0") and a row
// built from pieces.
#pragma once

#include <string>

#include "plan/plan.h"
#include "suite/number.h"
#include "support/plan_builder.h"
#include "terminal/scripted_console.h"

namespace tallowmere::testing {

// The colours of a row as runs of equal colour pairs, "from-to fg/bg".
inline std::string colour_runs(const Console& console, int row) {
  std::string runs;
  int start = 1;
  for (int c = 2; c <= Console::columns + 1; ++c) {
    const Cell& first = console.cell(row, start);
    if (c <= Console::columns && console.cell(row, c).fg == first.fg && console.cell(row, c).bg == first.bg) continue;
    if (!runs.empty()) runs += ", ";
    runs += std::to_string(start) + "-" + std::to_string(c - 1) + " " + std::to_string(first.fg) + "/" +
            std::to_string(first.bg);
    start = c;
  }
  return runs;
}

// Text placed into an 80-column row: pieces at their 1-based columns.
struct Piece {
  int column;
  std::string text;
};
inline std::string row_of(std::initializer_list<Piece> pieces) {
  std::string row(Console::columns, ' ');
  for (const Piece& piece : pieces)
    row.replace(static_cast<std::size_t>(piece.column - 1), piece.text.size(), piece.text);
  return row;
}

// A creditor row with the given name, debt type and interest; other text
// fields hold typical values of their widths.
inline PlanRow creditor(const std::string& name, char debt_type = 'S', const std::string& interest = " 10") {
  return creditor_row({.claim = " 12000",
                       .value = " 8000",
                       .amount = " 9500",
                       .letters = std::string("NIF") + debt_type + "TN",
                       .interest = interest,
                       .months = " 36",
                       .name = name});
}

// A plan with these creditors between the four spacer rows at each end.
inline Plan plan_with(std::initializer_list<PlanRow> creditors) { return plan_of(creditors); }

}  // namespace tallowmere::testing
