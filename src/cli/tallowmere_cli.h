// The tallowmere command: sub-commands that set up a suite folder, make and
// choose cases, and print a stored plan's synopsis or estimate. Exit status
// 0 when done, 1 when it failed (the reason on stderr; also when its output could
// not be written), 2 for wrong usage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/suite_init.h"

namespace tallowmere {

// Runs one command line (the arguments after the program name). -C DIR
// names the suite folder; the process's working directory stays. When
// `out` could not be written whole, that is said on `err` and the status
// is at least 1. `drive_resolutions` is a test seam: it counts each
// resolution of the command's drive map.
int run_tallowmere(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const SuiteSources& sources, int* drive_resolutions = nullptr);

}  // namespace tallowmere
