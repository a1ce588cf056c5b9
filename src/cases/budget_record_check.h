// Whether the records the debtor's budget is read from can be believed:
// MARDELI's income and expenses record (".INC") and the plan-data record
// (".I13"), checked as read, before any figure is taken from them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tallowmere {

enum class RecordState {
  missing,    // there is no such file (only the readers say this)
  no_record,  // an empty file: the record is not written yet
  damaged,    // not a record of this file; the reason says why
  sound,
};

struct RecordCheck {
  RecordState state = RecordState::sound;
  // Damaged: what is wrong, "field 27 holds 'x1'", "1000 bytes, not one
  // record of 1737". Bytes that are not printable are shown as \xNN.
  std::string reason;

  bool sound() const { return state == RecordState::sound; }
};

// An ".INC" of `size` bytes whose first bytes are `content`: sound when it
// is exactly one record (1737 bytes) whose amount fields (3 to 57 but the
// descriptions, and the totals 94 to 97) each hold blanks only, or a numeral
// right-aligned in the field as MARDELI writes it: blanks, an optional minus,
// digits, and an optional point followed by digits (the print form MARDELI
// gives a value that is not whole), with at least one digit and nothing after
// it. Totals that disagree with their items are sound; the text fields and
// the carried fields 1 and 2 are not looked at. Empty is no record yet.
RecordCheck check_income_record(std::string_view content, std::uintmax_t size);
inline RecordCheck check_income_record(std::string_view content) {
  return check_income_record(content, content.size());
}

// A ".I13" likewise: one record of 1560 bytes, maybe followed by what DOS
// leaves at the end of a file (CR LF, ^Z, or both), whose disposable income
// (characters 1551-1560) is blank or a numeral as above, with blanks allowed
// on either side. The rest of the record is not looked at.
RecordCheck check_plan_data_record(std::string_view content, std::uintmax_t size);
inline RecordCheck check_plan_data_record(std::string_view content) {
  return check_plan_data_record(content, content.size());
}

// A checked file: its record (exactly the record length) when it is sound.
struct CheckedRecord {
  RecordCheck check;
  std::string record;
};

// Read and check a case's ".INC" or ".I13" at `path` (an existing name is
// found whatever its case). Reads no more than the record and what may
// follow it: a larger file is damaged by its size alone. A missing file is
// RecordState::missing; a name that is no regular file, or that cannot be
// read, is a SuiteError naming the file and the reason.
CheckedRecord read_checked_income_record(const std::filesystem::path& path);
CheckedRecord read_checked_plan_data_record(const std::filesystem::path& path);

// What a reader says of a file that gives no figure, the words after
// "not known: ": "DEMO.INC holds no record yet", "DEMO.INC is damaged
// (field 27 holds 'x1')". `file_name` is the name to show ("DEMO.INC").
// Empty for a sound or missing file: a missing file is named in each
// caller's own words.
std::string unknown_record_text(const RecordCheck& check, std::string_view file_name);

}  // namespace tallowmere
