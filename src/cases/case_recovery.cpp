#include "cases/case_recovery.h"

#include <vector>

#include "files/case_lock.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

int remove_leftovers_of(const Case& kase, const std::vector<CaseFile>& files) {
  std::vector<std::string> leaves;
  for (const CaseFile file : files) leaves.push_back(kase.file(file).filename().string());
  return remove_leftover_files(kase.folder(), leaves);
}

// The files a slot save writes or keeps beside the plan files.
std::vector<CaseFile> slot_save_files() {
  std::vector<CaseFile> files;
  for (const CaseFileKind& kind : case_file_table)
    if (kind.plan_file) files.push_back(kind.file);
  return files;
}

}  // namespace

JournalOutcome finish_interrupted_slot_save(const Case& kase) {
  const JournalOutcome outcome = finish_interrupted_save(kase.file(CaseFile::journal));
  remove_leftovers_of(kase, slot_save_files());
  return outcome;
}

JournalOutcome finish_interrupted_slot_save_unless_edited(const Case& kase) {
  try {
    const CaseLock lock(kase.file(CaseFile::lock), kase.dos_path(), CaseEditor::veldor);
    return finish_interrupted_slot_save(kase);
  } catch (const SuiteError& error) {
    // A VELDOR is editing the case: a journal is its save in progress.
    if (std::string_view(error.what()).find("already being edited") != std::string_view::npos) {
      return JournalOutcome::none;
    }
    throw;
  }
}

std::string recovery_note(JournalOutcome outcome, const std::string& case_path) {
  switch (outcome) {
    case JournalOutcome::rolled_back:
      return "a plan save of " + case_path + " that was cut short has been undone: the slot holds its plan from before";
    case JournalOutcome::rolled_forward:
      return "a plan save of " + case_path + " that was cut short has been completed: the slot holds the saved plan";
    default: return "";
  }
}

int remove_income_leftovers(const Case& kase) { return remove_leftovers_of(kase, {CaseFile::income}); }

// transitional: callers in cli/ move to the Case after the merge.
std::string case_file_host_name(const std::string& case_path, std::string_view extension) {
  return host_path(case_path + std::string(extension)).string();
}
JournalOutcome finish_interrupted_slot_save(const std::string& case_path) {
  return finish_interrupted_slot_save(case_at(case_path, process_drive_map()));
}
JournalOutcome finish_interrupted_slot_save_unless_edited(const std::string& case_path) {
  return finish_interrupted_slot_save_unless_edited(case_at(case_path, process_drive_map()));
}

}  // namespace tallowmere
