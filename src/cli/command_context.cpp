// What a sub-command starts with, the case it works on, and the notes it
// gives about the case's files.
#include "cli/command_context.h"

#include <ctime>
#include <ostream>
#include <utility>

#include "casefiles/plan_files.h"
#include "cases/case_folder.h"
#include "cases/case_recovery.h"
#include "cases/protected_outputs.h"
#include "cases/setup.h"
#include "platform/error.h"
#include "platform/text.h"
#include "settings/trustee_rule_setting.h"

namespace tallowmere {
namespace {

// Each warning of the settings on `err`; their faults, if any, stop the
// command.
void tell_settings_messages(const SuiteSettings& settings, std::ostream& err) {
  // Warnings go out first, so they are seen even when a fault then stops the command.
  for (const std::string& warning : settings.warnings) err << program_name << ": warning: " << warning << "\n";
  if (!settings.errors.empty()) {
    std::string message;
    for (std::size_t i = 0; i < settings.errors.size(); ++i) {
      // All faults travel in one exception. The first carries no program name and later ones do:
      // faults A and B give A, a line break, then the name and B. This suits a caller that puts
      // the name before the message it prints.
      message += (i ? "\n" + std::string(program_name) + ": " : "") + settings.errors[i];
    }
    throw SuiteError(message);
  }
}

}  // namespace

SuiteSettings checked_settings(const std::filesystem::path& suite_folder, std::ostream& err,
                               const Environment& environment) {
  // An empty suite folder means the current directory.
  SuiteSettings settings = read_suite_settings(suite_folder.empty() ? std::filesystem::path(".") : suite_folder,
                                               environment, settings_file_name);
  tell_settings_messages(settings, err);
  return settings;
}

ProgramStart command_start(const CommandContext& context) {
  ProgramStart start = program_start(context.suite_folder, context.suite_folder, settings_file_name);
  tell_settings_messages(start.settings, context.err);
  // Counting is optional: a context without a counter leaves the drive map as it is.
  if (context.drive_resolutions != nullptr) start.drives.count_resolutions_in(*context.drive_resolutions);
  return start;
}

CaseInForce case_in_force(ProgramStart start, const CommandContext& context, const CommandLine& line) {
  const SetupRecord setup = read_setup_file(context.suite_folder);
  CaseChoice choice;
  // Lets resolve_case come back with an unnamed case when none is chosen, so that the test below
  // can answer with advice on how to choose one.
  choice.none_may_be_chosen = true;
  if (const std::string* wanted = line.option("--case")) choice.wanted = *wanted;
  Case kase = resolve_case(setup, start.drives, choice);
  if (kase.name().empty()) throw SuiteError("no case is chosen: 'tallowmere case use NAME' chooses one");
  // The rule has to be worked out before the return, which moves both the settings and the case
  // away.
  const TrusteeRule rule = trustee_rule_for_case(start.settings, kase.name());
  return {std::move(start), std::move(kase), rule};
}

void tell_of_recovery(JournalOutcome outcome, const Case& kase, std::ostream& err) {
  // An empty note means there is nothing to tell.
  if (const std::string note = recovery_note(outcome, kase); !note.empty()) {
    err << program_name << ": " << note << "\n";
  }
}

namespace {

void tell_of_damaged_directory(const std::string& directory_file, std::ostream& err) {
  err << program_name << ": the plan directory " << directory_file
      << " is damaged (it holds no valid slot flags): the plans are taken from the plan files found\n";
}

}  // namespace

void warn_of_damaged_directory(const Case& kase, std::ostream& err) {
  // Damage is reported but does not stop the command.
  if (read_plan_directory(kase).damaged) tell_of_damaged_directory(kase.file(CaseFile::plan_directory).string(), err);
}

void ready_stored_plans(const Case& kase, std::ostream& err) {
  // The interrupted save is dealt with before the directory is examined, so the warning speaks of
  // the directory as recovery left it.
  tell_of_recovery(finish_interrupted_slot_save_unless_edited(kase), kase, err);
  warn_of_damaged_directory(kase, err);
}

CaseForReading case_ready_for_reading(const Case& kase, std::ostream& err) {
  // Callers read through reading.kase() and keep the returned object while they do, as
  // check_command does. Notes and warnings go out here, before the caller prints its report.
  CaseForReading reading = case_for_reading(kase);
  for (const std::string& note : reading.notes()) err << program_name << ": " << note << "\n";
  // The directory as it is read (maybe from the copy), named as the case's.
  if (read_plan_directory(reading.kase()).damaged)
    tell_of_damaged_directory(kase.file(CaseFile::plan_directory).string(), err);
  return reading;
}

void check_command_outputs(const CaseInForce& in_force, const CommandContext& context,
                           const std::vector<std::filesystem::path>& outputs) {
  // The case lies in the suite's data folder (case_in_force found it there),
  // so its folder is the data folder: the drive map is not resolved again.
  const ProtectedFiles files{context.suite_folder, {in_force.kase.file(CaseFile::creditors).parent_path()}};
  check_output_paths(outputs, files);
}

void note_stored_trustee_rule(const Plan& plan, const TrusteeRule& rule, std::ostream& err) {
  // Only a note: the stored figures are still used, and the user learns that they follow another
  // rule.
  if (!trustee_row_follows(plan, rule))
    err << program_name << ": note: " << stored_trustee_rule_text(plan, rule) << "\n";
}

CaseFacts checked_facts(const Case& kase, std::ostream& err) {
  CaseFacts facts = read_case_facts(kase);
  // Warnings are written before faulty facts are refused, so that a refusal does not hide them.
  for (const std::string& warning : facts.warnings) err << program_name << ": warning: " << warning << "\n";
  refuse_faulty_facts(facts);
  return facts;
}

// The clock is read at each call, so two calls around midnight can give different dates.
std::string today() { return local_date_text(static_cast<long long>(std::time(nullptr))); }

}  // namespace tallowmere
