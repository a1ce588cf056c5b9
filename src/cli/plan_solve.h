// The answers of `tallowmere solve` and `tallowmere check` as text: the
// solved table (80 columns, headed with the amount and where it came from),
// its CSV form, and the reading of a --payment amount.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/plan_solver.h"

namespace tallowmere {

// The amount the highest payment must fit, in whole cents, and where it
// came from ("--payment", "income less expenses, DEMO.INC").
struct SolveAmount {
  double cents = 0;
  std::string source;
};

// Reads --payment AMOUNT: dollars with at most two decimals ("612.50",
// "612", "0.5"), at most 9999999.99. nullopt otherwise.
std::optional<double> read_payment_cents(std::string_view text);

// The table: two heading lines naming the case, the slot, the amount and its
// source, a blank line, the column heads, one row per duration ("none" when
// no percent fits). Every line at most 80 characters.
std::string solve_table_text(std::string_view case_name, int slot, const SolveAmount& amount,
                             const std::vector<SolvedDuration>& rows);

// CSV (RFC 4180, LF line ends): the header
// duration,percent,highest_payment,total_paid,unsecured_pool and one row per
// duration; the other fields are empty when no percent fits.
std::string solve_csv_text(const std::vector<SolvedDuration>& rows);

}  // namespace tallowmere
