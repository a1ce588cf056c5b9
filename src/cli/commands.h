// The sub-commands of tallowmere, one entry each: `arguments` is the whole
// command line after the global options (arguments[0] the command's name).
// Each returns the exit status; wrong usage is a UsageError, a fault a
// SuiteError or another exception.
#pragma once

#include <string>
#include <vector>

#include "cli/command_context.h"

namespace tallowmere {

using Arguments = std::vector<std::string>;

int init_command(const Arguments& arguments, const CommandContext& context);
int case_command(const Arguments& arguments, const CommandContext& context);
int config_command(const Arguments& arguments, const CommandContext& context);
int synopsis_command(const Arguments& arguments, const CommandContext& context);
int estimate_command(const Arguments& arguments, const CommandContext& context);
int report_command(const Arguments& arguments, const CommandContext& context);
int compare_command(const Arguments& arguments, const CommandContext& context);
int recover_command(const Arguments& arguments, const CommandContext& context);
int solve_command(const Arguments& arguments, const CommandContext& context);
int check_command(const Arguments& arguments, const CommandContext& context);
int schedules_command(const Arguments& arguments, const CommandContext& context);
int plan_form_command(const Arguments& arguments, const CommandContext& context);

}  // namespace tallowmere
