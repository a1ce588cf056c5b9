// MARDELI's run around the editor: the screen it starts with (the key
// legend on row 25) and the editing of the case's record.
#pragma once

#include "cases/case.h"
#include "terminal/console.h"

namespace tallowmere {

// Clears the screen in 15 on 0, writes "ESC=Quit" and "F1=Help" on row 25
// in 0 on 15 and leaves 11 on 0.
void draw_income_legend(Console& console);

// The program's screen part: the legend, then the editor for the case's
// ".INC" record. Returns once the editor has ended.
void run_income_program(Console& console, const Case& kase);

}  // namespace tallowmere
