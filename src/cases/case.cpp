// The case resolved once: its folder found through the drive map at
// construction, its files looked up in it by name.
#include "cases/case.h"

#include <utility>

#include "cases/case_folder.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

static_assert(std::size(case_file_table) == static_cast<std::size_t>(CaseFile::damaged_income) + 1);
static_assert([] {
  for (std::size_t i = 0; i < std::size(case_file_table); ++i)
    if (static_cast<std::size_t>(case_file_table[i].file) != i) return false;
  return true;
}());

// Where the folder part of a DOS path ends: after its last separator, else
// after its drive ("C:SMITH"), else at 0.
std::size_t folder_part_end(std::string_view dos_path) {
  const std::size_t separator = dos_path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return dos_path.size() >= 2 && dos_path[1] == ':' ? 2 : 0;
}

std::string stem_of(std::string_view dos_path) { return std::string(dos_path.substr(folder_part_end(dos_path))); }

std::filesystem::path folder_of(std::string_view dos_path, const DriveMap& drives) {
  return drives.host_path(dos_path.substr(0, folder_part_end(dos_path)));
}

// Whether the case files of a data folder sit in it: SETUP.DAT's directory
// ends with a separator (or is blank), so nothing runs into the case name.
bool case_files_in_data_folder(const SetupRecord& setup) {
  const std::string path = data_folder_path(setup);
  return path.ends_with('\\') || path.ends_with('/');
}

}  // namespace

Case::Case(std::string name, const std::string& dos_path, const DriveMap& drives)
    : Case(std::move(name), dos_path, folder_of(dos_path, drives)) {}

Case::Case(std::string name, std::string dos_path, std::filesystem::path folder)
    : name_(std::move(name)), dos_path_(std::move(dos_path)), stem_(stem_of(dos_path_)), folder_(std::move(folder)) {}

std::filesystem::path Case::file(CaseFile file) const {
  return find_entry(folder_, stem_ + std::string(case_file_extension(file)));
}

std::string Case::shown() const { return "case " + (name_.empty() ? stem_ : name_); }

std::string Case::shown_in_folder() const { return case_shown_in(name_.empty() ? stem_ : name_, folder_); }

std::string case_shown_in(std::string_view name, const std::filesystem::path& folder) {
  return "case " + std::string(name) + " in " + (folder.empty() ? std::string("the current folder") : folder.string());
}

Case case_at(const std::string& dos_path, const DriveMap& drives) { return Case(stem_of(dos_path), dos_path, drives); }

Case resolve_case(const SetupRecord& setup, const DriveMap& drives, const CaseChoice& choice) {
  check_case_location(setup, choice.none_may_be_chosen || choice.wanted.has_value());
  if (!choice.wanted) {
    const std::string name = current_case_name(setup);
    return Case(name, data_folder_path(setup) + name, drives);
  }
  const std::filesystem::path folder = data_folder(setup, drives);
  const std::string name = find_case_in(folder, *choice.wanted);
  if (name.empty()) throw SuiteError("there is no " + case_shown_in(*choice.wanted, folder));
  if (case_files_in_data_folder(setup)) return Case(name, data_folder_path(setup) + name, folder);
  return Case(name, data_folder_path(setup) + name, drives);
}

}  // namespace tallowmere
