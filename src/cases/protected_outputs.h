// Outputs the user names (a PDF report, a CSV table, a printer file),
// checked before a byte of them is written: an output may not be a file a
// program of the suite relies on (a file of any case in the data folders,
// the suite folder's own files), nor the other output of the same command.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "cases/case.h"
#include "cases/case_folder.h"
#include "cases/setup.h"
#include "files/paths.h"

namespace tallowmere {

// A file of the suite folder no output may be, and what it is, in words.
struct SuiteFolderFile {
  std::string_view name;  // matched regardless of case
  std::string_view what;
};

inline constexpr SuiteFolderFile suite_folder_files[] = {
    {suite_setup_file, "the suite's setup file"},
    {handoff_file_name, "the menu's hand-off file"},
    {"KELDRAMO.EXE", "the suite's menu program"},
    {"HELPGENL.OVL", "a help file of the suite"},
    {"HELPSEC5.OVL", "a help file of the suite"},
    {"tallowmere.toml", "the suite's settings file"},
    {"tallowmere.toml.lock", "the lock of the suite's settings file"},
};

// Where the files no output may be are: the suite folder's files above, and
// in each case folder every name ending in an extension of case_file_table
// (any case, any stem: a file there named DEMO.PL1 is a plan file of case
// DEMO whether or not the case has others yet). A file added to that table
// is protected with it.
struct ProtectedFiles {
  std::filesystem::path suite_folder;               // "" : the current directory
  std::vector<std::filesystem::path> case_folders;  // the data folder, the case's own folder
};

// What a program has at hand: the suite folder and the drive map, with
// SETUP.DAT's data folder found through it (none when SETUP.DAT cannot be
// read: its name stays protected all the same), and the folder of the case
// the program works on.
ProtectedFiles protected_files(const std::filesystem::path& suite_folder, const DriveMap& drives);
ProtectedFiles protected_files(const std::filesystem::path& suite_folder, const DriveMap& drives, const Case& kase);

// Refuses an output that is, or resolves to, one of those files: through
// symbolic links, "..", and another spelling of the name (compared by
// device and inode where the file is there, by its real folder and its name
// regardless of case where it is not). A SuiteError "refused: out.csv is
// DEMO.PL1, a file of case DEMO; nothing was written".
void check_output_path(const std::filesystem::path& output, const ProtectedFiles& files);

// The same for all the outputs of one command, and two of them that are
// one file are refused too. An empty path (an output not asked for) is
// passed over.
void check_output_paths(const std::vector<std::filesystem::path>& outputs, const ProtectedFiles& files);

}  // namespace tallowmere
