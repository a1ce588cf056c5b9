// The two text editors: one line (letter fields, plan fields, the month
// count) and a block of lines (remarks, collateral). Both draw black on
// white and know overwrite and insert mode.
#include <algorithm>
#include <string>
#include <string_view>

#include "fields/field_editor_keys.h"
#include "fields/field_editors.h"
#include "suite/colours.h"
#include "suite/number.h"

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

// A block of lines being edited: its places on screen and the cursor, kept
// as the text position p (1-based); its line and screen column follow
// from it. Moving and editing wrap from line to line and from the end of
// the text to its start.
class TextBlock {
 public:
  TextBlock(Console& console, int row, int column, int width, int lines, std::string& text)
      : console_(console),
        row_(row),
        column_(column),
        line_count_(std::max(lines, 1)),
        // Line width: width / lines rounded to a whole number (100 / 2 = 50,
        // 240 / 4 = 60). The editable places are the line_count * line_width
        // shown on screen.
        line_width_(static_cast<int>(round_half_even(static_cast<double>(width) / line_count_))),
        places_(line_count_ * line_width_),
        shown_(static_cast<std::size_t>(places_)),
        text_(text) {
    text_ = left_justify(text_, std::max(static_cast<std::size_t>(width), shown_));
  }

  // Nothing to edit in a block of no places: every key but an exit key is
  // read and dropped.
  bool empty() const { return places_ == 0; }

  void show_block_cursor() const { show_cursor(console_, cursor_row(), cursor_column(), insert_mode_); }

  // A character key: Backspace, or a character of the text charset.
  void type(const DosKey& pressed) {
    if (pressed.code == chr::backspace) {
      back();
      text_[static_cast<std::size_t>(p_ - 1)] = ' ';
      print_at(console_, row_ + line_of(p_) - 1, column_of(p_), " ");
    } else if (in_charset(text_charset, pressed)) {
      const char ch = static_cast<char>(pressed.code);
      if (insert_mode_) {
        insert_shifting(text_, index(), shown_, ch);
        reprint_all();
      } else {
        text_[index()] = ch;
        print_at(console_, cursor_row(), cursor_column(), std::string(1, ch));
      }
      forward();
    }
  }

  // An extended key: the arrows, Home, End, Ins and Del.
  void move_or_edit(unsigned char scan_code) {
    switch (scan_code) {
      case scan::down:
        p_ += line_width_;
        if (p_ > places_) p_ -= places_;
        break;
      case scan::up:
        p_ -= line_width_;
        if (p_ < 1) p_ += places_;
        break;
      case scan::right: forward(); break;
      case scan::left: back(); break;
      case scan::home: p_ = line_start(); break;
      case scan::end: {
        const int first = line_start();
        const auto line =
            std::string_view(text_).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(line_width_));
        const auto last = line.find_last_not_of(' ');
        p_ = first + (last == std::string_view::npos ? 0 : static_cast<int>(last));
        break;
      }
      case scan::ins: insert_mode_ = !insert_mode_; break;
      case scan::del:
        delete_shifting(text_, index(), shown_);
        reprint_all();
        break;
      default: break;
    }
  }

 private:
  int line_of(int position) const { return (position - 1) / line_width_ + 1; }
  int column_of(int position) const { return column_ + (position - 1) % line_width_; }
  int line_start() const { return (line_of(p_) - 1) * line_width_ + 1; }
  int cursor_row() const { return places_ > 0 ? row_ + line_of(p_) - 1 : row_; }
  int cursor_column() const { return places_ > 0 ? column_of(p_) : column_; }
  std::size_t index() const { return static_cast<std::size_t>(p_ - 1); }
  void forward() { p_ = p_ == places_ ? 1 : p_ + 1; }
  void back() { p_ = p_ == 1 ? places_ : p_ - 1; }

  void reprint_all() {
    for (int i = 1; i <= line_count_; ++i) {
      print_at(console_, row_ + i - 1, column_,
               std::string_view(text_).substr(static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(line_width_),
                                              static_cast<std::size_t>(line_width_)));
    }
  }

  Console& console_;
  int row_;
  int column_;
  int line_count_;
  int line_width_;
  int places_;
  std::size_t shown_;
  std::string& text_;
  int p_ = 1;
  bool insert_mode_ = false;
};

// Leaving a block: the text cut to its width; only an all-blank block is
// stored as NONE, one that merely begins with the word keeps its text.
void leave_text_block(Console& console, std::string& text, int width) {
  leave_insert_mode(console);
  text = left_justify(text, static_cast<std::size_t>(width));
  if (text.size() >= none_word.size() && all_blank(text)) text = left_justify(none_word, text.size());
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
  const int w = std::max(width, 0);
  TextBlock block(console, row, column, w, lines, text);
  KeyCode exit_key = key::none;
  while (exit_key == key::none) {
    block.show_block_cursor();
    const DosKey pressed = console.wait_key();
    exit_key = exit_key_code(&ExitKeyRow::block, pressed);
    if (exit_key != key::none) break;
    if (block.empty()) continue;
    if (pressed.extended) {
      block.move_or_edit(pressed.code);
    } else {
      block.type(pressed);
    }
  }
  leave_text_block(console, text, w);
  return exit_key;
}

}  // namespace tallowmere
