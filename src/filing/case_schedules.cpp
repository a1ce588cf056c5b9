#include "filing/case_schedules.h"

#include "casefiles/budget_totals.h"
#include "files/paths.h"

namespace tallowmere {

SchedulesReading read_case_schedules(const std::string& case_path) {
  const CheckedRecord checked = read_checked_income_record(host_path(case_path + ".INC"));
  SchedulesReading reading;
  reading.state = checked.check.state;
  const std::string shown = case_file_shown_name(case_path, ".INC");
  if (checked.check.sound()) {
    reading.schedules = schedules_of(checked.record);
  } else if (checked.check.state == RecordState::missing) {
    reading.unknown_reason = "no income and expenses file " + shown;
  } else {
    reading.unknown_reason = unknown_record_text(checked.check, shown);
  }
  return reading;
}

}  // namespace tallowmere
