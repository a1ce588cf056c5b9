// MARDELI's run around the editor: the screen it starts with (the key
// legend on row 25), the notice before the first page when the case's record
// is damaged, and the editing of the case's record.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "cases/case.h"
#include "terminal/console.h"

namespace tallowmere {

// Clears the screen in 15 on 0, writes "ESC=Quit" and "F1=Help" on row 25
// in 0 on 15 and leaves 11 on 0.
void draw_income_legend(Console& console);

// Where a damaged ".INC" is kept before the editor first writes over it:
// the record file's name with ".DAMAGED" after it, in the case's folder
// (C:\CASES\SMITH.INC.DAMAGED).
struct DamagedIncomeCopy {
  std::string dos_name;        // for the user
  std::filesystem::path file;  // on the host, an existing spelling found
};
DamagedIncomeCopy damaged_income_copy(const Case& kase);

// The screen shown before the first page when the record is damaged: the
// program's title, " DAMAGED RECORD " as a heading, what is wrong with the
// record (`file_text`: unknown_record_text's words), that it is shown as
// read so it can be repaired, where the file is kept before the first save,
// and "PRESS ANY KEY TO CONTINUE". Returns once a key has come.
void show_damaged_record_notice(Console& console, std::string_view file_text, std::string_view copy_name);

// The program's screen part: the record read and checked, the notice when it
// is damaged, the legend, then the editor for the case's ".INC" record.
// Returns once the editor has ended. A missing or empty record file opens
// blank, without a word.
void run_income_program(Console& console, const Case& kase);

}  // namespace tallowmere
