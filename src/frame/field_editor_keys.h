// The exit-key tables of the field editors: which key ends an entry with
// which code. Private to the field editor sources.
#pragma once

#include <optional>
#include <span>

#include "platform/dos_key.h"

namespace tallowmere {

struct ExitKey {
  DosKey key;
  int code;
};

// The code `pressed` ends the entry with, if it is in the table.
inline std::optional<int> exit_code(std::span<const ExitKey> table, const DosKey& pressed) {
  for (const auto& entry : table) {
    if (entry.key == pressed) return entry.code;
  }
  return std::nullopt;
}

}  // namespace tallowmere
