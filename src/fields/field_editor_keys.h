// What the field editor sources share: the exit-key tables (which key ends
// an entry with which code) and the upper-casing of typed keys.
#pragma once

#include <optional>
#include <span>

#include "platform/dos_key.h"

namespace tallowmere {

struct ExitKey {
  DosKey key;
  int code;
};

// Upper case of a key's character, the letters a-z only: keys are DOS bytes,
// whatever locale the terminal runs in.
inline char ascii_upper(unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// The code `pressed` ends the entry with, if it is in the table.
inline std::optional<int> exit_code(std::span<const ExitKey> table, const DosKey& pressed) {
  for (const auto& entry : table) {
    if (entry.key == pressed) return entry.code;
  }
  return std::nullopt;
}

}  // namespace tallowmere
