// The cases of a suite folder: the data folder SETUP.DAT names, the cases
// found in it, and making one of them the current case (SETUP.DAT's case
// name). The data folder is found through the drive map; SETUP.DAT is in
// the suite folder the caller names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cases/setup.h"
#include "files/paths.h"

namespace tallowmere {

// Where a program of the suite works: the suite folder (SETUP.DAT,
// TRANSIT.DAT, KELDRAMO.EXE; an empty path is the current directory) and
// the drive map the data folder and the case files are found through.
struct SuiteFolder {
  std::filesystem::path path;
  DriveMap drives;
};

inline constexpr std::size_t case_name_width = 8;  // SETUP.DAT's case name
inline constexpr std::string_view suite_setup_file = "SETUP.DAT";

// The DOS path of the data folder: drive + ":\" + the trimmed directory.
std::string data_folder_path(const SetupRecord& setup);
// The data folder on the host.
std::filesystem::path data_folder(const SetupRecord& setup, const DriveMap& drives);

// The current case's name (SETUP.DAT's case name without trailing blanks;
// empty when none is chosen).
std::string current_case_name(const SetupRecord& setup);

// Names of the cases in the data folder, sorted: the stems (1 to 8
// characters) of its case files, each once whatever the case of its
// spelling. None when the folder is missing.
std::vector<std::string> list_cases(const SetupRecord& setup, const DriveMap& drives);
// The same for a data folder already found on the host.
std::vector<std::string> list_cases_in(const std::filesystem::path& data_folder);

// The case of that name in the data folder, matched without regard to
// case, as it is spelled on disk; empty when there is none.
std::string find_case(const SetupRecord& setup, const DriveMap& drives, std::string_view name);
std::string find_case_in(const std::filesystem::path& data_folder, std::string_view name);

// Whether two case names name the same case (file names are matched
// without regard to case).
bool same_case_name(std::string_view a, std::string_view b);

// Whether a name can be a case name: 1 to 8 characters of the suite's file
// name characters (letters, digits, $#&@()-_{}'~!), no blanks or "\".
bool valid_case_name(std::string_view name);
// What a case name may hold, for the messages that refuse one.
inline constexpr std::string_view case_name_rule =
    "a case name is 1 to 8 characters, each a letter, a digit or one of $#&@()-_{}'~! (no blanks, no dots, no \\)";

// Makes `name` the current case: writes SETUP.DAT's case name in the suite
// folder (the other fields and any further bytes of the file stay as they
// were).
void make_current_case(SetupRecord& setup, const std::filesystem::path& suite_folder, std::string_view name);

}  // namespace tallowmere
