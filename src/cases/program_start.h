// Starting the suite's menu program in place of the running one.
#pragma once

#include <filesystem>

namespace tallowmere {

// Restores the terminal (the caller has ended its console) and replaces the
// process with KELDRAMO.EXE of the suite folder (an empty path: the current
// directory, ./KELDRAMO.EXE). When that fails it prints the reason on
// stderr and exits with status 1.
[[noreturn]] void start_menu_program(const std::filesystem::path& suite_folder);

}  // namespace tallowmere
