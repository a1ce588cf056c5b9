// Test helpers for MARDELI: a case folder in a fresh temporary directory
// that is drive C and the current directory for the test's lifetime, and
// records built field by field.
#pragma once

#include <map>
#include <string>

#include "income/income_record.h"
#include "suite/number.h"
#include "support/case_folder.h"
#include "support/scratch_folder.h"

namespace tallowmere::testing {

inline constexpr const char* smith_case = "C:\\SMITH";

class IncomeCase {
 public:
  IncomeCase() : current_(folder_.path()) {}

  const ScratchFolder& folder() const { return folder_; }
  // The case C:\SMITH and its income file here.
  Case smith() const { return folder_.smith(); }
  std::filesystem::path income_file() const { return smith().file(CaseFile::income); }
  void put_record(const std::string& record) const { folder_.put("SMITH.INC", record); }
  std::optional<std::string> stored() const { return folder_.get("SMITH.INC"); }

 private:
  CaseFolder folder_;
  CurrentFolderGuard current_;
};

// A record of blanks with the given fields set (each padded to its width:
// amounts right-aligned when given as a number text, texts left-aligned).
inline IncomeExpenseRecord record_with(const std::map<int, std::string>& values) {
  IncomeExpenseRecord record = cut_income_record("");
  for (const auto& [field, text] : values) {
    record[field] = left_justify(text, static_cast<std::size_t>(field_place(field).width));
  }
  return record;
}

// An amount as the record holds it.
inline std::string amount(long long value) { return format_amount_text(static_cast<double>(value)); }

}  // namespace tallowmere::testing
