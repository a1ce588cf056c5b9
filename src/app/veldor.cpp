// VELDOR, the Chapter 13 plan editor of the TALLOWMERE suite: finds the
// current case from SETUP.DAT, runs the plan editor on it, leaves the
// hand-off flag for the menu program and starts it in its own place.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "casefiles/plan_files.h"
#include "cases/case_recovery.h"
#include "cases/program_start.h"
#include "cases/protected_outputs.h"
#include "cases/setup.h"
#include "editor/plan_editor.h"
#include "editor/veldor_start.h"
#include "files/case_lock.h"
#include "platform/fault_injection.h"
#include "settings/startup.h"
#include "settings/trustee_rule_setting.h"
#include "suite/command_line.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_guard.h"

namespace {

// A failure that ends the program: the terminal is already restored, the
// reason goes to stderr, and neither the hand-off flag nor the menu program
// follows.
int fail(const char* reason) {
  std::fprintf(stderr, "veldor: %s\n", reason);
  return 1;
}

// What the program's start gives the plan editor for the case: that case's
// trustee rule and the printer.
tallowmere::EditorSettings editor_settings(const tallowmere::ProgramStart& start, const tallowmere::Case& kase) {
  using namespace tallowmere;
  EditorSettings result;
  const std::string& name = kase.name();
  const std::size_t first = name.find_first_not_of(' ');
  result.trustee = trustee_rule_for_case(start.settings, first == std::string::npos ? "" : name.substr(first));
  const std::optional<std::string>& printer = start.settings.printer;
  result.printer =
      printer_destination(printer ? std::optional<std::string_view>(*printer) : std::nullopt, start.search_path);
  // VELDOR works in the folder it was started in, the suite folder.
  result.protected_outputs = protected_files({}, start.drives, kase);
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tallowmere;
  if (const auto status = handle_standard_options(argc, argv, SuiteProgram::veldor)) return *status;
  load_file_fault_from_environment();
  // VELDOR works in the folder it is started in: SETUP.DAT, TRANSIT.DAT and
  // KELDRAMO.EXE are there (an empty path: the current directory).
  const std::filesystem::path suite_folder;
  // The settings file is read before anything else: a fault in it stops
  // the program with the file, line and key on stderr.
  const std::optional<ProgramStart> start = read_program_start("veldor", suite_folder);
  if (!start) return 1;
  try {
    // Where the case lives is settled before the screen is taken over, so a
    // missing SETUP.DAT or case folder is reported on a plain terminal.
    const Case kase = current_case(read_setup_file(suite_folder), start->drives);
    // One VELDOR per case: a second one says so and touches no file. The
    // lock goes with the process, and with the exec of the menu program.
    const CaseLock lock(kase.file(CaseFile::lock), kase.shown(), CaseEditor::veldor);
    // A slot save that a crash cut short is finished or undone before any
    // plan file is read, so every slot is its old plan or its new one.
    const std::string note = recovery_note(finish_interrupted_slot_save(kase), kase);
    // A plan deletion cut short after its save leaves an empty creditor file.
    remove_emptied_slot_files(kase);
    // Said on the plain terminal, where it stays once the editor is gone,
    // and on the editor's first screen, where it is seen.
    if (!note.empty()) std::fprintf(stderr, "veldor: %s\n", note.c_str());
    std::vector<std::string> start_notes;
    if (!note.empty()) start_notes.push_back(note);
    // The default plan made at start takes no figure from a damaged .I13.
    if (std::string income_note = plan_data_start_note(kase); !income_note.empty())
      start_notes.push_back(std::move(income_note));
    const EditorSettings for_editor = editor_settings(*start, kase);
    // A hang-up or another ending signal waits for the next key, where the
    // changed plan is kept as on Esc; the program then ends by the signal.
    set_ending_signal_action(EndingSignalAction::end_at_key_wait);
    {
      TerminalConsole console(start->settings.escape_delay_ms);
      run_plan_editor(console, kase, for_editor, std::move(start_notes));
      finish_editor_run(console, suite_folder);
      console.end();
    }
  } catch (const EndingSignal& ending) {
    end_by_signal(ending.number);
  } catch (const std::exception& error) {
    return fail(error.what());
  }
  // A signal after the last key: the program ends by it, not by the menu.
  if (const int sig = ending_signal_arrived()) end_by_signal(sig);
  start_menu_program(suite_folder);
}
