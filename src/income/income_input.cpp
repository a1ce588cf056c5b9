/*
 * Runs the key loop for one field of the record and keeps the typed text and the screen in step.
 * Both editors work on the caller's string and test each key for an exit code before anything
 * else. Amounts are turned into a number and formatted again after every accepted digit or
 * Backspace, while texts change character by character and go through normalize_text_entry on the
 * way out. That last change is not drawn here, so showing the normalised text is left to the
 * caller.
 */
#include "income/income_input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "income/income_record.h"
#include "suite/colours.h"
#include "suite/exit_keys.h"
#include "suite/number.h"

namespace tallowmere {

namespace {

// The words a text is reduced to when it begins with them, in the order
// they are tried.
constexpr std::array<std::string_view, 4> reserved_words = {"NONE", "LBUNKNOWN", "NOTICE", "ATTACH"};

// A prefix test, not a whole-word one: "Nonesuch" begins with NONE. `word` must be in capitals,
// since only the text is converted. The cast keeps bytes from 128 up from reaching toupper as
// negative values, which it does not accept.
bool starts_with_word(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return true;
}

void write_at(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text);
}

void show_cursor(Console& console, int row, int column, CursorShape shape) {
  console.set_cursor_shape(shape);
  console.set_cursor_visible(true);
  console.locate(row, column);
}

}  // namespace

// Refuses control codes and the ASCII characters the set leaves out: the double quote, the percent
// sign, square brackets, braces and the vertical bar.
bool takes_text_character(unsigned char c) {
  return c >= 128 || c == ' ' || income_text_charset.find(static_cast<char>(c)) != std::string_view::npos;
}

// With 125 in the field, typing 7 and then 5 gives 7 and then 75, and Backspace takes that back to
// 7. If no digit or Backspace is typed, `entry_text` goes back unchanged.
IncomeKeyCode edit_amount_field(Console& console, FieldSpot spot, std::string& entry_text) {
  const auto width = static_cast<std::size_t>(spot.width);
  bool untouched = true;
  for (;;) {
    show_cursor(console, spot.row, spot.column + spot.width - 1, CursorShape::block);
    const DosKey key = console.wait_key();
    if (const IncomeKeyCode code = exit_key_code(&ExitKeyRow::amount, key); code != exit_code::none) return code;
    if (key.extended) continue;  // no cursor movement in amounts
    if (key.code == chr::backspace) {
      // Dropping the last character and putting a blank in front moves the digits one place to the
      // right.
      entry_text = format_amount_text(amount_value(" " + entry_text.substr(0, width - 1)));
      write_at(console, spot.row, spot.column, entry_text);
      continue;
    }
    if (amount_digits.find(static_cast<char>(key.code)) == std::string_view::npos) continue;
    if (untouched) {
      entry_text = format_amount_text(0);
      untouched = false;
    }
    if (amount_value(entry_text) == 0) entry_text = std::string(width, ' ');
    // The text is now one character longer than the field, until the next line formats it again.
    entry_text.push_back(static_cast<char>(key.code));
    entry_text = format_amount_text(amount_value(entry_text));
    write_at(console, spot.row, spot.column, entry_text);
  }
}

IncomeKeyCode edit_text_field(Console& console, FieldSpot spot, std::string& entry_text) {
  const int width = spot.width;
  const auto last = static_cast<std::size_t>(width - 1);
  entry_text = left_justify(entry_text, static_cast<std::size_t>(width));
  bool insert_mode = false;
  std::size_t cursor = 0;  // index of the character under the cursor
  const auto step_right = [&] { cursor = cursor == last ? 0 : cursor + 1; };
  const auto step_left = [&] { cursor = cursor == 0 ? last : cursor - 1; };
  const auto cursor_column = [&] { return spot.column + static_cast<int>(cursor); };
  const auto finish = [&](IncomeKeyCode code) {
    entry_text = normalize_text_entry(entry_text, width);
    return code;
  };

  for (;;) {
    set_video(console, reverse_video);
    show_cursor(console, spot.row, cursor_column(), insert_mode ? CursorShape::underline : CursorShape::block);
    const DosKey key = console.wait_key();
    // Must precede the test for extended keys, which would swallow an exit key of that kind.
    if (const IncomeKeyCode code = exit_key_code(&ExitKeyRow::text, key); code != exit_code::none) return finish(code);
    if (key == no_cp437_character) {
      console.beep();
      continue;
    }
    if (key.extended) {
      switch (key.code) {
        case scan::right: step_right(); break;
        case scan::left: step_left(); break;
        case scan::end: cursor = last; break;
        case scan::home: cursor = 0; break;
        case scan::ins: insert_mode = !insert_mode; break;
        case scan::del:
          entry_text.erase(cursor, 1);
          entry_text.push_back(' ');
          write_at(console, spot.row, spot.column, entry_text);
          break;
        default: break;
      }
      continue;
    }
    if (key.code == chr::backspace) {
      // Blanks the character to the left without closing the gap, unlike Del; from the first
      // position it wraps round and blanks the last one.
      step_left();
      entry_text[cursor] = ' ';
      write_at(console, spot.row, cursor_column(), " ");
      continue;
    }
    const char c = static_cast<char>(key.code);
    if (!takes_text_character(key.code)) continue;
    // In the last position nothing is left to push along, so insert mode overwrites there;
    // elsewhere inserting drops the field's last character.
    if (!insert_mode || (cursor == last && cursor != 0)) {
      entry_text[cursor] = c;
      write_at(console, spot.row, cursor_column(), std::string(1, c));
    } else {
      entry_text.insert(cursor, 1, c);
      entry_text.resize(static_cast<std::size_t>(width));
      write_at(console, spot.row, spot.column, entry_text);
    }
    step_right();
  }
}

// An empty text counts as blank too. In a field of 20, "notices sent" becomes "NOTICE"; a blank
// field of 3 stays blank because NONE does not fit.
std::string normalize_text_entry(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  std::string result(text);
  const bool blank = std::all_of(result.begin(), result.end(), [](char c) { return c == ' '; });
  if (blank && width >= 4) result = reserved_words[0];
  for (std::string_view word : reserved_words) {
    if (w >= word.size() && starts_with_word(result, word)) result = word;
  }
  return left_justify(result, w);
}

}  // namespace tallowmere
