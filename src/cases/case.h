// One case of the suite, resolved once at start: its name, its DOS path
// (C:\DATA\SMITH, which every case file name starts with), the host folder
// its files live in, and the one table of the files a case has. The folder
// is found once; each file's own name is still matched case-insensitively
// at every call, since files appear while a program runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cases/setup.h"
#include "files/paths.h"

namespace tallowmere {

// The files of a case: DOS path + extension.
enum class CaseFile {
  creditors,       // .MAT, the case's creditors (written by the suite)
  plan_directory,  // .PLD, the three slot flags
  plan_headers,    // .PLO, header record n = slot n
  plan_slot_1,     // .PL1-.PL3, each slot's plan rows
  plan_slot_2,
  plan_slot_3,
  plan_data,       // .I13, the Chapter 13 plan-data record (written by the suite)
  income,          // .INC, MARDELI's income and expenses record
  lock,            // .LCK, the editors' lock (no DOS program reads it)
  journal,         // .JNL, the journal of a slot save in progress
  unsaved_plan,    // .UNSAVED, a changed plan the editor dropped
  kept_plans,      // .KEPT, the stored plans replaced on request, kept aside
  filing_facts,    // .FACTS.toml, the case's filing facts (no DOS program reads it)
  damaged_income,  // .INC.DAMAGED, a damaged .INC as MARDELI found it, kept before its first save
};

struct CaseFileKind {
  std::string_view extension;
  std::size_t record_length;  // the fixed record's length; 0: not a record file
  CaseFile file;
  bool makes_case;  // a file of this kind in the data folder is a case
  bool plan_file;   // written by a slot save, or kept beside its files
};

// Each extension once. A file a later program keeps with the case is a row
// here (and an enumerator above).
inline constexpr CaseFileKind case_file_table[] = {
    {".MAT", 626, CaseFile::creditors, true, false},
    {".PLD", 3, CaseFile::plan_directory, true, true},
    {".PLO", 2319, CaseFile::plan_headers, true, true},
    {".PL1", 833, CaseFile::plan_slot_1, false, true},
    {".PL2", 833, CaseFile::plan_slot_2, false, true},
    {".PL3", 833, CaseFile::plan_slot_3, false, true},
    {".I13", 1560, CaseFile::plan_data, true, false},
    {".INC", 1737, CaseFile::income, true, false},
    {".LCK", 0, CaseFile::lock, false, false},
    {".JNL", 0, CaseFile::journal, false, true},
    {".UNSAVED", 0, CaseFile::unsaved_plan, false, true},
    {".KEPT", 0, CaseFile::kept_plans, false, true},
    {".FACTS.toml", 0, CaseFile::filing_facts, false, false},
    {".INC.DAMAGED", 0, CaseFile::damaged_income, false, false},
};

constexpr const CaseFileKind& case_file_kind(CaseFile file) { return case_file_table[static_cast<std::size_t>(file)]; }
constexpr std::string_view case_file_extension(CaseFile file) { return case_file_kind(file).extension; }
constexpr std::size_t case_file_record_length(CaseFile file) { return case_file_kind(file).record_length; }

// The creditor file of plan slot 1..3 (checked by the caller).
constexpr CaseFile plan_slot_file(int slot) {
  return static_cast<CaseFile>(static_cast<int>(CaseFile::plan_slot_1) + slot - 1);
}

class Case {
 public:
  // The case whose files are `dos_path` + extension, its folder resolved
  // through `drives` now. `name` is what the messages and the settings call
  // it.
  Case(std::string name, const std::string& dos_path, const DriveMap& drives);
  // The same with its folder already found on the host.
  Case(std::string name, std::string dos_path, std::filesystem::path folder);

  const std::string& name() const { return name_; }
  const std::string& dos_path() const { return dos_path_; }
  // The host folder of the case files ("" : the current directory).
  const std::filesystem::path& folder() const { return folder_; }

  // The host path of one of its files, found whatever the case of its name.
  std::filesystem::path file(CaseFile file) const;
  // Its DOS name (C:\DATA\SMITH.PLD), for messages.
  std::string dos_name(CaseFile file) const { return dos_path_ + std::string(case_file_extension(file)); }

  // How every message names the case: "case SMITH".
  std::string shown() const;
  // The same with the host folder of its files, for a message about
  // finding them: "case SMITH in /home/ann/chapter13/DATA".
  std::string shown_in_folder() const;

 private:
  std::string name_;
  std::string dos_path_;
  std::string stem_;  // the last component of the DOS path
  std::filesystem::path folder_;
};

// A case as messages name it with the host folder it is looked for in,
// for a case that has no Case (yet): "case SMITH in /home/ann/DATA".
std::string case_shown_in(std::string_view name, const std::filesystem::path& folder);

// The case whose files are `dos_path` + extension, named by its last
// component.
Case case_at(const std::string& dos_path, const DriveMap& drives);

// Which case a program works on.
struct CaseChoice {
  // A case named on a command line (--case NAME): found in the data folder
  // whatever the case of its spelling, and named as it is spelled on disk.
  std::optional<std::string> wanted;
  // Without `wanted`: whether SETUP.DAT may name no case (the commands that
  // report that themselves); the editors refuse it.
  bool none_may_be_chosen = false;
};

// The current case of SETUP.DAT, or the named one, for every program: the
// setup checked first (check_case_location), then the case's folder
// resolved once. A named case that does not exist is a SuiteError "there is
// no case NAME in <data folder>".
Case resolve_case(const SetupRecord& setup, const DriveMap& drives, const CaseChoice& choice = {});

}  // namespace tallowmere
