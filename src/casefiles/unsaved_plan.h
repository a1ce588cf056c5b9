// The case's unsaved plan: a plan with changes that the editor dropped (Esc,
// or F3 or F4 over it) is kept in one file beside the case files, the
// case's ".UNSAVED", a name no DOS file of the suite has, replaced atomically
// each time and never read by the plan editor. 'tallowmere recover' shows
// it and stores it into a slot, byte for byte as F2 would have.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cases/case.h"
#include "plan/plan.h"

namespace tallowmere {

struct UnsavedPlan {
  std::string dropped_at;                // local time, "2026-12-24 18:30:05 CET"
  int slot = 0;                          // the slot it was loaded from or last saved to (0: none)
  std::string header_record;             // as store_plan writes it (2319 characters)
  std::vector<std::string> row_records;  // as store_plan writes them (833 each)
};

// The plan in the form F2 stores it: header record, then every row record.
std::string stored_form(const Plan& plan);

// Keeps `plan`, dropped now from `slot`, as the case's unsaved plan
// (replacing the one kept before).
void keep_unsaved_plan(const Case& kase, int slot, const Plan& plan);
// The case's unsaved plan; nullopt when there is none. A file that is not
// in the form above is a SuiteError naming it.
std::optional<UnsavedPlan> read_unsaved_plan(const Case& kase);
// Removes it (no error when there is none).
void remove_unsaved_plan(const Case& kase);
// Whether the case's unsaved plan is exactly `plan` (in its stored form).
bool unsaved_plan_is(const Case& kase, const Plan& plan);
// Stores the unsaved plan into `slot` through the journalled slot save (the
// slot marked in use), then removes it. A SuiteError when there is none.
void store_unsaved_plan(const Case& kase, int slot);

// transitional: callers in cli/ move to the Case after the merge (a DOS case
// path through the process environment's drives).
void keep_unsaved_plan(const std::string& case_path, int slot, const Plan& plan);
std::optional<UnsavedPlan> read_unsaved_plan(const std::string& case_path);
void store_unsaved_plan(const std::string& case_path, int slot);

}  // namespace tallowmere
