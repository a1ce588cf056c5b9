// A case's Schedules I and J read from its income and expenses record
// (".INC"), checked first: the schedules, or why there are none. What the
// schedules command lays out and what the feasibility test takes its budget
// from (line 23c).
#pragma once

#include <optional>
#include <string>

#include "cases/budget_record_check.h"
#include "cases/case.h"
#include "filing/schedules.h"

namespace tallowmere {

struct SchedulesReading {
  std::optional<Schedules> schedules;        // exactly when the record is sound
  RecordState state = RecordState::missing;  // sound, missing, no_record or damaged
  // The words after "not known: ": "no income and expenses file DEMO.INC",
  // "DEMO.INC holds no record yet", "DEMO.INC is damaged (field 27 holds
  // 'x1')". Empty when sound.
  std::string unknown_reason;
};

// Reads at most the record; the file is not created when missing. A name
// that is no regular file, or that cannot be read, is a SuiteError.
SchedulesReading read_case_schedules(const Case& kase);

// The budget the feasibility test holds a plan against, in whole cents:
// Schedule J line 23c (named by schedule_budget_name).
inline double schedule_budget_cents(const Schedules& schedules) { return static_cast<double>(schedules.net_income); }

}  // namespace tallowmere
