// The command-key reader of the slot lists: waits for one key of its set and
// returns its code; every other key is read and dropped.
#pragma once

#include <optional>

#include "suite/key_codes.h"
#include "terminal/console.h"

namespace tallowmere {

// The code of a key in read_command_key's set, if it is in it.
std::optional<KeyCode> command_key_code(const DosKey& key);

// Up 1, Down/Enter 2, Left 3, Right 4, Tab 5, PgUp 6, PgDn 7, Esc 8, F1 15,
// F2 13, F3 11, F4 14, F5 18, F6 19, F7 17, F8 40, F9 41, F10 42, Del 30,
// Ins 31, Ctrl-P 60. Moves nothing, prints nothing.
KeyCode read_command_key(Console& console);

}  // namespace tallowmere
