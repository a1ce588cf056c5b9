// SETUP.DAT (read, never written), the case path built from it, and the
// hand-off flag TRANSIT.DAT left for the menu program.
#include "cases/setup.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "suite/number.h"

namespace tallowmere {

namespace {

// Cuts the setup record into text fields and joins them again from one width table, so both
// directions agree on order and width. The fields keep their blank padding; case_path and the
// checks trim their own copies. Reading verifies just the drive letter. The directory and the case
// name are tested separately by check_data_directory and check_case_location, which throw before a
// path built from them is used by a caller that asks first.
constexpr const char* setup_file_name = "SETUP.DAT";

struct SetupField {
  // A pointer to member lets from_bytes assign and to_bytes read through the same entry.
  std::string SetupRecord::*field;
  std::size_t width;
};

// The entries stand in byte order and their widths add up to setup_record_length: 1 + 60 + 8 + 8 +
// 2 + 12 = 91. The case name thus starts at offset 69.
constexpr SetupField setup_fields[] = {
    {&SetupRecord::data_drive, 1}, {&SetupRecord::data_directory, 60}, {&SetupRecord::reserved_a, 8},
    {&SetupRecord::case_name, 8},  {&SetupRecord::reserved_b, 2},      {&SetupRecord::reserved_c, 12},
};

// The folder a suite file is in, absolute, for messages.
std::string folder_text(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code form does not throw on a failed lookup, so the caller's own message still gets
  // out, with "." as the folder.
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? std::string(".") : absolute.parent_path().string();
}

}  // namespace

SetupRecord SetupRecord::from_bytes(const std::string& record) {
  // Padding first keeps each substr below within the text; a short or empty record yields blank
  // fields instead of an exception.
  const std::string padded = left_justify(record, setup_record_length);
  SetupRecord setup;
  std::size_t at = 0;
  for (const auto& [field, width] : setup_fields) {
    setup.*field = padded.substr(at, width);
    at += width;
  }
  return setup;
}

std::string SetupRecord::to_bytes() const {
  std::string record;
  // Each value is fitted to its width, so a case name DEMO goes out with four blanks and
  // reserved_b still starts at offset 77.
  for (const auto& [field, width] : setup_fields) record += left_justify(this->*field, width);
  return record;
}

std::filesystem::path suite_file(const std::filesystem::path& folder, std::string_view name) {
  return find_entry(folder, name);
}

SetupRecord read_setup_file(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path found = suite_file(folder, setup_file_name);
  const std::filesystem::path path = std::filesystem::absolute(found, error);
  const std::optional<std::string> content = read_whole_file(path);
  if (!content) {
    throw SuiteError(std::string(setup_file_name) + " not found in " + folder_text(found) +
                     ": start the programs from the suite folder (tallowmere init makes one)");
  }
  // Even an empty file gives a data_drive of one character, a blank, so the [0] below has
  // something to test.
  SetupRecord setup = SetupRecord::from_bytes(record_at(*content, setup_record_length, 1));
  // An empty or damaged setup file names no drive: say so now, not at the
  // first case file.
  if (!std::isalpha(static_cast<unsigned char>(setup.data_drive[0]))) {
    throw SuiteError(std::string(setup_file_name) + " in " + folder_text(found) +
                     " names no data drive: choose the case again in the suite's menu");
  }
  return setup;
}

std::string case_path(const SetupRecord& setup) {
  return setup.data_drive + ":\\" + trim_right(setup.data_directory) + trim_right(setup.case_name);
}

void check_data_directory(const SetupRecord& setup) {
  const std::string directory = trim_right(setup.data_directory);
  std::string component;
  // Runs one step past the last character so that a final part with no separator after it is
  // tested too: in A\.. the ".." is compared when i is 4.
  for (std::size_t i = 0; i <= directory.size(); ++i) {
    if (i == directory.size() || directory[i] == '\\' || directory[i] == '/') {
      // Whole parts are compared, so a directory part such as A..B passes.
      if (component == "." || component == "..") {
        std::string message(setup_file_name);
        message += " names the data directory \"" + directory + "\", which holds a \"";
        message += component;
        message += "\" part: the case files must stay inside the drive; choose the case again in the suite's menu";
        throw SuiteError(message);
      }
      component.clear();
    } else {
      component.push_back(directory[i]);
    }
  }
}

void check_case_location(const SetupRecord& setup, bool name_may_be_empty) {
  // Comes first, so a bad directory is refused even when an empty case name is allowed.
  check_data_directory(setup);
  const std::string name = trim_right(setup.case_name);
  if (name.find_first_not_of(' ') == std::string::npos) {
    if (name_may_be_empty) return;
    throw SuiteError(std::string("no case is chosen: ") + setup_file_name +
                     " names none; choose one in the suite's menu (or with 'tallowmere case use NAME')");
  }
  // Stricter than the directory test: ".." is refused anywhere in the name, so A..B fails here.
  if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) {
    throw SuiteError(std::string(setup_file_name) + " names the case \"" + name +
                     "\", which holds a path separator, a drive colon or \"..\": a case name is a plain file name; "
                     "choose the case again in the suite's menu");
  }
}

void write_handoff_flag(const std::filesystem::path& folder) {
  // Looking the name up first lets a flag file spelled in another case be reused.
  RecordFile(suite_file(folder, handoff_file_name), handoff_record_length).write(1, "Y");
}

}  // namespace tallowmere
