// The clearing and calculating steps of the calculate command (F7): for the
// current creditor ("C") or for the whole plan ("P"). The steps report the
// messages the editor shows while they run through a callback, so they run
// as well without a screen.
#pragma once

#include <functional>
#include <string_view>

#include "calc/trustee_rule.h"
#include "plan/plan.h"

namespace tallowmere {

// A progress message and where the editor shows it (in the prompt area).
struct ProgressMessage {
  int row;
  int column;
  std::string_view text;
};
using ProgressReport = std::function<void(const ProgressMessage&)>;

inline constexpr ProgressMessage clearing_prorata_message{22, 27, " CLEARING ALL  PRORATA DATA "};
inline constexpr ProgressMessage clearing_fixed_message{22, 27, "  CLEARING OLD  FIXED DATA  "};
inline constexpr ProgressMessage calculating_fixed_message{22, 25, " CALCULATING FIXED PAYMENT DATA "};
// Shown when "C" on a pro-rata creditor runs the whole pro-rata plan.
inline constexpr ProgressMessage calculating_prorata_message{22, 27, " CALCULATING ALL  PRORATA'S "};
// Shown when "P" runs the pro-rata plan after all fixed creditors.
inline constexpr ProgressMessage calculating_all_prorata_message{22, 25, "   CALCULATING ALL  PRORATA'S   "};

// Answer "C" on creditor `row`. Only a calculable creditor whose status is
// N is calculated (returns true): the pro-rata data of every creditor and
// all month totals are cleared, then a staggered creditor gets status Y, a
// fixed creditor its fixed payment, a pro-rata creditor the whole pro-rata
// run. Otherwise nothing changes (returns false). Every trustee share is
// `rule`'s; without one it is the ten percent on top.
bool calculate_current_creditor(Plan& plan, int row, const TrusteeRule& rule, const ProgressReport& report = {});
bool calculate_current_creditor(Plan& plan, int row, const ProgressReport& report = {});

// Answer "P": clears all pro-rata data and the old fixed data, sets every
// staggered creditor to Y, recalculates every calculable fixed creditor in
// row order and then runs the pro-rata plan. Fixed creditors that are not
// calculable lose their payments.
void calculate_whole_plan(Plan& plan, const TrusteeRule& rule, const ProgressReport& report = {});
void calculate_whole_plan(Plan& plan, const ProgressReport& report = {});
// The steps of "P" before the pro-rata run: everything up to and including
// the fixed creditors' payments. None of them reads the unsecured percent,
// so plans that differ only in that percent share this part.
void calculate_whole_plan_fixed_part(Plan& plan, const TrusteeRule& rule, const ProgressReport& report = {});

// The steps the two answers are made of.
// Month totals rows 2..5 of every month become 0.
void clear_month_totals(Plan& plan);
// Every pro-rata creditor: status N, every cell that is a payment (neither 0
// nor the start mark) becomes 0.
void clear_prorata_data(Plan& plan);
// The cells of one row that are payments become 0; start marks stay.
void clear_row_payments(PlanRow& row);
// A months field reading as 0 becomes the plan duration's text.
void default_months(const Plan& plan, PlanRow& row);
// Rows 2..4 of month_totals rebuilt from every payment cell (neither 0 nor
// the start mark) of every creditor, adding its trustee share under `rule`.
void rebuild_month_totals(Plan& plan, const TrusteeRule& rule = TrusteeRule{});

}  // namespace tallowmere
