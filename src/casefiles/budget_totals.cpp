// Reading the two stored totals of the case's income and expenses file,
// after its record is checked.
#include "casefiles/budget_totals.h"

#include "cases/income_record_layout.h"
#include "files/record_file.h"
#include "suite/number.h"

namespace tallowmere {

namespace {

constexpr std::string_view income_extension = ".INC";

// The number a total field of the record holds.
double total_of(std::string_view record, int field) {
  return read_number(record.substr(income_field_offset(field), static_cast<std::size_t>(field_place(field).width)));
}

// The last component of a DOS path ("C:\DATA\DEMO" -> "DEMO").
std::string last_component(const std::string& dos_path) {
  const std::size_t cut = dos_path.find_last_of("\\:");
  return cut == std::string::npos ? dos_path : dos_path.substr(cut + 1);
}

}  // namespace

BudgetTotals budget_totals_of(std::string_view record) {
  const std::string padded = record_at(record, static_cast<std::size_t>(income_record_length), 1);
  return {total_of(padded, total_field::income), total_of(padded, total_field::expenses)};
}

std::string case_file_shown_name(const std::string& case_path, std::string_view extension) {
  return last_component(case_path) + std::string(extension);
}

std::string unknown_reason_of(const RecordCheck& check, std::string_view missing_words, std::string_view shown) {
  if (check.state == RecordState::missing) return std::string(missing_words) + std::string(shown);
  return unknown_record_text(check, shown);
}

BudgetTotalsReading read_case_budget_totals(const Case& kase) {
  const CheckedRecord checked = read_checked_income_record(kase.file(CaseFile::income));
  BudgetTotalsReading reading;
  reading.state = checked.check.state;
  reading.unknown_reason =
      unknown_reason_of(checked.check, missing_income_words, kase.name() + std::string(income_extension));
  if (checked.check.sound()) reading.totals = budget_totals_of(checked.record);
  return reading;
}

}  // namespace tallowmere
