/*
 * Turns a typed dollar amount into cents, and solved durations into aligned columns or
 * comma-separated fields. Reading is strict: whatever is not a plain amount gives nullopt, and the
 * wording of the error is left to the caller. Both writers take the rows in the order given and
 * test a row's percent before they use its figures, which count only when a percent was found.
 * Nothing is kept between calls.
 */
#include "cli/plan_solve.h"

#include <cstdio>

#include "platform/text.h"

namespace tallowmere {
namespace {

// Leading zeros count as digits too, so "00000612" is refused.
constexpr std::size_t max_payment_digits = 7;

// Text already as wide as the column comes back uncut: a large figure pushes its row wider but
// loses no digits.
std::string padded_left(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::optional<double> read_payment_cents(std::string_view text) {
  // Without a point, find gives npos and the whole text is dollars. A second point falls into the
  // decimals, where the length or digit test refuses it.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.size() > max_payment_digits || decimals.size() > 2) return std::nullopt;
  // ".5" passes as 50 cents; "" and "." stop here, "612." on the next line.
  if (whole.empty() && decimals.empty()) return std::nullopt;
  if (point != std::string_view::npos && decimals.empty()) return std::nullopt;
  double cents = 0;
  for (const char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    // "612" runs 600, 6100, 61200.
    cents = cents * 10 + (c - '0') * 100;
  }
  double fraction = 0;
  for (std::size_t i = 0; i < decimals.size(); ++i) {
    const char c = decimals[i];
    if (c < '0' || c > '9') return std::nullopt;
    fraction += (c - '0') * (i == 0 ? 10 : 1);
  }
  return cents + fraction;
}

std::string solve_table_text(std::string_view case_name, int slot, const SolveAmount& amount,
                             const std::vector<SolvedDuration>& rows) {
  std::string text = "Case " + std::string(case_name) + ", plan " + std::to_string(slot) +
                     ": the highest unsecured percent whose highest monthly\n";
  // A long source (the budget's) goes on at blanks within the 80 columns.
  for (const std::string& line :
       wrap_text("payment is at most " + dollars_text(amount.cents) + " (" + amount.source + ")", 80))
    text += line + "\n";
  text += "\n";
  text += "MONTHS  UNSECURED %  HIGHEST PAYMENT      TOTAL PAID  UNSECURED POOL\n";
  for (const SolvedDuration& row : rows) {
    text += padded_left(std::to_string(row.duration), 6);
    if (!row.percent) {
      // Nine blanks and the word fill the 13 columns of the percent, so "none" ends where a number
      // would.
      text += "         none\n";
      continue;
    }
    text += padded_left(std::to_string(*row.percent), 13) + padded_left(dollars_text(row.figures.highest_payment), 17) +
            padded_left(dollars_text(row.figures.total_paid), 16) +
            padded_left(dollars_text(row.figures.unsecured_pool), 16) + "\n";
  }
  return text;
}

std::string solve_csv_text(const std::vector<SolvedDuration>& rows) {
  std::string text = "duration,percent,highest_payment,total_paid,unsecured_pool\n";
  for (const SolvedDuration& row : rows) {
    text += std::to_string(row.duration);
    if (row.percent) {
      text += "," + std::to_string(*row.percent) + "," + dollars_text(row.figures.highest_payment) + "," +
              dollars_text(row.figures.total_paid) + "," + dollars_text(row.figures.unsecured_pool);
    } else {
      // Four commas keep the row at five fields.
      text += ",,,,";
    }
    text += "\n";
  }
  return text;
}

}  // namespace tallowmere
