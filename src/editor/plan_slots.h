// The four slot operations the plan editor calls: load_plan, store_plan,
// delete_plan and choose_plan_slot. Each reads the case's plan directory,
// shows its slot list (views/slot_lists.h) and does the file work of the
// choice.
#pragma once

#include "cases/case.h"
#include "plan/plan.h"
#include "terminal/console.h"
#include "views/slot_lists.h"

namespace tallowmere {

// Lets the user pick a slot in use (Enter only on "  AVAIL "). On a choice
// the whole plan is replaced by the stored one (Plan::row_count() is the
// file's record count, at least 8, see read_stored_plan) and current_plan
// becomes the slot. On Esc nothing changes and the result is cancelled.
// Rows 21-24 are blanked afterwards either way. The caller re-derives the
// calendar. A read error is a SuiteError; plan and current_plan are then
// unchanged.
SlotChoice load_plan(Console& console, const Case& kase, Plan& plan, int& current_plan);

// Lets the user pick any slot and stores the plan there (see
// write_stored_plan); current_plan becomes the slot. On Esc nothing is
// written but the current plan's flag in the directory (when it was not
// set) and current_plan stays. On a SuiteError the slot's files, its flag
// and current_plan are as they were.
SlotChoice store_plan(Console& console, const Case& kase, const Plan& plan, int& current_plan);

// Lets the user pick a slot in use other than current_plan (the highlight
// skips it) and deletes that plan (see erase_stored_plan). The plan in
// memory is not touched.
SlotChoice delete_plan(Console& console, const Case& kase, int current_plan);

// Lets the user pick any slot and returns it; writes nothing. The caller
// creates the default plan there (import_case_creditors) unless it is the
// current plan's slot.
SlotChoice choose_plan_slot(Console& console, const Case& kase);

}  // namespace tallowmere
