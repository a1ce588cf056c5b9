#include "cases/case_recovery.h"

#include <vector>

#include "files/case_lock.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

// The files a slot save writes or keeps beside the plan files.
constexpr std::string_view slot_file_extensions[] = {".PL1", ".PL2", ".PL3", ".PLO", ".PLD", ".JNL", ".UNSAVED"};

int remove_leftovers_of(const std::string& case_path, const std::vector<std::string_view>& extensions) {
  std::vector<std::string> leaves;
  std::filesystem::path folder;
  for (const std::string_view extension : extensions) {
    const std::filesystem::path path = host_path(case_path + std::string(extension));
    folder = path.parent_path();
    leaves.push_back(path.filename().string());
  }
  return remove_leftover_files(folder, leaves);
}

}  // namespace

std::string case_file_host_name(const std::string& case_path, std::string_view extension) {
  return host_path(case_path + std::string(extension)).string();
}

JournalOutcome finish_interrupted_slot_save(const std::string& case_path) {
  const JournalOutcome outcome = finish_interrupted_save(case_file_host_name(case_path, save_journal_extension));
  remove_leftovers_of(case_path, {std::begin(slot_file_extensions), std::end(slot_file_extensions)});
  return outcome;
}

JournalOutcome finish_interrupted_slot_save_unless_edited(const std::string& case_path) {
  try {
    const CaseLock lock(case_path, CaseEditor::veldor);
    return finish_interrupted_slot_save(case_path);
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

int remove_income_leftovers(const std::string& case_path) { return remove_leftovers_of(case_path, {".INC"}); }

}  // namespace tallowmere
