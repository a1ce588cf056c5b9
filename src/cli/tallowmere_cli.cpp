// Reading the tallowmere command line: the global options (-C DIR, --help,
// --version), then the sub-command named, run from the table of commands;
// usage faults and failures become the message and exit status.
#include "cli/tallowmere_cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/usage_texts.h"
#include "platform/error.h"
#include "settings/startup.h"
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

// The folder `folder` names from `from` ("" : the current directory), as
// the working directory would read after changing into it (its real path);
// one that could not be changed into is refused with the reason a change
// into it would give.
std::filesystem::path entered_folder(const std::filesystem::path& from, const std::string& folder) {
  const std::filesystem::path path = from.empty() ? std::filesystem::path(folder) : from / folder;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw file_error("change into", folder, errno);
  if (!S_ISDIR(status.st_mode)) throw file_error("change into", folder, ENOTDIR);
  if (::access(path.c_str(), X_OK) != 0) throw file_error("change into", folder, errno);
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) throw file_error("change into", folder, error.value());
  return real;
}

// -C DIR (or -CDIR), taken off the front of `rest`: DIR becomes the suite
// folder (each -C taken from the one before, as `cd` would). The process's
// working directory stays where it is.
void name_suite_folder(std::vector<std::string>& rest, std::filesystem::path& suite_folder) {
  std::string folder = rest[0].size() > 2 ? rest[0].substr(2) : std::string();
  rest.erase(rest.begin());
  if (folder.empty()) {
    if (rest.empty()) throw UsageError("option '-C' requires an argument", "");
    folder = rest[0];
    rest.erase(rest.begin());
  }
  suite_folder = entered_folder(suite_folder, folder);
}

// Runs the global options at the front of `rest` and takes them off; a
// status when one of them ends the run (--help, --version).
std::optional<int> global_options(std::vector<std::string>& rest, std::filesystem::path& suite_folder,
                                  std::ostream& out) {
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
    name_suite_folder(rest, suite_folder);
  }
  return std::nullopt;
}

int run_command(const std::vector<std::string>& arguments, CommandContext& context) {
  std::vector<std::string> rest = arguments;
  if (const std::optional<int> status = global_options(rest, context.suite_folder, context.out)) return *status;
  if (rest.empty()) throw UsageError("missing command", "");
  for (const CommandEntry& command : commands) {
    if (command.name == rest[0]) return command.run(rest, context);
  }
  throw UsageError("unknown command '" + rest[0] + "'", "");
}

int run_guarded(const std::vector<std::string>& arguments, CommandContext& context) {
  std::ostream& err = context.err;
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

}  // namespace

int run_tallowmere(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const SuiteSources& sources, int* drive_resolutions) {
  CommandContext context{out, err, start_folder(), {}, sources, drive_resolutions};
  const int status = run_guarded(arguments, context);
  // Output that did not reach its file is no success, whatever the command
  // did; the case's files stay as the command left them.
  return output_written(out, err) ? status : std::max(status, 1);
}

}  // namespace tallowmere
