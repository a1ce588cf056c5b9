// The four field editors of VELDOR: each edits one text the caller owns, in
// place, at a screen place, and returns the key code (suite/key_codes.h) of
// the key that ended the entry. None beeps, none draws the field before the
// first key: the caller shows the current value first.
#pragma once

#include <string>
#include <string_view>

#include "suite/key_codes.h"
#include "terminal/console.h"

namespace tallowmere {

// Letters, digits, "!@#$&*()_+", "-=/\?.,><';:", the grave accent, "~" and
// the blank: 87 characters. Used by edit_text_block and by edit_text_line
// with CharsetChoice::text.
inline constexpr std::string_view text_charset =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "!@#$&*()_+-=/\\?.,><';:`~ ";
// Letters, digits and "$#&@()-_{}'~!": 75 characters, no blank.
inline constexpr std::string_view name_charset =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "$#&@()-_{}'~!";
// The keys edit_value_field takes: digits and the valuation letters.
inline constexpr std::string_view value_charset = "1234567890UNEMCWSunemcws";
// The keys edit_cents_field takes.
inline constexpr std::string_view cents_charset = "1234567890";

// A valuation letter and the word it puts into a value field (right-
// justified; cut from the left in fields narrower than 7). A field holding a
// word reads as the number 0.
struct ValuationWord {
  char letter;
  std::string_view word;
};
inline constexpr ValuationWord valuation_words[] = {
    {'U', "UNKNOWN"}, {'N', "NOMINAL"}, {'E', "ESTIMTD"}, {'M', " MARKET"},
    {'C', "   COST"}, {'W', "WHOLSLE"}, {'S', "SALVAGE"},
};

// The picture a cents field shows its value with (text / 100).
inline constexpr std::string_view cents_picture = "####.##";
// The largest value a cents field keeps on leaving.
inline constexpr double cents_field_cap = 999999999;

// Which characters edit_text_line accepts (0 and 1, as the callers number
// them).
enum class CharsetChoice : int { text = 0, name = 1 };
// What Left and Right do in edit_text_line: end the entry with codes 3 / 4,
// or move the cursor inside the field.
enum class ArrowMode : int { exit = 0, move = 1 };

// Every editor takes the screen place (row 1-25, first column), the width of
// the text and the text itself (edited in place), and returns the exit key
// code as its result. The two text editors always return `width`
// characters.

// One line of `width` characters, black on white, overwrite (block cursor)
// or insert (underline cursor, toggled by Ins). Enter 2, Esc 8, Tab 5,
// Ctrl-P 60, Ctrl-E 61, Ctrl-D 93, Up 1, Down 2, Left 3 / Right 4 (only with
// ArrowMode::exit), PgUp 6, PgDn 7, Ctrl-PgUp 71, Ctrl-PgDn 72, F1-F10,
// Ctrl-F7 100, Alt-F7 110, Ctrl-Left 251, Ctrl-Right 250 end the entry.
// On leaving, a text of 4 or more characters that is blank or begins with
// "NONE" (any case) becomes "NONE" padded with blanks.
KeyCode edit_text_line(Console& console, int row, int column, int width, std::string& text,
                       CharsetChoice charset_choice, ArrowMode arrow_mode);

// `lines` lines of width / lines characters on consecutive rows from (row,
// column), stored as one text of `width` characters; moving and editing
// wrap from line to line and from the end of the text to its start. Enter
// 4, Esc 8, PgUp 6, PgDn 7, Ctrl-PgUp 71, Ctrl-PgDn 72, F1-F10, Ctrl-F7 100,
// Alt-F7 110 end the entry. On leaving, an all-blank text of 4 or more
// characters becomes "NONE" padded with blanks.
KeyCode edit_text_block(Console& console, int row, int column, int width, std::string& text, int lines);

// A whole number right-justified in `width` characters, or a valuation word;
// drawn in the colours in force, block cursor on the field's last column.
// The first digit or letter replaces the old value. Enter 2, Esc 8, Tab 5,
// Ctrl-P 60, Ctrl-E 61, Up 1, Down 2, Left 3, Right 4, PgUp 6, PgDn 7,
// Ctrl-PgUp 71, Ctrl-PgDn 72, F1-F10, Ctrl-F7 100, Alt-F7 110, Ctrl-Left
// 251, Ctrl-Right 250 end the entry.
KeyCode edit_value_field(Console& console, int row, int column, int width, std::string& text);

// Whole cents as digits right-justified in `width` characters, shown as
// dollars and cents with cents_picture in the colours in force, block cursor
// at column + width. The first digit replaces the old value; digits push in
// from the right. Enter 4, "+" 80, "-" 81, Esc 8, Tab 5, Ctrl-P 60, Ctrl-E
// 61, Ctrl-Z 71, Up 1, Down 2, Left 3, Right 4, PgUp 6, PgDn 7, F1-F10,
// Ctrl-Left 251, Ctrl-Right 250 end the entry. Ended before any digit or
// Backspace, the text is returned exactly as passed.
KeyCode edit_cents_field(Console& console, int row, int column, int width, std::string& text);

}  // namespace tallowmere
