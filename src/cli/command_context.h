// What every sub-command of tallowmere shares: its streams and start folder,
// the suite folder's settings read and checked once, the case it works on
// resolved once (--case NAME or the current case) with the trustee rule in
// force for it, and the notes about a case's files that go to stderr.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "calc/trustee_rule.h"
#include "cli/option_parser.h"
#include "cli/suite_init.h"
#include "files/save_journal.h"
#include "plan/plan.h"
#include "settings/settings.h"

namespace tallowmere {

// The name every message on stderr starts with.
inline constexpr std::string_view program_name = "tallowmere";

// What a sub-command is run with.
struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path start_folder;  // relative file names of the command line are taken from here
  const SuiteSources& sources;         // what `init` puts into a suite folder
};

// The settings of the suite folder (the current directory): each warning
// told on `err`; a fault in them stops the command (a SuiteError naming
// every fault).
SuiteSettings checked_settings(std::ostream& err, const Environment& environment);

// The checked settings of the process's environment for the commands that
// read cases; their drive roots take effect.
SuiteSettings command_settings(std::ostream& err);

struct ChosenCase {
  std::string name;
  std::string path;  // the DOS case path
};

// The case of --case NAME, or the current case; a SuiteError when there is
// none.
ChosenCase chosen_case(const CommandLine& line);

// The case a command works on with the settings it was chosen under and
// the trustee rule in force for it.
struct CaseInForce {
  SuiteSettings settings;
  ChosenCase chosen;
  TrusteeRule rule;
};

// Resolves the case of `line` under `settings` (read by command_settings).
CaseInForce case_in_force(SuiteSettings settings, const CommandLine& line);

// Tells on `err` what finishing an interrupted save did, if anything.
void tell_of_recovery(JournalOutcome outcome, const std::string& case_path, std::ostream& err);
// Warns on `err` when the case's plan directory holds no valid slot flags.
void warn_of_damaged_directory(const std::string& case_path, std::ostream& err);
// Before a command reads the stored plans without the editor's lock: an
// interrupted save is finished (unless an editor works on the case) and a
// damaged plan directory is warned of.
void ready_stored_plans(const std::string& case_path, std::ostream& err);

// A note on `err` when the trustee figures the plan holds were not worked
// out under `rule`, saying which rule they follow.
void note_stored_trustee_rule(const Plan& plan, const TrusteeRule& rule, std::ostream& err);

// Today's local date, "YYYY-MM-DD".
std::string today();

}  // namespace tallowmere
