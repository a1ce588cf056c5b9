/*
 * Buffers the first screen's drawing in a copy of the real console. The constructor copies cells,
 * colours and cursor; later drawing changes only the copy until show() carries the differences
 * over, before each key wait, on refresh and at destruction. The real console must therefore
 * outlive this object.
 */
#include "editor/first_key_screen.h"

#include <string>

#include "suite/colours.h"

namespace tallowmere {

FirstKeyScreen::FirstKeyScreen(Console& screen, int first_row, int last_row)
    : screen_(screen), first_row_(first_row), last_row_(last_row) {
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) cells_[r][c] = screen.cell(r, c);
  set_colour(screen.fg(), screen.bg());
  locate(screen.cursor_row(), screen.cursor_column());
  set_cursor_shape(screen.cursor_shape());
  set_cursor_visible(screen.cursor_visible());
}

FirstKeyScreen::~FirstKeyScreen() { show(); }

void FirstKeyScreen::show() {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      const Cell& wanted = cells_[r][c];
      if (screen_.cell(r, c) == wanted) continue;
      screen_.locate(r, c);
      screen_.set_colour(wanted.fg, wanted.bg);
      // One cell; the last one of the screen never scrolls it.
      screen_.print(std::string(1, static_cast<char>(wanted.ch)));
    }
  }
  // Printing cells moved the real cursor and changed its colours, so both are set again after the
  // loop.
  screen_.set_colour(fg(), bg());
  screen_.locate(cursor_row(), cursor_column());
  screen_.set_cursor_shape(cursor_shape());
  screen_.set_cursor_visible(cursor_visible());
}

DosKey FirstKeyScreen::wait_key() {
  show();
  const DosKey key = screen_.wait_key();
  if (!keyed_) {
    keyed_ = true;
    const int fg_now = fg();
    const int bg_now = bg();
    // Blanks the copy only; the notes leave the real console at the next show(). The caller's
    // colours are put back so its next drawing is unaffected.
    set_video(*this, normal_video);
    for (int r = first_row_; r <= last_row_; ++r) blank(r, 1, columns);
    set_colour(fg_now, bg_now);
  }
  return key;
}

// Shows pending drawing without waiting for a key, so the notes stay.
void FirstKeyScreen::refresh() {
  show();
  screen_.refresh();
}

}  // namespace tallowmere
