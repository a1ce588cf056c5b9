// VELDOR, the Chapter 13 plan editor of the TALLOWMERE suite: finds the
// current case from SETUP.DAT, runs the plan editor on it, leaves the
// hand-off flag for the menu program and starts it in its own place.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "cases/case_recovery.h"
#include "cases/program_start.h"
#include "cases/setup.h"
#include "editor/plan_editor.h"
#include "editor/veldor_start.h"
#include "files/case_lock.h"
#include "platform/fault_injection.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "suite/command_line.h"
#include "terminal/terminal_console.h"

namespace {

// A failure that ends the program: the terminal is already restored, the
// reason goes to stderr, and neither the hand-off flag nor the menu program
// follows.
int fail(const char* reason) {
  std::fprintf(stderr, "veldor: %s\n", reason);
  return 1;
}

// What the settings give the plan editor for the current case (named in
// SETUP.DAT): that case's trustee rule and the printer.
tallowmere::EditorSettings editor_settings(const tallowmere::SuiteSettings& settings) {
  using namespace tallowmere;
  EditorSettings result;
  const std::string name = trim_right(read_setup_file().case_name);
  const std::size_t first = name.find_first_not_of(' ');
  result.trustee = trustee_rule_for_case(settings, first == std::string::npos ? "" : name.substr(first));
  if (settings.printer) result.printer = printer_destination(*settings.printer);
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tallowmere;
  if (const auto status = handle_standard_options(argc, argv, SuiteProgram::veldor)) return *status;
  load_file_fault_from_environment();
  // The settings file is read before anything else: a fault in it stops
  // the program with the file, line and key on stderr.
  const std::optional<SuiteSettings> settings = start_settings("veldor");
  if (!settings) return 1;
  apply_drive_settings(*settings);
  try {
    // Where the case lives is settled before the screen is taken over, so a
    // missing SETUP.DAT or case folder is reported on a plain terminal.
    const std::string case_path = current_case_path();
    // One VELDOR per case: a second one says so and touches no file. The
    // lock goes with the process, and with the exec of the menu program.
    const CaseLock lock(case_path, CaseEditor::veldor);
    // A slot save that a crash cut short is finished or undone before any
    // plan file is read, so every slot is its old plan or its new one.
    const std::string note = recovery_note(finish_interrupted_slot_save(case_path), case_path);
    // Said on the plain terminal, where it stays once the editor is gone.
    if (!note.empty()) std::fprintf(stderr, "veldor: %s\n", note.c_str());
    const EditorSettings for_editor = editor_settings(*settings);
    {
      TerminalConsole console(settings->escape_delay_ms);
      run_plan_editor(console, case_path, for_editor);
      finish_editor_run(console);
      console.end();
    }
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  start_menu_program();
}
