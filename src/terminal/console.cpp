/*
 * Keeps the screen as a grid of cells in memory, which the drawing calls change and cell and text
 * read back. The cursor and colour pair are shared state: locate and set_colour set them, and
 * print, blank and clear use them. read_line takes its keys from the derived class's wait_key and
 * echoes them through print.
 */
#include "terminal/console.h"

#include <algorithm>

namespace tallowmere {

Console::Console() = default;

void Console::locate(int row, int column) {
  // print indexes the grid with the cursor unchecked, so it must stay within 1..25 and 1..80.
  cursor_row_ = std::clamp(row, 1, rows);
  cursor_column_ = std::clamp(column, 1, columns);
}

void Console::set_colour(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

void Console::print(std::string_view text) {
  for (char c : text) {
    Cell& target = cells_[cursor_row_][cursor_column_];
    target = Cell{static_cast<unsigned char>(c), static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    if (cursor_column_ < columns) {
      ++cursor_column_;
    } else if (cursor_row_ < rows) {
      cursor_column_ = 1;
      ++cursor_row_;
    } else {
      return;  // the last cell of the screen: no scroll, nothing more
    }
  }
}

void Console::new_line() {
  cursor_column_ = 1;
  if (cursor_row_ < rows) ++cursor_row_;
}

void Console::clear() {
  for (int r = 1; r <= rows; ++r) blank(r, 1, columns);
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void Console::blank(int row, int column, int count) {
  if (row < 1 || row > rows) return;
  // Clips at both edges: column -1 with count 4 blanks columns 1 and 2.
  for (int c = std::max(column, 1); c < column + count && c <= columns; ++c) {
    cells_[row][c] = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  }
}

void Console::set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }

void Console::set_cursor_visible(bool visible) { cursor_visible_ = visible; }

std::string Console::read_line() {
  std::string line;
  for (;;) {
    const DosKey key = wait_key();
    // Scan codes overlap characters: Up is 72, which would otherwise be entered as "H".
    if (key.extended) continue;
    if (key.code == chr::enter) return line;
    if (key.code == chr::backspace || key.code == 127) {
      if (!line.empty()) {
        line.pop_back();
        // print moves the cursor on after the blank, hence the second step back.
        locate(cursor_row_, cursor_column_ - 1);
        print(" ");
        locate(cursor_row_, cursor_column_ - 1);
      }
      continue;
    }
    if (key.code >= 32) {
      line.push_back(static_cast<char>(key.code));
      print(std::string(1, static_cast<char>(key.code)));
    }
  }
}

const Cell& Console::cell(int row, int column) const {
  return cells_[std::clamp(row, 1, rows)][std::clamp(column, 1, columns)];
}

std::string Console::text(int row, int column, int length) const {
  std::string out;
  // Stops at column 80, so the result can be shorter than `length`.
  for (int c = column; c < column + length && c <= columns; ++c) out.push_back(static_cast<char>(cell(row, c).ch));
  return out;
}

}  // namespace tallowmere
