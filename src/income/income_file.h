// The case's income and expenses file (its ".INC"), one record of
// 1737 characters. Read once when the editor starts, replaced atomically
// when it saves; checked for writing before anything is drawn.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

}  // namespace tallowmere
