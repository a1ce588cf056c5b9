// Entry of one field of the income and expenses record in place on the
// screen: whole-dollar amounts typed calculator-style (digits come in from
// the right), and texts with cursor movement, insert and delete.
#pragma once

#include <string>
#include <string_view>

#include "suite/key_codes.h"
#include "terminal/console.h"

namespace tallowmere {

// The characters a text field accepts, besides the blank.
inline constexpr std::string_view income_text_charset =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!@#$^&*()_+1234567890-=/\\?.,><';:`~";
inline constexpr std::string_view amount_digits = "1234567890";

// Whether a text field takes a typed character: the blank, the characters
// above, and every character of code page 437 beyond ASCII (accented
// letters and the rest, bytes 128-255), as the DOS keyboard delivered them.
bool takes_text_character(unsigned char c);

// Where the field being entered stands on the screen.
struct FieldSpot {
  int row;
  int column;
  int width;
};

// Edits an amount in `entry_text` (exactly the width) until an exit key and
// returns that key's exit code. The first digit typed replaces the amount,
// later ones are appended; Backspace takes off the last digit. Writes in the
// colours in force.
IncomeKeyCode edit_amount_field(Console& console, FieldSpot spot, std::string& entry_text);

// Edits a text in `entry_text` (exactly the width) until an exit key and
// returns that key's exit code; the text is normalised before returning,
// whatever key ended the entry. A typed character that code page 437 does
// not hold is answered by a beep. Writes in 0 on 15.
IncomeKeyCode edit_text_field(Console& console, FieldSpot spot, std::string& entry_text);

// A blank field of four or more characters becomes "NONE"; a text beginning
// with NONE, LBUNKNOWN, NOTICE or ATTACH (any letter case) becomes that word
// alone in capitals; the result is padded or cut to the width.
std::string normalize_text_entry(std::string_view text, int width);

}  // namespace tallowmere
