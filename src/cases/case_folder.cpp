// Finding the cases of the data folder and writing the current case into
// SETUP.DAT.
#include "cases/case_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "cases/case.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/text.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// The characters the suite allows in a file name (the case-name field of
// the suite's entry screens).
constexpr std::string_view case_name_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "$#&@()-_{}'~!";

// Whether a file of this extension (upper case) makes a case (any of the
// case file table's marked kinds is enough).
bool makes_case(std::string_view extension) {
  return std::any_of(std::begin(case_file_table), std::end(case_file_table),
                     [&](const CaseFileKind& kind) { return kind.makes_case && kind.extension == extension; });
}

}  // namespace

std::string data_folder_path(const SetupRecord& setup) {
  // No separator is added after the directory, because callers append the case name directly: a
  // directory of "DATA\" gives C:\DATA\SMITH, while "DATA" gives C:\DATASMITH, whose files sit in
  // the root and start with DATA.
  return setup.data_drive + ":\\" + trim_right(setup.data_directory);
}

std::filesystem::path data_folder(const SetupRecord& setup, const DriveMap& drives) {
  return drives.host_path(data_folder_path(setup));
}

std::string current_case_name(const SetupRecord& setup) { return trim_right(setup.case_name); }

std::vector<std::string> list_cases(const SetupRecord& setup, const DriveMap& drives) {
  return list_cases_in(data_folder(setup, drives));
}

std::vector<std::string> list_cases_in(const std::filesystem::path& data_folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(data_folder, error);
  // A folder that cannot be opened reads as one without cases, so callers get an empty list, not
  // an exception.
  if (error) return names;
  for (const auto& entry : entries) {
    if (!entry.is_regular_file(error)) continue;
    const std::string file = entry.path().filename().string();
    // The last dot splits the name, so SMITH.INC.DAMAGED has the extension .DAMAGED, which marks
    // no case. A.B.INC leaves the stem A.B, refused below for its dot.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string extension = upper_case(file.substr(dot));
    const std::string stem = file.substr(0, dot);
    if (!makes_case(extension) || !valid_case_name(stem)) {
      continue;
    }
    // One case usually has several files, so SMITH.MAT and smith.inc must give one name. The
    // spelling met first is kept, and directory order is unspecified.
    const bool known =
        std::any_of(names.begin(), names.end(), [&](const std::string& n) { return same_case_name(n, stem); });
    if (!known) names.push_back(stem);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return upper_case(a) < upper_case(b); });
  return names;
}

std::string find_case(const SetupRecord& setup, const DriveMap& drives, std::string_view name) {
  return find_case_in(data_folder(setup, drives), name);
}

std::string find_case_in(const std::filesystem::path& data_folder, std::string_view name) {
  for (const std::string& known : list_cases_in(data_folder)) {
    if (same_case_name(known, name)) return known;
  }
  return {};
}

bool same_case_name(std::string_view a, std::string_view b) { return upper_case(a) == upper_case(b); }

bool valid_case_name(std::string_view name) {
  // The empty test is needed: an empty name has no forbidden character and would pass the search.
  // It keeps a file named just ".INC" from becoming a case.
  return !name.empty() && name.size() <= case_name_width &&
         name.find_first_not_of(case_name_characters) == std::string_view::npos;
}

// The name is not checked here, neither its characters nor whether such a case exists; that is
// left to the caller.
void make_current_case(SetupRecord& setup, const std::filesystem::path& suite_folder, std::string_view name) {
  setup.case_name = left_justify(name, case_name_width);
  // The whole record is written from `setup`, so it must hold what was read from this same
  // SETUP.DAT, or the other fields change too.
  RecordFile(suite_file(suite_folder, suite_setup_file), setup_record_length).write(1, setup.to_bytes());
}

}  // namespace tallowmere
