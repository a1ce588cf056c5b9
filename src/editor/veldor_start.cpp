/*
 * Brackets a run of the plan editor: the case is resolved and its folder required to exist,
 * damaged plan data is put into words, and the hand-off flag is written before the cursor is
 * placed.
 */
#include "editor/veldor_start.h"

#include <system_error>

#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "cases/budget_record_check.h"
#include "cases/setup.h"
#include "platform/error.h"

namespace tallowmere {

Case current_case(const SetupRecord& setup, const DriveMap& drives) {
  Case kase = resolve_case(setup, drives);
  // The case files are named case path + extension: the folder they live in
  // must exist, or every later access would fail.
  const std::filesystem::path folder = kase.folder().empty() ? std::filesystem::path(".") : kase.folder();
  std::error_code ec;
  // The error_code overload reports a path that cannot be examined as no directory instead of
  // throwing, so the user gets the message below.
  if (!std::filesystem::is_directory(folder, ec)) {
    throw SuiteError("the case folder " + folder.string() + " of " + kase.shown() + " (" + kase.dos_path() +
                     ", named in SETUP.DAT) does not exist");
  }
  return kase;
}

std::string plan_data_start_note(const Case& kase) {
  try {
    // The plan data record is read only while no slot is in use.
    if (read_plan_directory(kase).any_in_use()) return {};
    return unread_disposable_income_text(kase, read_checked_plan_data_record(kase.file(CaseFile::plan_data)).check);
  } catch (const SuiteError&) {
    return {};
  }
}

void finish_editor_run(Console& console, const std::filesystem::path& suite_folder) {
  write_handoff_flag(suite_folder);
  console.locate(12, 1);
}

}  // namespace tallowmere
