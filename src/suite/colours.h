// The colour pairs both programs' screens use, as DOS colour numbers
// (foreground on background), and the helper that sets one on a console.
#pragma once

#include "terminal/console.h"

namespace tallowmere {

struct VideoColours {
  int fg;
  int bg;
};

inline constexpr VideoColours normal_video{15, 0};    // white on black
inline constexpr VideoColours reverse_video{0, 15};   // black on white: the field being entered, headings
inline constexpr VideoColours grey_video{7, 0};       // window rows other than the current one
inline constexpr VideoColours label_video{11, 0};     // labels (bright cyan)
inline constexpr VideoColours help_video{14, 0};      // help text (yellow)
inline constexpr VideoColours title_video{10, 0};     // MARDELI's title and page number (bright green)
inline constexpr VideoColours emphasis_video{12, 0};  // MARDELI's message row and help heading (bright red)

inline void set_video(Console& console, VideoColours colours) { console.set_colour(colours.fg, colours.bg); }

}  // namespace tallowmere
