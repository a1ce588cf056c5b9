// The four slot operations the plan editor calls: load_plan, store_plan,
// delete_plan and choose_plan_slot. Each shows the one-line slot list in
// screen rows 21-25 and is driven by read_command_key (Left/Right move with
// wrap, Enter/Down choose, Esc cancels).
#pragma once

#include <string>
#include <string_view>

#include "plan/plan.h"
#include "terminal/console.h"

namespace tallowmere {

// The slot chosen (1..3), or slot 0 and cancelled on Esc.
struct SlotChoice {
  int slot = 0;
  bool cancelled = false;
};

// Screen texts of the slot lists.
inline constexpr std::string_view slot_label_prefix = " PLAN NUMBER ";
inline constexpr std::string_view state_avail = "  AVAIL ";
inline constexpr std::string_view state_empty = "  EMPTY ";
inline constexpr std::string_view state_filed = "  FILED ";
inline constexpr std::string_view state_used = "  USED  ";
inline constexpr std::string_view using_the = "USING THE ";
inline constexpr std::string_view then_press_enter = "THEN PRESS  <ENTER>.";
inline constexpr std::string_view loading_a_plan = " LOADING A PLAN ";
inline constexpr std::string_view storing_a_plan = " STORING A PLAN ";
inline constexpr std::string_view deleting_a_plan = " DELETING A  PLAN ";

// Lets the user pick a slot in use (Enter only on "  AVAIL "). On a choice
// the whole plan is replaced by the stored one (Plan::row_count() is the
// file's record count, at least 8, see read_stored_plan) and current_plan
// becomes the slot. On Esc nothing changes and the result is cancelled.
// Rows 21-24 are blanked afterwards either way. The caller re-derives the
// calendar. A read error is a SuiteError; plan and current_plan are then
// unchanged.
SlotChoice load_plan(Console& console, const std::string& case_path, Plan& plan, int& current_plan);

// Lets the user pick any slot and stores the plan there (see
// write_stored_plan); current_plan becomes the slot. On Esc nothing is
// written but the current plan's flag in the directory (when it was not
// set) and current_plan stays. On a SuiteError the slot's files, its flag
// and current_plan are as they were.
SlotChoice store_plan(Console& console, const std::string& case_path, const Plan& plan, int& current_plan);

// Lets the user pick a slot in use other than current_plan (the highlight
// skips it) and deletes that plan (see erase_stored_plan). The plan in
// memory is not touched.
SlotChoice delete_plan(Console& console, const std::string& case_path, int current_plan);

// Lets the user pick any slot and returns it; writes nothing. The caller
// creates the default plan there (import_case_creditors) unless it is the
// current plan's slot.
SlotChoice choose_plan_slot(Console& console, const std::string& case_path);

}  // namespace tallowmere
