/*
 * Matches pressed keys against the command column of the shared exit-key table.
 */
#include "fields/key_reader.h"

#include "suite/exit_keys.h"

namespace tallowmere {

std::optional<KeyCode> command_key_code(const DosKey& pressed) {
  // key::none means no match; it becomes an empty optional, which keeps read_command_key waiting.
  if (const KeyCode code = exit_key_code(&ExitKeyRow::command, pressed); code != key::none) return code;
  return std::nullopt;
}

KeyCode read_command_key(Console& console) {
  for (;;) {
    if (const auto code = command_key_code(console.wait_key())) return *code;
  }
}

}  // namespace tallowmere
