// MARDELI: the debtor's monthly income and expenses for the suite's current
// case. Finds the case through SETUP.DAT, edits its .INC record on four
// pages, writes it back on ESC and hands control to the menu program.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "cases/case.h"
#include "cases/case_recovery.h"
#include "cases/program_start.h"
#include "cases/setup.h"
#include "files/case_lock.h"
#include "income/income_file.h"
#include "income/income_program.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "settings/startup.h"
#include "suite/command_line.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_guard.h"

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
  // MARDELI works in the folder it is started in: SETUP.DAT, TRANSIT.DAT and
  // KELDRAMO.EXE are there (an empty path: the current directory).
  const std::filesystem::path suite_folder;
  const std::optional<ProgramStart> start = read_program_start("mardeli", suite_folder);
  if (!start) return 1;

  // Everything that can stop the run before any editing is settled before
  // the screen is taken: the case, and that its record can be written at
  // the end (the file itself is created only then).
  std::optional<Case> kase;
  // One MARDELI per case: a second one says so and touches no file. The
  // lock goes with the process, and with the exec of the menu program.
  std::optional<CaseLock> lock;
  try {
    // The same refusals as VELDOR's, in the same words: no case, or a
    // case outside the drive.
    kase.emplace(resolve_case(read_setup_file(suite_folder), start->drives));
    lock.emplace(kase->file(CaseFile::lock), kase->shown(), CaseEditor::mardeli);
    // Before anything of the case is read: a slot save of VELDOR's that a
    // crash cut short is finished or undone, and what interrupted saves of
    // the .INC file left beside it is removed.
    const std::string note = recovery_note(finish_interrupted_slot_save_unless_edited(*kase), *kase);
    if (!note.empty()) std::fprintf(stderr, "mardeli: %s\n", note.c_str());
    remove_income_leftovers(*kase);
    check_income_file(kase->file(CaseFile::income));
  } catch (const std::exception& error) {
    return fail(error.what());
  }

  // A hang-up or another ending signal waits for the next key, where the
  // record is saved as on ESC; the program then ends by the signal.
  set_ending_signal_action(EndingSignalAction::end_at_key_wait);
  try {
    TerminalConsole console(start->settings.escape_delay_ms);
    run_income_program(console, *kase);
    write_handoff_flag(suite_folder);
    console.locate(12, 1);
    console.refresh();
    console.end();
  } catch (const EndingSignal& ending) {
    // The console is gone by now: the note stays on the plain terminal.
    if (!ending.note.empty()) std::fprintf(stderr, "mardeli: %s\n", ending.note.c_str());
    end_by_signal(ending.number);
  } catch (const std::exception& error) {
    // The console is gone by now, so the terminal is back to normal.
    return fail(error.what());
  }
  // A signal after the last key: the program ends by it, not by the menu.
  if (const int sig = ending_signal_arrived()) end_by_signal(sig);
  lock.reset();
  start_menu_program(suite_folder);
}
