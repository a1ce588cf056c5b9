// The text console the DOS programs drew on: an 80x25 grid of cells, each a
// code-page-437 byte with a colour pair, a cursor, and the keyboard.
// All drawing semantics live here so the terminal and the scripted console
// behave identically; implementations supply keys, the bell and rendering.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/dos_key.h"

namespace tallowmere {

enum class CursorShape { block, underline };  // scan lines 0-13 / 12-12

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class Console {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  Console();
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Cursor placement, 1-based; values outside the screen are clamped.
  void locate(int row, int column);
  // DOS colour numbers 0-15 (0 black, 1 blue, 2 green, 3 cyan, 4 red,
  // 5 magenta, 6 brown, 7 grey, 8-15 the bright forms).
  void set_colour(int fg, int bg);
  // Writes CP437 bytes at the cursor in the colours in force and moves the
  // cursor on; past column 80 it goes on at column 1 of the next row.
  // Writing into the last cell of the screen never scrolls: the cursor stays
  // in that cell and whatever else would follow is dropped.
  void print(std::string_view text);
  // Ends the line: the cursor goes to column 1 of the next row (it stays on
  // row 25 there, the screen never scrolls).
  void new_line();
  // Blanks the whole screen in the colours in force; cursor to 1,1.
  void clear();
  // Blanks `count` cells from (row, column) in the colours in force without
  // moving the cursor.
  void blank(int row, int column, int count);
  void set_cursor_shape(CursorShape shape);
  void set_cursor_visible(bool visible);

  // Sounds the bell (the DOS programs' 2000 Hz tone).
  virtual void beep() = 0;
  // Waits, without using the processor, until a key is pressed. The screen
  // is brought up to date first.
  virtual DosKey wait_key() = 0;
  // Brings the screen up to date now, for a message shown before work that
  // waits for no key (a calculation, printing). Waiting for a key does this
  // by itself.
  virtual void refresh() {}
  // Line input with echo at the cursor: printable keys are echoed and kept,
  // Backspace takes back the last one, Enter ends the line (not included).
  std::string read_line();

  // State, for renderers and tests.
  const Cell& cell(int row, int column) const;
  // The characters of `length` cells from (row, column) on one row.
  std::string text(int row, int column, int length) const;
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  CursorShape cursor_shape() const { return cursor_shape_; }
  bool cursor_visible() const { return cursor_visible_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }

 protected:
  std::array<std::array<Cell, columns + 1>, rows + 1> cells_{};

 private:
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  CursorShape cursor_shape_ = CursorShape::underline;
  bool cursor_visible_ = true;
};

}  // namespace tallowmere
