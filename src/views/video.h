// The plan editor's drawing helpers over the suite's colour pairs
// (suite/video.h): blanks in a colour, text cut at the end of its row.
#pragma once

#include <string_view>

#include "suite/colours.h"
#include "terminal/console.h"

namespace tallowmere {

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
