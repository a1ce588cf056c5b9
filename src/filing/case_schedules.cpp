#include "filing/case_schedules.h"

#include "casefiles/budget_totals.h"

namespace tallowmere {

SchedulesReading read_case_schedules(const Case& kase) {
  const CheckedRecord checked = read_checked_income_record(kase.file(CaseFile::income));
  SchedulesReading reading;
  reading.state = checked.check.state;
  const std::string shown = kase.name() + std::string(case_file_extension(CaseFile::income));
  reading.unknown_reason = unknown_reason_of(checked.check, missing_income_words, shown);
  if (checked.check.sound()) reading.schedules = schedules_of(checked.record);
  return reading;
}

}  // namespace tallowmere
