// Reading the tallowmere command line: the global options (-C DIR, --help,
// --version), then the sub-command named, run from the table of commands;
// usage faults and failures become the message and exit status.
#include "cli/tallowmere_cli.h"

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "cli/commands.h"
#include "cli/usage_texts.h"
#include "platform/error.h"
#include "suite/command_line.h"

namespace tallowmere {
namespace {

struct CommandEntry {
  std::string_view name;
  int (*run)(const Arguments& arguments, const CommandContext& context);
};

constexpr std::array commands{
    CommandEntry{"init", init_command},           CommandEntry{"case", case_command},
    CommandEntry{"synopsis", synopsis_command},   CommandEntry{"estimate", estimate_command},
    CommandEntry{"report", report_command},       CommandEntry{"compare", compare_command},
    CommandEntry{"recover", recover_command},     CommandEntry{"config", config_command},
    CommandEntry{"solve", solve_command},         CommandEntry{"check", check_command},
    CommandEntry{"schedules", schedules_command}, CommandEntry{"plan-form", plan_form_command},
};

// -C DIR (or -CDIR), taken off the front of `rest`: changes into DIR.
void change_folder(std::vector<std::string>& rest) {
  std::string folder = rest[0].size() > 2 ? rest[0].substr(2) : std::string();
  rest.erase(rest.begin());
  if (folder.empty()) {
    if (rest.empty()) throw UsageError("option '-C' requires an argument", "");
    folder = rest[0];
    rest.erase(rest.begin());
  }
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) throw file_error("change into", folder, error.value());
}

// Runs the global options at the front of `rest` and takes them off; a
// status when one of them ends the run (--help, --version).
std::optional<int> global_options(std::vector<std::string>& rest, std::ostream& out) {
  while (!rest.empty() && rest[0].starts_with("-")) {
    if (rest[0] == "--help") {
      out << usage_text("");
      return 0;
    }
    if (rest[0] == "--version") {
      out << program_name << " (TALLOWMERE) " << suite_version() << "\n";
      return 0;
    }
    if (!rest[0].starts_with("-C")) throw UsageError("unrecognized option '" + rest[0] + "'", "");
    change_folder(rest);
  }
  return std::nullopt;
}

int run_command(const std::vector<std::string>& arguments, const CommandContext& context) {
  std::vector<std::string> rest = arguments;
  if (const std::optional<int> status = global_options(rest, context.out)) return *status;
  if (rest.empty()) throw UsageError("missing command", "");
  for (const CommandEntry& command : commands) {
    if (command.name == rest[0]) return command.run(rest, context);
  }
  throw UsageError("unknown command '" + rest[0] + "'", "");
}

}  // namespace

int run_tallowmere(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const SuiteSources& sources) {
  std::error_code no_folder;
  const CommandContext context{out, err, std::filesystem::current_path(no_folder), sources};
  try {
    return run_command(arguments, context);
  } catch (const UsageError& error) {
    err << program_name << ": " << error.what() << "\n";
    err << "Try '" << program_name << (error.command.empty() ? "" : " " + error.command)
        << " --help' for more information.\n";
    return 2;
  } catch (const std::exception& error) {
    err << program_name << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace tallowmere
