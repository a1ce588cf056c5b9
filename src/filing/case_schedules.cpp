#include "filing/case_schedules.h"

namespace tallowmere {

SchedulesReading read_case_schedules(const Case& kase) {
  const CheckedRecord checked = read_checked_income_record(kase.file(CaseFile::income));
  SchedulesReading reading;
  reading.state = checked.check.state;
  const std::string shown = kase.name() + std::string(case_file_extension(CaseFile::income));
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
