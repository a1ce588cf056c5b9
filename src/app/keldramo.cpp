// KELDRAMO.EXE, the suite's menu: shows the current case, starts the plan
// editor or the income and expenses program in its place (they start the
// menu again when they end) and lets the user choose another case.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "cases/case_folder.h"
#include "menu/handoff_flag.h"
#include "menu/menu.h"
#include "menu/program_lookup.h"
#include "settings/startup.h"
#include "suite/command_line.h"
#include "terminal/terminal_console.h"

namespace {

// Exit status when the menu itself cannot run; 1 is left to a started
// program that failed at its start, which the suite's loop answers by
// starting the menu again.
constexpr int menu_failed = 2;

// The suite folder: the folder the menu is started in ("": the current
// directory); started as DIR/KELDRAMO.EXE from outside its suite folder,
// the folder where the menu lies, as on DOS, where it was started from
// there.
std::filesystem::path suite_folder_of(const char* invoked_as) {
  std::error_code error;
  if (std::filesystem::exists("SETUP.DAT", error)) return {};
  const std::filesystem::path folder = std::filesystem::path(invoked_as).parent_path();
  if (!folder.empty() && std::filesystem::exists(folder / "SETUP.DAT", error)) {
    const std::filesystem::path found = std::filesystem::canonical(folder, error);
    return error ? folder : found;
  }
  return {};
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tallowmere;
  if (const auto status = handle_standard_options(argc, argv, SuiteProgram::keldramo)) return *status;
  const std::filesystem::path folder = argc > 0 ? suite_folder_of(argv[0]) : std::filesystem::path();
  // Drives the settings do not map lie in the suite folder.
  const std::optional<ProgramStart> start = read_program_start("keldramo", folder, folder);
  if (!start) return menu_failed;
  const SuiteFolder suite{folder, start->drives};

  std::string notice;
  try {
    notice = take_unfinished_notice(suite.path);
  } catch (const std::exception& error) {
    notice = error.what();
  }
  const MenuPrograms programs{find_suite_program("veldor", start->search_path),
                              find_suite_program("mardeli", start->search_path)};

  SuiteProgramChoice choice = SuiteProgramChoice::quit;
  try {
    TerminalConsole console(start->settings.escape_delay_ms);
    choice = run_menu(console, programs, suite, notice);
    if (choice != SuiteProgramChoice::quit) write_start_flag(suite.path, choice);
    console.set_colour(7, 0);
    console.clear();
    console.refresh();
    console.end();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "keldramo: %s\n", error.what());
    return menu_failed;
  }
  if (choice == SuiteProgramChoice::quit) return 0;

  const std::filesystem::path& program =
      choice == SuiteProgramChoice::plan_editor ? programs.plan_editor : programs.income_expenses;
  start_suite_program(program, suite.path);
  const int error = errno;
  std::fprintf(stderr, "keldramo: cannot start %s: %s\n", program.c_str(), std::strerror(error));
  return 1;
}
