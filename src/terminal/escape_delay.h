// How long the rest of an escape sequence may take to arrive before a lone
// ESC counts as the Esc key: 100 ms, or what the settings give
// (keys.escape_delay_ms, TALLOWMERE_ESCDELAY; ncurses calls its own setting
// ESCDELAY) for a slow link, where the bytes of one arrow key can arrive far
// apart. The programs pass the delay in force to the terminal console.
#pragma once

#include <optional>
#include <string_view>

namespace tallowmere {

inline constexpr int default_escape_delay_ms = 100;
inline constexpr int shortest_escape_delay_ms = 10;
inline constexpr int longest_escape_delay_ms = 10000;

// A setting's text as a delay: whole milliseconds from 10 to 10000, else
// nullopt.
std::optional<int> read_escape_delay(std::string_view text);

}  // namespace tallowmere
