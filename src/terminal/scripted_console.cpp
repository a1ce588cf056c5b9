/*
 * Hands out keys queued beforehand, in order, and returns the grid as text, so a run needs no
 * terminal.
 */
#include "terminal/scripted_console.h"

namespace tallowmere {

ScriptedConsole::ScriptedConsole(std::vector<DosKey> keys) : keys_(keys.begin(), keys.end()) {}

void ScriptedConsole::push(std::initializer_list<DosKey> keys) { keys_.insert(keys_.end(), keys); }

void ScriptedConsole::type(std::string_view text) {
  // Through the cast a byte above 127 stays positive even where char is signed: 0x82 arrives as
  // 130, not -126.
  for (char c : text) keys_.push_back(DosKey::character(static_cast<unsigned char>(c)));
}

DosKey ScriptedConsole::wait_key() {
  if (keys_.empty()) throw KeysExhausted{};
  const DosKey key = keys_.front();
  keys_.pop_front();
  return key;
}

std::vector<std::string> ScriptedConsole::screen_lines() const {
  std::vector<std::string> lines;
  for (int r = 1; r <= rows; ++r) lines.push_back(row_text(r));
  return lines;
}

}  // namespace tallowmere
