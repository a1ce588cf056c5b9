// Stored plans are never replaced without asking: storing into a slot that
// holds a plan is refused unless the caller asks to replace it, and a plan
// replaced that way is kept aside in the case's ".KEPT" file (a name no DOS
// file of the suite has), where 'tallowmere recover --kept' lists it and
// stores it back into a slot, byte for byte as the slot held it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casefiles/plan_copies.h"
#include "cases/case.h"
#include "platform/error.h"

namespace tallowmere {

// One plan kept aside.
struct KeptPlan {
  int number = 0;       // its number among the case's kept plans, never reused while it is kept
  std::string kept_at;  // local time, "2026-12-24 18:30:05 CET"
  int slot = 0;         // the slot it was replaced in
  PlanRecords records;  // the slot's header record and rows as they were
};

// At most this many plans are kept; keeping one more drops the oldest.
inline constexpr std::size_t kept_plan_limit = 9;
// The largest kept plans file that is read.
inline constexpr std::size_t kept_plans_size_limit = 4096 + kept_plan_limit * (256 + plan_records_size_limit);

// The case's kept plans, oldest first (none when there is no file). Never
// read through a link, nor beyond kept_plans_size_limit; a file not in the
// form the suite writes is a SuiteError naming it and why. The records are
// the slot's as they were (a plan the DOS editor stored included), so they
// are checked for their form, not for being what today's F2 writes.
std::vector<KeptPlan> read_kept_plans(const Case& kase);

// Whether a slot holds a stored plan: its flag in the plan directory says
// so, or its creditor file holds records (a plan the flag has lost is not
// overwritten unasked either).
bool slot_holds_plan(const Case& kase, int slot);
// The slots that hold none, in order.
std::vector<int> free_plan_slots(const Case& kase);
// "2", "2 or 3", "1, 2 or 3" (with `last_joiner` "or"; "and" likewise).
std::string slot_list_text(const std::vector<int>& slots, std::string_view last_joiner);

// A store refused because the slot holds a plan: "plan 1 of case DEMO
// holds a stored plan: nothing stored. --replace replaces it
// (the plan there is kept aside, 'tallowmere recover --kept' lists it); the
// free slots are 2 and 3" (or "... no slot is free").
class SlotHoldsPlan : public SuiteError {
 public:
  SlotHoldsPlan(const Case& kase, int slot);
};

// What storing into a slot did beside storing.
struct SlotStore {
  std::optional<int> kept_number;  // the plan replaced, kept aside under this number
  std::vector<int> dropped;        // the oldest kept plans dropped to stay within the limit
  std::string leftover_failure;    // a kept plan stored back that could not be taken off the list: why
  // One line for each of the above ("" when there is nothing to say):
  // "the plan that was in plan 1 is kept aside as kept plan 3 ('tallowmere
  // recover --kept' lists it)"; "kept plan 1 is dropped: at most 9 plans are
  // kept".
  std::vector<std::string> notes(int slot) const;
};

// Makes `slot` ready to be written: nothing when it holds no plan; a plan
// there is SlotHoldsPlan unless `replace`, and with `replace` it is kept
// aside first (the oldest kept plans dropped beyond the limit, but never
// kept plan `being_stored`). Only while the caller holds the case's VELDOR
// lock.
SlotStore make_room_in_slot(const Case& kase, int slot, bool replace, int being_stored = 0);

// Stores the records into `slot` through the journalled slot save
// (write_slot_records) after make_room_in_slot. `from_kept`: the number of
// the kept plan these records are, taken off the list once stored (a
// failure to do so is leftover_failure: the plan is stored all the same).
// When the store fails, the plan just kept aside is taken off the list
// again and the SuiteError goes on.
SlotStore store_plan_records(const Case& kase, int slot, const PlanRecords& records, bool replace, int from_kept = 0);

// Takes kept plan `number` off the list (the file removed with the last).
void forget_kept_plan(const Case& kase, int number);

}  // namespace tallowmere
