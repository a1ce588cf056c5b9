// Making a suite folder on a fresh machine: SETUP.DAT (drive C, data
// directory DATA\, no case chosen yet), the commented settings file
// tallowmere.toml, the data folder DATA, the help files
// of the income and expenses program, and the menu program KELDRAMO.EXE as
// a link to the installed (or built) menu.
#pragma once

#include <filesystem>
#include <string_view>

namespace tallowmere {

inline constexpr std::string_view suite_data_drive = "C";
inline constexpr std::string_view suite_data_directory = "DATA\\";
inline constexpr std::string_view suite_data_folder = "DATA";
inline constexpr std::string_view menu_program_name = "KELDRAMO.EXE";
inline constexpr std::string_view help_file_names[] = {"HELPGENL.OVL", "HELPSEC5.OVL"};

struct SuiteSources {
  std::filesystem::path menu_program;  // the menu executable KELDRAMO.EXE links to
  std::filesystem::path help_folder;   // holds the help files
};

// Where this installation keeps the menu (beside the running program) and
// the help files (share/tallowmere beside its bin folder, the configured
// data folder, or the source tree's demo folder for a build tree).
SuiteSources installed_suite_sources();

// True when the menu program is the one of a CMake build folder (its folder
// holds CMakeCache.txt), which a suite folder's link outlives only as long
// as that build folder stays.
bool menu_in_build_tree(const SuiteSources& sources);

// Makes the suite folder `folder` (created when missing). Refused with a
// SuiteError before anything is written when the folder holds a SETUP.DAT
// already or a source is missing.
void init_suite_folder(const std::filesystem::path& folder, const SuiteSources& sources);

}  // namespace tallowmere
