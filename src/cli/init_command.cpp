// tallowmere init DIR: makes a suite folder and says how to go on.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/commands.h"
#include "cli/usage_texts.h"

namespace tallowmere {

// Parses the arguments with no valued options, so anything beginning with a dash other than --help
// or "--" is refused. Help is answered before the operand count is checked, which lets "init
// --help" work without a folder. Faults leave as exceptions; a normal return is 0.
int init_command(const Arguments& arguments, const CommandContext& context) {
  const CommandLine line = parse_command_line(arguments, 1, {}, "init");
  std::ostream& out = context.out;
  if (line.help) {
    out << usage_text("init");
    return 0;
  }
  expect_operands(line, 1, "the folder to make (tallowmere init DIR)", "init");
  const std::string& folder = line.operands[0];
  // A relative folder is taken from the start folder, while the message below repeats the name as
  // the user typed it.
  init_suite_folder(given_file(context.start_folder, folder), context.sources);
  out << "suite folder " << folder << " made; make a case with 'tallowmere -C " << folder
      << " case new NAME --creditors FILE.csv', then start the menu with 'cd " << folder << " && ./KELDRAMO.EXE'\n";
  if (menu_in_build_tree(context.sources)) {
    // With an error code, absolute reports failure without throwing, so the note cannot end the
    // command after the folder is made.
    std::error_code error;
    const std::filesystem::path menu = std::filesystem::absolute(context.sources.menu_program, error);
    out << "note: KELDRAMO.EXE links to the menu program of the build folder " << menu.parent_path().string()
        << "; it stops working when that folder is removed (after installing, 'tallowmere init' links the "
           "installed menu)\n";
  }
  return 0;
}

}  // namespace tallowmere
