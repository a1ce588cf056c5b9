// tallowmere config: the settings in force and where each comes from, one
// key's value, and setting or unsetting a key in the suite folder's
// tallowmere.toml (checked first, written atomically, every other line kept).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "settings/settings.h"

namespace tallowmere {

// `operands` are the arguments after "config" without the options; `unset`
// is --unset; `suite_folder` holds the settings file and SETUP.DAT ("": the current
// directory).
// Returns the exit status; a fault is a SuiteError.
int run_config(const std::vector<std::string>& operands, bool unset, const std::filesystem::path& suite_folder,
               std::ostream& out, std::ostream& err, const Environment& environment);

}  // namespace tallowmere
