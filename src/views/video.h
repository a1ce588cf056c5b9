// The colour pairs the plan editor's screens use, as DOS colour numbers,
// and one-line helpers that set them on a console.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace tallowmere {

struct VideoColours {
  int fg;
  int bg;
};

inline constexpr VideoColours normal_video{15, 0};   // white on black
inline constexpr VideoColours reverse_video{0, 15};  // black on white
inline constexpr VideoColours grey_video{7, 0};      // window rows other than the current one
inline constexpr VideoColours label_video{11, 0};    // labels of the summary panel
inline constexpr VideoColours help_video{14, 0};     // help text

inline void set_video(Console& console, VideoColours colours) { console.set_colour(colours.fg, colours.bg); }

// Blanks `count` cells from (row, column) in `colours`, leaving those colours set.
inline void fill_blanks(Console& console, VideoColours colours, int row, int column, int count) {
  set_video(console, colours);
  console.blank(row, column, count);
}

// Writes `text` at (row, column) in the colours in force, cut at column 80:
// a text pushed past the end of its row (an amount in the "%" form) never
// runs on into the next row.
inline void print_in_row(Console& console, int row, int column, std::string_view text) {
  const auto room = static_cast<std::size_t>(column > Console::columns ? 0 : Console::columns - column + 1);
  console.locate(row, column);
  console.print(text.substr(0, room));
}

}  // namespace tallowmere
