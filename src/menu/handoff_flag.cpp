/*
 * Keeps a one-letter mark in the suite folder, set before a program starts and turned into a
 * single notice if it is still there later.
 */
#include "menu/handoff_flag.h"

#include "cases/setup.h"
#include "files/record_file.h"

namespace tallowmere {
namespace {

RecordFile handoff_record_file(const std::filesystem::path& suite_folder) {
  return RecordFile(suite_file(suite_folder, handoff_file_name), handoff_record_length);
}

}  // namespace

void write_start_flag(const std::filesystem::path& suite_folder, SuiteProgramChoice program) {
  // Every choice but plan_editor gets the other letter, quit too, so call this only for a program
  // about to start.
  const char letter = program == SuiteProgramChoice::plan_editor ? plan_editor_started : income_expenses_started;
  handoff_record_file(suite_folder).write(1, std::string(1, letter));
}

std::string take_unfinished_notice(const std::filesystem::path& suite_folder) {
  const RecordFile file = handoff_record_file(suite_folder);
  if (!file.exists()) return {};
  const char flag = file.read(1)[0];
  std::string notice;
  if (flag == plan_editor_started) notice = std::string(unfinished_plan_editor_text);
  if (flag == income_expenses_started) notice = std::string(unfinished_income_expenses_text);
  // Written only after a start letter was found; other contents stay untouched.
  if (!notice.empty()) file.write(1, "Y");
  return notice;
}

}  // namespace tallowmere
