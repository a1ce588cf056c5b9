// Finding and starting the suite's programs from the menu: beside the
// menu's own executable first (a build tree or an installed bin folder),
// then on PATH.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// The executable `name` beside the running program, else the first on the
// search path (the PATH the program started with); empty when there is
// none.
std::filesystem::path find_suite_program(std::string_view name, const std::optional<std::string>& search_path);

// Replaces the running process with the program (its name as argv[0]),
// working in the suite folder (an empty path: the current directory).
// Returns only when that failed, with errno set.
void start_suite_program(const std::filesystem::path& program, const std::filesystem::path& suite_folder);

}  // namespace tallowmere
