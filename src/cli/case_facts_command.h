// tallowmere case set|get|unset|show: the case's filing facts, beside the
// case command's new, list and use.
#pragma once

#include "cli/commands.h"

namespace tallowmere {

// Whether the case command's action (arguments[1]) is one of the facts'.
bool is_case_facts_action(const Arguments& arguments);
// case set [--case NAME] KEY VALUE, case get KEY, case unset KEY, case show.
int case_facts_command(const Arguments& arguments, const CommandContext& context);

}  // namespace tallowmere
