// The estimate screen: a shade bar that loses one character per plan length
// worked out, then the table of the 25 monthly payments.
#include "views/estimate_screen.h"

#include <string>

#include "calc/estimate.h"
#include "suite/number.h"
#include "views/video.h"

namespace tallowmere {
namespace {

constexpr unsigned char light_shade = 177;
constexpr int bar_row = 24;
constexpr int bar_column = 24;
// Both ends count: 60 - 36 + 1 = 25 characters, one for each plan length estimated.
constexpr int bar_length = estimate_last_length - estimate_first_length + 1;
constexpr int first_table_row = 6;
// Splits the 25 lengths into 13 on the left (36 to 48) and 12 on the right (49 to 60).
constexpr int right_half_offset = 13;  // the right column shows n + 13
constexpr std::string_view amount_picture = " ######.##";

// The print form of a number: its number text and one trailing blank.
std::string print_form(float value) { return number_text(value) + " "; }

// Writes one table entry, with the amount 16 columns to the right of the month count.
// monthly_cents is indexed by the plan length itself, not by a table row, and is turned into
// dollars only for printing.
void show_length(Console& console, int row, int column, const PaymentEstimate& estimate, int n) {
  console.locate(row, column);
  console.print(print_form(static_cast<float>(n)));
  console.locate(row, column + 16);
  console.print(format_picture(estimate.monthly_cents[n] / 100, amount_picture));
}

}  // namespace

void show_payment_estimate(Console& console, const Plan& plan, const TrusteeRule& rule) {
  set_video(console, normal_video);
  console.clear();
  console.locate(6, 17);
  console.print(estimate_calculating_text);
  console.locate(bar_row, bar_column);
  console.print(std::string(bar_length, static_cast<char>(light_shade)));
  // Goes back to the first cell of the bar, so that the blanks printed during the calculation wipe
  // it from the left instead of running on after its end.
  console.locate(bar_row, bar_column);

  // The callback prints at wherever the cursor stands, so nothing else may move the cursor until
  // the estimates are finished.
  const PaymentEstimate estimate = estimate_payments(plan, rule, [&console](int) { console.print(" "); });

  console.clear();
  console.locate(1, 1);
  console.print(estimate_heading_text);
  console.print(print_form(estimate.unsecured_share_percent));
  console.print(estimate_heading_end_text);
  console.new_line();
  if (!rule.is_ten_percent_on_top()) {
    console.locate(estimate_rule_row, 1);
    console.print(rule.describe());
  }
  console.locate(4, 1);
  console.print(estimate_left_columns_text);
  console.locate(4, 40);
  console.print(estimate_right_columns_text);
  for (int n = estimate_first_length; n <= estimate_first_length + right_half_offset - 1; ++n) {
    // Length 36 lands on row 6 and length 48 on row 18.
    const int row = first_table_row + n - estimate_first_length;
    show_length(console, row, 1, estimate, n);
    // Length 47 has 60 beside it, but 48 would need 61, which lies past the last estimate, so the
    // right half of the bottom row stays empty.
    if (n + right_half_offset <= estimate_last_length) show_length(console, row, 40, estimate, n + right_half_offset);
  }
  console.locate(23, 22);
  console.print(estimate_return_text);
  console.locate(24, 40);
  console.print(estimate_input_text);
  console.read_line();
  console.clear();
}

}  // namespace tallowmere
