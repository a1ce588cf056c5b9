// The case's unsaved plan: a plan with changes that the editor dropped (Esc,
// or F3 or F4 over it) is kept in one file beside the case files, the
// case's ".UNSAVED", a name no DOS file of the suite has, replaced atomically
// each time and never read by the plan editor. 'tallowmere recover' shows
// it and stores it into a slot, byte for byte as F2 would have. A case
// folder is shared, so the file is trusted no more than any other: a link
// in its place is never written through nor read, and what it holds is
// checked as a plan F2 writes before it is stored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "casefiles/plan_copies.h"
#include "cases/case.h"
#include "plan/plan.h"

namespace tallowmere {

struct UnsavedPlan {
  std::string dropped_at;                // local time, "2026-12-24 18:30:05 CET"
  int slot = 0;                          // the slot it was loaded from or last saved to (0: none)
  std::string header_record;             // as store_plan writes it (2319 characters)
  std::vector<std::string> row_records;  // as store_plan writes them (833 each)
};

// The largest unsaved plan file that is read: its few lines of text and the
// largest plan (plan_copies.h).
inline constexpr std::size_t unsaved_plan_size_limit = 4096 + plan_records_size_limit;

// The plan in the form F2 stores it: header record, then every row record.
std::string stored_form(const Plan& plan);

// Keeps `plan`, dropped now from `slot`, as the case's unsaved plan
// (replacing the one kept before). A symbolic link in its place is replaced
// by the file; what it points to is not touched (replace_own_file).
void keep_unsaved_plan(const Case& kase, int slot, const Plan& plan);
// The case's unsaved plan; nullopt when there is none. Never read through
// a link, nor more than unsaved_plan_size_limit bytes. A file that is not
// in the form above, or whose records are not a plan as F2 writes one
// (plan_records_problem), is a SuiteError naming it and why: "the unsaved
// plan DATA/DEMO.UNSAVED is damaged: its row 3 is not one the plan editor
// writes; it is not stored (removing it by hand drops it)".
std::optional<UnsavedPlan> read_unsaved_plan(const Case& kase);
// Removes it (no error when there is none; a link is removed, not what it
// points to).
void remove_unsaved_plan(const Case& kase);
// Whether the case's unsaved plan is exactly `plan` (in its stored form).
bool unsaved_plan_is(const Case& kase, const Plan& plan);

// What storing the unsaved plan did beyond storing it: the plan is stored
// and `removed` says whether the file is gone; when not, `removal_failure`
// says why (the plan then stands both in the slot and in the file).
struct StoredUnsavedPlan {
  bool removed = true;
  std::string removal_failure;
};
// Stores the unsaved plan into `slot` through the journalled slot save (the
// slot marked in use), then removes it. A SuiteError when there is none,
// when it is damaged (nothing stored), or when the store fails. Whether the
// slot may be replaced is the caller's (kept_plans.h: make_room_in_slot).
StoredUnsavedPlan store_unsaved_plan(const Case& kase, int slot);

// The line that tells how to store the unsaved plan, naming the free slots:
//   store it with: tallowmere recover --slot N (N: 1, 2 or 3, all free)
//   store it with: tallowmere recover --slot N (N: 2 or 3, free; plan 1
//   holds a stored plan, which --replace keeps aside)
//   store it with: tallowmere recover --slot N --replace (no slot is free:
//   the plan replaced is kept aside, 'tallowmere recover --kept' lists it)
std::string unsaved_plan_hint(const Case& kase);

}  // namespace tallowmere
