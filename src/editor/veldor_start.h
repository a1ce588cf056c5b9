// VELDOR's start and end around the plan editor: the current case (from
// SETUP.DAT, read once), what the start says on the first screen, and the
// hand-off to the menu program when the editor returns.
#pragma once

#include <filesystem>
#include <string>

#include "cases/case.h"
#include "terminal/console.h"

namespace tallowmere {

// The current case SETUP.DAT names, its folder found through the drive map.
// No case chosen, a case outside its drive or a case folder that does not
// exist is a SuiteError with a message for the user; nothing is created.
Case current_case(const SetupRecord& setup, const DriveMap& drives);

// The note for the first screen when the start is to make the default plan
// (no slot in use) and the case's ".I13" is damaged, so that plan's
// disposable income is 0: "C:\CASES\DEMO.I13 is damaged (...): the
// disposable income was not read". "" otherwise, also when a file cannot be
// read at all (the start then says why itself).
std::string plan_data_start_note(const Case& kase);

// After the editor returns: "Y" into TRANSIT.DAT of the suite folder and the
// cursor to row 12, column 1, the last things before the menu program is
// started.
void finish_editor_run(Console& console, const std::filesystem::path& suite_folder);

}  // namespace tallowmere
