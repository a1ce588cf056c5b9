// The case's income and expenses file (its ".INC"), one record of
// 1737 characters. Read once when the editor starts, replaced atomically
// when it saves; checked for writing before anything is drawn.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "cases/budget_record_check.h"

namespace tallowmere {

// Makes sure the record can be read now and written at the save, without
// creating the file: its folder must exist and a scratch file there must
// go through the save's own steps (created, a byte written and flushed,
// renamed, removed), and an existing file must be a regular file that opens
// for reading and for writing. Throws a SuiteError naming the file and the
// reason. What still fails later (a disk that fills up, a folder made
// read-only meanwhile) is offered again by the editor's save.
void check_income_file(const std::filesystem::path& path);

// Record 1, blank-padded; all blanks when the file does not exist yet.
std::string read_income_record(const std::filesystem::path& path);
// Writes record 1 (every other byte of the file kept), atomically.
void write_income_record(const std::filesystem::path& path, std::string_view record);

// The record the editor starts with and what the file held: read through
// the record check (no more than one record is read, whatever the file's
// size). A sound record is taken as it is; a damaged one is read as
// read_income_record reads it, so the user sees what can be repaired; a
// missing or empty file gives blanks.
struct IncomeFileStart {
  RecordCheck check;
  std::string record;
};
IncomeFileStart read_income_file_start(const std::filesystem::path& path);

// Keeps the file at `path` as it is now under `copy` (an older copy there
// is replaced): a second name for the same bytes where the file system has
// hard links (the save then renames a new file over the record's name, so
// the kept one never changes), otherwise a copy written atomically. Throws
// a SuiteError naming the file and the reason; the record file is
// untouched either way.
void keep_damaged_income_file(const std::filesystem::path& path, const std::filesystem::path& copy);

// Replaces the file with exactly the record, atomically: what a damaged
// file held besides it is not carried over.
void replace_income_file(const std::filesystem::path& path, std::string_view record);

}  // namespace tallowmere
