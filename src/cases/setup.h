// The suite's setup file SETUP.DAT (where the current case lives), the case
// path built from it, and the hand-off flag TRANSIT.DAT for the menu program.
// Both programs use these; both files sit in the suite folder, which every
// function here is given (an empty path: the current directory, whose
// files are then named relatively).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tallowmere {

inline constexpr int setup_record_length = 91;

struct SetupRecord {
  std::string data_drive;      // 1
  std::string data_directory;  // 60
  std::string reserved_a;      // 8
  std::string case_name;       // 8
  std::string reserved_b;      // 2
  std::string reserved_c;      // 12

  static SetupRecord from_bytes(const std::string& record);  // blank-padded to 91
  std::string to_bytes() const;                              // exactly 91 characters
};

// A file of the suite folder, found whatever the case of its name.
std::filesystem::path suite_file(const std::filesystem::path& folder, std::string_view name);

// Reads record 1 of SETUP.DAT in the suite folder. A missing or unreadable
// file is a SuiteError naming the file and the folder; the file is never
// created.
SetupRecord read_setup_file(const std::filesystem::path& folder);

// drive + ":\" + trimmed directory + trimmed case name; leading blanks stay,
// no separator is added between directory and name.
std::string case_path(const SetupRecord& setup);

// Refuses a setup that would take a program outside its drive or onto no
// case, before anything is created: a data directory with a "." or ".."
// component, a case name holding a path separator, a drive colon or "..",
// and (unless `name_may_be_empty`) a blank case name ("no case is chosen").
// A SuiteError saying what SETUP.DAT holds and what to do.
void check_case_location(const SetupRecord& setup, bool name_may_be_empty = false);
// Only the data directory's part of that check (for commands that choose
// or make a case rather than open the current one).
void check_data_directory(const SetupRecord& setup);

// The hand-off file between the menu and the programs it starts, in the
// suite folder: one record of one character.
inline constexpr std::string_view handoff_file_name = "TRANSIT.DAT";
inline constexpr std::size_t handoff_record_length = 1;

// Writes "Y" into record 1 of TRANSIT.DAT in the suite folder; any further
// bytes the file held stay as they were.
void write_handoff_flag(const std::filesystem::path& folder);

}  // namespace tallowmere
