// MARDELI: the debtor's monthly income and expenses for the suite's current
// case. Finds the case through SETUP.DAT, edits its .INC record on four
// pages, writes it back on ESC and hands control to the menu program.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "cases/case_recovery.h"
#include "cases/program_start.h"
#include "cases/setup.h"
#include "files/case_lock.h"
#include "income/income_file.h"
#include "income/income_program.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "settings/settings.h"
#include "suite/command_line.h"
#include "terminal/terminal_console.h"

namespace {

int fail(const char* reason) {
  std::fprintf(stderr, "mardeli: %s\n", reason);
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tallowmere;
  if (const auto status = handle_standard_options(argc, argv, SuiteProgram::mardeli)) return *status;
  load_file_fault_from_environment();
  const std::optional<SuiteSettings> settings = start_settings("mardeli");
  if (!settings) return 1;
  apply_drive_settings(*settings);

  // Everything that can stop the run before any editing is settled before
  // the screen is taken: the case, and that its record can be written at
  // the end (the file itself is created only then).
  std::string case_name;
  // One MARDELI per case: a second one says so and touches no file. The
  // lock goes with the process, and with the exec of the menu program.
  std::optional<CaseLock> lock;
  try {
    const SetupRecord setup = read_setup_file();
    // The same refusals as VELDOR's, in the same words: no case, or a
    // case outside the drive.
    check_case_location(setup);
    case_name = case_path(setup);
    lock.emplace(case_name, CaseEditor::mardeli);
    // Before anything of the case is read: a slot save of VELDOR's that a
    // crash cut short is finished or undone, and what interrupted saves of
    // the .INC file left beside it is removed.
    const std::string note = recovery_note(finish_interrupted_slot_save_unless_edited(case_name), case_name);
    if (!note.empty()) std::fprintf(stderr, "mardeli: %s\n", note.c_str());
    remove_income_leftovers(case_name);
    check_income_file(income_file_path(case_name));
  } catch (const std::exception& error) {
    return fail(error.what());
  }

  try {
    TerminalConsole console(settings->escape_delay_ms);
    run_income_program(console, case_name);
    write_handoff_flag();
    console.locate(12, 1);
    console.refresh();
    console.end();
  } catch (const std::exception& error) {
    // The console is gone by now, so the terminal is back to normal.
    return fail(error.what());
  }
  lock.reset();
  start_menu_program();
}
