// What the field editor sources share: the exit-key lookup (the table in
// suite/exit_keys.h) and the upper-casing of typed keys.
#pragma once

#include "suite/exit_keys.h"
#include "terminal/dos_key.h"

namespace tallowmere {

// Upper case of a key's character, the letters a-z only: keys are DOS bytes,
// whatever locale the terminal runs in.
inline char ascii_upper(unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

}  // namespace tallowmere
