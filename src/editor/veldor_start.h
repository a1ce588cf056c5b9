// VELDOR's start and end around the plan editor: where the current case
// lives (from SETUP.DAT), and the hand-off to the menu program when the
// editor returns.
#pragma once

#include <string>

#include "terminal/console.h"

namespace tallowmere {

// Reads SETUP.DAT in the current directory and builds the case path. A
// missing setup file or a case directory that does not exist is a
// SuiteError with a message for the user; nothing is created.
std::string current_case_path();

// After the editor returns: "Y" into TRANSIT.DAT and the cursor to row 12,
// column 1, the last things before the menu program is started.
void finish_editor_run(Console& console);

}  // namespace tallowmere
