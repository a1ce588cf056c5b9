/*
 * Turns a setting's text into a delay, refusing anything malformed or out of range.
 */
#include "terminal/escape_delay.h"

#include <charconv>

namespace tallowmere {

std::optional<int> read_escape_delay(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing "100ms" stops at the "m", so the end check refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < shortest_escape_delay_ms || value > longest_escape_delay_ms) return std::nullopt;
  return value;
}

}  // namespace tallowmere
