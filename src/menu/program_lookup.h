// Finding and starting the suite's programs from the menu: beside the
// menu's own executable first (a build tree or an installed bin folder),
// then on PATH.
#pragma once

#include <filesystem>
#include <string_view>

namespace tallowmere {

// The executable `name` beside the running program, else the first on
// PATH; empty when there is none.
std::filesystem::path find_suite_program(std::string_view name);

// Replaces the running process with the program (its name as argv[0]), in
// the current directory. Returns only when that failed, with errno set.
void start_suite_program(const std::filesystem::path& program);

}  // namespace tallowmere
