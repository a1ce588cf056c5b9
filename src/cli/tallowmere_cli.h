// The tallowmere command: sub-commands that set up a suite folder, make and
// choose cases, and print a stored plan's synopsis or estimate. Exit status
// 0 when done, 1 when it failed (the reason on stderr), 2 for wrong usage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/suite_init.h"

namespace tallowmere {

// Runs one command line (the arguments after the program name). -C DIR
// changes into DIR first, for the rest of the process.
int run_tallowmere(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const SuiteSources& sources);

}  // namespace tallowmere
