// What every sub-command of tallowmere shares: its streams, the folder it
// was started in and the suite folder it works on (-C DIR), what it is
// started with (the settings read and checked once, the drive map, the
// search path), the case it works on resolved once (--case NAME or the
// current case) with the trustee rule in force for it, and the notes about
// a case's files that go to stderr.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "calc/trustee_rule.h"
#include "cases/case.h"
#include "cases/case_recovery.h"
#include "cli/option_parser.h"
#include "cli/suite_init.h"
#include "facts/case_facts.h"
#include "files/save_journal.h"
#include "plan/plan.h"
#include "settings/settings.h"
#include "settings/startup.h"

namespace tallowmere {

// The name every message on stderr starts with.
inline constexpr std::string_view program_name = "tallowmere";

// What a sub-command is run with.
struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path start_folder;  // relative file names of the command line are taken from here
  // The suite folder: SETUP.DAT, tallowmere.toml, and the root of every
  // drive the settings do not map ("" : the current directory).
  std::filesystem::path suite_folder;
  const SuiteSources& sources;  // what `init` puts into a suite folder
  // Test seam: when set, counts each resolution of the command's drive map
  // (DriveMap::count_resolutions_in).
  int* drive_resolutions = nullptr;
};

// The settings of `suite_folder`/tallowmere.toml under `environment`, named
// "tallowmere.toml" in messages: each warning told on `err`; a fault in them
// stops the command (a SuiteError naming every fault).
SuiteSettings checked_settings(const std::filesystem::path& suite_folder, std::ostream& err,
                               const Environment& environment);

// What the command is started with: the checked settings of the suite
// folder, the drive map (drives they do not map lie in the suite folder),
// the search path.
ProgramStart command_start(const CommandContext& context);

// The case a command works on, with what the command was started with and
// the trustee rule in force for it.
struct CaseInForce {
  ProgramStart start;
  Case kase;
  TrusteeRule rule;

  const SuiteSettings& settings() const { return start.settings; }
};

// The case of --case NAME, or the current case of the suite folder's
// SETUP.DAT, its folder resolved once through the start's drive map; a
// SuiteError when there is none.
CaseInForce case_in_force(ProgramStart start, const CommandContext& context, const CommandLine& line);

// Tells on `err` what finishing an interrupted save did, if anything.
void tell_of_recovery(JournalOutcome outcome, const Case& kase, std::ostream& err);
// Warns on `err` when the case's plan directory holds no valid slot flags.
void warn_of_damaged_directory(const Case& kase, std::ostream& err);
// Before a command reads the stored plans without the editor's lock: an
// interrupted save is finished (unless an editor works on the case) and a
// damaged plan directory is warned of.
void ready_stored_plans(const Case& kase, std::ostream& err);

// The same for the commands that only read (synopsis, estimate, report,
// compare, check, solve without --store): the case as case_for_reading
// gives it (on a read-only folder, the plans as a leftover journal says they
// stand), its notes on `err`; a damaged plan directory is warned of. Every
// reader of the command is given its kase().
CaseForReading case_ready_for_reading(const Case& kase, std::ostream& err);

// Refuses, before a byte is written, outputs the user named that are (or
// resolve to) a file of the suite or of any case of its data folder, or
// one another (cases/protected_outputs.h). Empty paths are passed over.
void check_command_outputs(const CaseInForce& in_force, const CommandContext& context,
                           const std::vector<std::filesystem::path>& outputs);

// A note on `err` when the trustee figures the plan holds were not worked
// out under `rule`, saying which rule they follow.
void note_stored_trustee_rule(const Plan& plan, const TrusteeRule& rule, std::ostream& err);

// The case's filing facts, each warning told on `err`; a fault in the file
// stops the command (a SuiteError naming each fault, one a line).
CaseFacts checked_facts(const Case& kase, std::ostream& err);

// Today's local date, "YYYY-MM-DD".
std::string today();

}  // namespace tallowmere
