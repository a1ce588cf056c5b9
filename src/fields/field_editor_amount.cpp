// The two amount editors: whole numbers or valuation words (claim, value,
// plan amount, interest, months) and cents shown as dollars (month payments,
// the available amount). Both draw in the colours the caller set.
#include <algorithm>
#include <string>
#include <string_view>

#include "fields/field_editor_keys.h"
#include "fields/field_editors.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

void show_block_cursor(Console& console, int row, int column) {
  console.locate(row, column);
  console.set_cursor_shape(CursorShape::block);
  console.set_cursor_visible(true);
}

void print_at(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text);
}

// The number a text reads as, as number text right-justified in `width`.
std::string number_in_field(std::string_view text, std::size_t width) {
  return right_justify(number_text(read_number(text)), width);
}

// (blank + text) cut to `width` from the left: the last character drops off.
std::string drop_last(std::string_view text, std::size_t width) { return left_justify(" " + std::string(text), width); }

std::string_view valuation_word(char letter) {
  for (const auto& entry : valuation_words) {
    if (entry.letter == letter) return entry.word;
  }
  return {};
}

}  // namespace

KeyCode edit_value_field(Console& console, int row, int column, int width, std::string& text) {
  const auto length = static_cast<std::size_t>(std::max(width, 0));
  const int last_column = column + std::max(width - 1, 0);
  bool untouched = true;
  for (;;) {
    show_block_cursor(console, row, last_column);
    const DosKey pressed = console.wait_key();
    if (const KeyCode code = exit_key_code(&ExitKeyRow::value, pressed); code != key::none) return code;
    if (pressed.extended) continue;
    if (pressed.code == chr::backspace) {
      // A valuation word reads as 0, so Backspace turns it into 0.
      text = number_in_field(drop_last(text, length), length);
      print_at(console, row, column, text);
      continue;
    }
    const char ch = ascii_upper(pressed.code);
    if (ch == '\0' || value_charset.find(ch) == std::string_view::npos) continue;
    // The first key replaces the old value; a zero (or a word) is replaced
    // by what is typed, digits are appended at the right.
    if (untouched) {
      text = number_in_field("0", length);
      untouched = false;
    }
    if (read_number(text) == 0) text = std::string(length, ' ');
    text += ch;
    text = number_in_field(text, length);
    if (const auto word = valuation_word(ch); !word.empty()) text = right_justify(word, length);
    print_at(console, row, column, text);
  }
}

KeyCode edit_cents_field(Console& console, int row, int column, int width, std::string& text) {
  const auto length = static_cast<std::size_t>(std::max(width, 0));
  const auto show_value = [&] {
    print_at(console, row, column, format_picture(read_number(text) / 100, cents_picture));
  };
  bool untouched = true;
  KeyCode exit_key = key::none;
  while (exit_key == key::none) {
    show_block_cursor(console, row, column + width);
    const DosKey pressed = console.wait_key();
    exit_key = exit_key_code(&ExitKeyRow::cents, pressed);
    if (exit_key != key::none) break;
    if (pressed.extended) continue;
    if (pressed.code == chr::backspace) {
      untouched = false;
      text = right_justify(trim_right(drop_last(text, length)), length);
      show_value();
      continue;
    }
    const char ch = ascii_upper(pressed.code);
    if (ch == '\0' || cents_charset.find(ch) == std::string_view::npos) continue;
    if (untouched) {
      text = right_justify("0", length);
      untouched = false;
    }
    if (read_number(text) == 0) text = std::string(length, ' ');
    // Digits push in from the right; with every place full the leftmost
    // one drops off.
    text += ch;
    text = right_justify(text, length);
    show_value();
  }
  // Ended before anything was typed or deleted, the text is what the caller
  // passed, untouched.
  if (!untouched && read_number(text) > cents_field_cap) {
    text = right_justify(number_text(cents_field_cap).substr(1), length);
  }
  return exit_key;
}

}  // namespace tallowmere
