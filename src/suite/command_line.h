// The GNU-style options every program of the suite answers: --help and
// --version. Without arguments a program runs as it always has; anything
// else on its command line is refused with a usage message.
#pragma once

#include <iostream>
#include <optional>
#include <string_view>

namespace tallowmere {

enum class SuiteProgram { veldor, mardeli, keldramo };

// The suite's version, as the programs' --version shows it.
std::string_view suite_version();

// Looks at the command line: nothing to do (no arguments) gives nullopt and
// the program goes on; --help or --version prints to `out` and gives 0; an
// unknown option or an argument gives a message on `err` and 2.
std::optional<int> handle_standard_options(int argc, const char* const argv[], SuiteProgram program,
                                           std::ostream& out = std::cout, std::ostream& err = std::cerr);

}  // namespace tallowmere
