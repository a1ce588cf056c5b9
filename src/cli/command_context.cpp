// The settings and the case of a sub-command, and the notes it gives about
// the case's files.
#include "cli/command_context.h"

#include <ctime>
#include <ostream>

#include "casefiles/plan_files.h"
#include "cases/case_folder.h"
#include "cases/case_recovery.h"
#include "cases/setup.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {

SuiteSettings checked_settings(std::ostream& err, const Environment& environment) {
  SuiteSettings settings = read_suite_settings(".", environment);
  for (const std::string& warning : settings.warnings) err << program_name << ": warning: " << warning << "\n";
  if (!settings.errors.empty()) {
    std::string message;
    for (std::size_t i = 0; i < settings.errors.size(); ++i) {
      message += (i ? "\n" + std::string(program_name) + ": " : "") + settings.errors[i];
    }
    throw SuiteError(message);
  }
  return settings;
}

SuiteSettings command_settings(std::ostream& err) {
  SuiteSettings settings = checked_settings(err, process_environment());
  apply_drive_settings(settings);
  return settings;
}

ChosenCase chosen_case(const CommandLine& line) {
  const SetupRecord setup = read_setup_file();
  check_case_location(setup, true);
  std::string name = current_case_name(setup);
  if (const std::string* wanted = line.option("--case")) {
    name = find_case(setup, *wanted);
    if (name.empty()) throw SuiteError("there is no case " + *wanted + " in " + data_folder(setup).string());
  }
  if (name.empty()) throw SuiteError("no case is chosen: 'tallowmere case use NAME' chooses one");
  return {name, data_folder_path(setup) + name};
}

CaseInForce case_in_force(SuiteSettings settings, const CommandLine& line) {
  ChosenCase chosen = chosen_case(line);
  const TrusteeRule rule = trustee_rule_for_case(settings, chosen.name);
  return {std::move(settings), std::move(chosen), rule};
}

void tell_of_recovery(JournalOutcome outcome, const std::string& case_path, std::ostream& err) {
  if (const std::string note = recovery_note(outcome, case_path); !note.empty()) {
    err << program_name << ": " << note << "\n";
  }
}

void warn_of_damaged_directory(const std::string& case_path, std::ostream& err) {
  if (read_plan_directory(case_path).damaged) {
    err << program_name << ": the plan directory " << case_file_host_name(case_path, ".PLD")
        << " is damaged (it holds no valid slot flags): the plans are taken from the plan files found\n";
  }
}

void ready_stored_plans(const std::string& case_path, std::ostream& err) {
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(case_path), case_path, err);
  warn_of_damaged_directory(case_path, err);
}

void note_stored_trustee_rule(const Plan& plan, const TrusteeRule& rule, std::ostream& err) {
  if (!trustee_row_follows(plan, rule))
    err << program_name << ": note: " << stored_trustee_rule_text(plan, rule) << "\n";
}

std::string today() { return local_date_text(static_cast<long long>(std::time(nullptr))); }

}  // namespace tallowmere
