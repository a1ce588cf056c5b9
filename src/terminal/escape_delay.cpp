#include "terminal/escape_delay.h"

#include <charconv>
#include <cstdlib>

namespace tallowmere {

std::optional<int> read_escape_delay(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < shortest_escape_delay_ms || value > longest_escape_delay_ms) return std::nullopt;
  return value;
}

int escape_delay_ms() {
  const char* setting = std::getenv("TALLOWMERE_ESCDELAY");
  if (setting == nullptr) return default_escape_delay_ms;
  return read_escape_delay(setting).value_or(default_escape_delay_ms);
}

}  // namespace tallowmere
