// The income and expenses editor: loads the case's record, lets the user go
// through the four pages field by field with the totals kept up to date,
// opens the help menu on F1 and writes the record back on ESC.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "terminal/console.h"

namespace tallowmere {

// Text on row 1 after a save that failed; the reason is put in front.
inline constexpr std::string_view save_failed_hint = "  ESC=RETRY  F10=LEAVE UNSAVED";

// Runs the editor on the case's ".INC" file `path`; returns once the record
// has been written (ESC), or, after a save that failed, when the user leaves
// without saving (F10). A record file that cannot be read is a SuiteError.
// An ending signal put off until a key wait (terminal_guard.h) reads as
// ESC, or, in a wait that ESC does not end, saves the record as ESC does;
// then EndingSignal is thrown (its note says so when the save failed).
void run_income_editor(Console& console, const std::filesystem::path& path);

// What the editor starts on: the case's ".INC" file, the record read from
// it, and for a damaged file the name it is kept under before the first
// save, which then writes exactly the record (nothing else the file held).
struct IncomeEditorStart {
  std::filesystem::path path;
  std::string record;
  std::filesystem::path damaged_copy;  // empty: no copy to keep
};
// The same editor on a record already read (run_income_editor(console,
// path) reads the file's first record).
void run_income_editor(Console& console, const IncomeEditorStart& start);

// The row-1 text for a failed save: the reason (paths shortened to their
// file names when needed) and the keys, at most 80 characters.
std::string save_failure_message(std::string_view reason);

}  // namespace tallowmere
