// The estimate screen of Ctrl+E: the progress bar while the 25 estimates are
// worked out, then the two-column table of monthly payments for plans of 36
// to 60 months until the user presses Enter.
#pragma once

#include <string_view>

#include "calc/trustee_rule.h"
#include "plan/plan.h"
#include "terminal/console.h"

namespace tallowmere {

inline constexpr std::string_view estimate_calculating_text = "CALCULATING ESTIMATES FOR MONTHS  36 THROUGH 60.";
inline constexpr std::string_view estimate_heading_text = "THE FOLLOWING ESTIMATE IS BASED ON ALL PRORATA AND ";
inline constexpr std::string_view estimate_heading_end_text = "% TO UNSECUREDS.";
inline constexpr std::string_view estimate_left_columns_text = "# OF MONTHS   REQUIRED PAYMENT";
inline constexpr std::string_view estimate_right_columns_text = "# OF MONTHS   REQURIED PAYMENT";
inline constexpr std::string_view estimate_return_text = "PRESS <ENTER> TO RETURN TO MAIN SCREEN";
inline constexpr std::string_view estimate_input_text = "? ";

// Shows the estimate of the plan on the whole screen and waits for a line
// of input (not used); leaves the screen cleared in normal video. The plan
// is not changed; the caller redraws the editor's screen. The trustee's fee
// added is `rule`'s; a rule other than the ten percent on top is named on
// row 2, between the heading and the column titles.
void show_payment_estimate(Console& console, const Plan& plan, const TrusteeRule& rule = TrusteeRule{});

inline constexpr int estimate_rule_row = 2;

}  // namespace tallowmere
