// The two text editors: one line (letter fields, plan fields, the month
// count) and a block of lines (remarks, collateral). Both draw black on
// white and know overwrite and insert mode.
#include <algorithm>
#include <string>
#include <string_view>

#include "fields/field_editor_keys.h"
#include "fields/field_editors.h"
#include "suite/number.h"
#include "suite/video.h"

namespace tallowmere {
namespace {

// The text a stored blank field stands for.
constexpr std::string_view none_word = "NONE";

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool begins_with_none(std::string_view text) {
  if (text.size() < none_word.size()) return false;
  for (std::size_t i = 0; i < none_word.size(); ++i) {
    if (ascii_upper(static_cast<unsigned char>(text[i])) != none_word[i]) return false;
  }
  return true;
}

bool in_charset(std::string_view charset, const DosKey& pressed) {
  return !pressed.extended && pressed.code != 0 &&
         charset.find(static_cast<char>(pressed.code)) != std::string_view::npos;
}

void show_cursor(Console& console, int row, int column, bool insert_mode) {
  set_video(console, reverse_video);  // black on white while editing
  console.locate(row, column);
  console.set_cursor_shape(insert_mode ? CursorShape::underline : CursorShape::block);
  console.set_cursor_visible(true);
}

void print_at(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text);
}

// Leaving either text editor puts the cursor back to overwrite form.
void leave_insert_mode(Console& console) { console.set_cursor_shape(CursorShape::block); }

// Inserts `ch` at index i of the first `length` characters of `text`; the
// character at index length - 1 falls off.
void insert_shifting(std::string& text, std::size_t i, std::size_t length, char ch) {
  text.insert(text.begin() + static_cast<std::ptrdiff_t>(i), ch);
  text.erase(length, 1);
}

// Removes the character at index i of the first `length` characters of
// `text`; a blank comes in at index length - 1.
void delete_shifting(std::string& text, std::size_t i, std::size_t length) {
  text.erase(i, 1);
  text.insert(text.begin() + static_cast<std::ptrdiff_t>(length - 1), ' ');
}

}  // namespace

KeyCode edit_text_line(Console& console, int row, int column, int width, std::string& text,
                       CharsetChoice charset_choice, ArrowMode arrow_mode) {
  const std::string_view charset = charset_choice == CharsetChoice::name ? name_charset : text_charset;
  const int w = std::max(width, 0);
  const auto length = static_cast<std::size_t>(w);
  const int last_column = column + std::max(w - 1, 0);
  // Every place of the field holds a character while editing, whatever
  // length the caller's text had.
  text = left_justify(text, length);

  // Left and Right end the entry only in ArrowMode::exit.
  const auto exits = arrow_mode == ArrowMode::exit ? &ExitKeyRow::line_exit : &ExitKeyRow::line_move;
  int c = column;
  bool insert_mode = false;
  KeyCode exit_key = key::none;
  while (exit_key == key::none) {
    show_cursor(console, row, c, insert_mode);
    const DosKey pressed = console.wait_key();
    exit_key = exit_key_code(exits, pressed);
    if (exit_key != key::none) break;
    if (w == 0) continue;
    const auto p = static_cast<std::size_t>(c - column);  // 0-based place of the cursor
    const auto forward = [&] { c = c == last_column ? column : c + 1; };
    const auto back = [&] { c = c == column ? last_column : c - 1; };
    if (!pressed.extended) {
      if (pressed.code == chr::backspace) {
        back();
        text[static_cast<std::size_t>(c - column)] = ' ';
        print_at(console, row, c, " ");
      } else if (in_charset(charset, pressed)) {
        const char ch = static_cast<char>(pressed.code);
        if (insert_mode) {
          insert_shifting(text, p, length, ch);
          print_at(console, row, column, text);
        } else {
          text[p] = ch;
          print_at(console, row, c, std::string(1, ch));
        }
        forward();
      }
      continue;
    }
    switch (pressed.code) {
      case scan::right: forward(); break;
      case scan::left: back(); break;
      case scan::end: c = last_column; break;
      case scan::home: c = column; break;
      case scan::ins: insert_mode = !insert_mode; break;
      case scan::del:  // in a one-character field this blanks the character
        delete_shifting(text, p, length);
        print_at(console, row, column, text);
        break;
      default: break;
    }
  }

  leave_insert_mode(console);
  if (text.size() >= none_word.size() && (all_blank(text) || begins_with_none(text))) text = none_word;
  text = left_justify(text, length);
  return exit_key;
}

KeyCode edit_text_block(Console& console, int row, int column, int width, std::string& text, int lines) {
  const int line_count = std::max(lines, 1);
  const int w = std::max(width, 0);
  // Line width: width / lines rounded to a whole number (100 / 2 = 50,
  // 240 / 4 = 60). The editable places are the line_count * line_width
  // shown on screen.
  const int line_width = static_cast<int>(round_half_even(static_cast<double>(w) / line_count));
  const int places = line_count * line_width;
  const auto shown = static_cast<std::size_t>(places);
  text = left_justify(text, std::max(static_cast<std::size_t>(w), shown));

  // The cursor is kept as the text position p (1-based); its line and
  // screen column follow from it.
  int p = 1;
  bool insert_mode = false;
  const auto line_of = [&](int position) { return (position - 1) / line_width + 1; };
  const auto column_of = [&](int position) { return column + (position - 1) % line_width; };
  const auto reprint_all = [&] {
    for (int i = 1; i <= line_count; ++i) {
      print_at(console, row + i - 1, column,
               std::string_view(text).substr(static_cast<std::size_t>((i - 1) * line_width),
                                             static_cast<std::size_t>(line_width)));
    }
  };

  KeyCode exit_key = key::none;
  while (exit_key == key::none) {
    const int cursor_row = places > 0 ? row + line_of(p) - 1 : row;
    const int cursor_column = places > 0 ? column_of(p) : column;
    show_cursor(console, cursor_row, cursor_column, insert_mode);
    const DosKey pressed = console.wait_key();
    exit_key = exit_key_code(&ExitKeyRow::block, pressed);
    if (exit_key != key::none) break;
    if (places == 0) continue;
    const auto i = static_cast<std::size_t>(p - 1);
    const auto forward = [&] { p = p == places ? 1 : p + 1; };
    const auto back = [&] { p = p == 1 ? places : p - 1; };
    if (!pressed.extended) {
      if (pressed.code == chr::backspace) {
        back();
        text[static_cast<std::size_t>(p - 1)] = ' ';
        print_at(console, row + line_of(p) - 1, column_of(p), " ");
      } else if (in_charset(text_charset, pressed)) {
        const char ch = static_cast<char>(pressed.code);
        if (insert_mode) {
          insert_shifting(text, i, shown, ch);
          reprint_all();
        } else {
          text[i] = ch;
          print_at(console, cursor_row, cursor_column, std::string(1, ch));
        }
        forward();
      }
      continue;
    }
    switch (pressed.code) {
      case scan::down:
        p += line_width;
        if (p > places) p -= places;
        break;
      case scan::up:
        p -= line_width;
        if (p < 1) p += places;
        break;
      case scan::right: forward(); break;
      case scan::left: back(); break;
      case scan::home: p = (line_of(p) - 1) * line_width + 1; break;
      case scan::end: {
        const int first = (line_of(p) - 1) * line_width + 1;
        const auto line =
            std::string_view(text).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(line_width));
        const auto last = line.find_last_not_of(' ');
        p = first + (last == std::string_view::npos ? 0 : static_cast<int>(last));
        break;
      }
      case scan::ins: insert_mode = !insert_mode; break;
      case scan::del:
        delete_shifting(text, i, shown);
        reprint_all();
        break;
      default: break;
    }
  }

  leave_insert_mode(console);
  text = left_justify(text, static_cast<std::size_t>(w));
  // Only an all-blank block is stored as NONE; one that merely begins with
  // the word keeps its text.
  if (text.size() >= none_word.size() && all_blank(text)) text = left_justify(none_word, text.size());
  return exit_key;
}

}  // namespace tallowmere
