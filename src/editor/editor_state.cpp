/*
 * Holds the movement rules of the editor's cursors and window. Except for the reset and the
 * scrolling, which change the state in place, the functions take a position and return the new
 * one, leaving the caller to store it. Fields and months stop at a page's edge, while pages and
 * plan fields wrap round.
 */
#include "editor/editor_state.h"

namespace tallowmere {

void reset_editor_state(EditorState& state) {
  const int slot = state.current_plan;
  state = EditorState{};
  state.current_plan = slot;
}

bool scroll_window_up(EditorState& state) {
  if (state.window_top <= 1) return false;
  --state.window_top;
  --state.current_row;
  return true;
}

bool scroll_window_down(EditorState& state, int row_count) {
  // The window shows nine rows, window_top to window_top + 8. With 12 rows it stops at window_top
  // 4, and with nine or fewer it never moves.
  if (state.window_top + 8 >= row_count) return false;
  ++state.window_top;
  ++state.current_row;
  return true;
}

// The left edge of every page is one after a number of this form: field 1 (the
// name, never edited) and the last month of the page before.
int field_to_left(int field) {
  // Fields 2, 15, 21, 27 and so on up to 69 stay where they are: from 21, left is 20, and (20 -
  // 14) % 6 is 0.
  const int left = field - 1;
  if (left == 1 || left == 14 || (left >= 20 && left <= 68 && (left - 14) % 6 == 0)) return field;
  return left;
}

int field_to_right(int field) {
  const int right = field + 1;
  if (right == 13 || (right >= 21 && right <= 75 && (right - 15) % 6 == 0)) return field;
  return right;
}

int month_to_left(int month) { return (month - 1) % 6 == 0 ? month : month - 1; }
int month_to_right(int month) { return month % 6 == 0 ? month : month + 1; }

int next_creditor_page(int page) { return page >= last_month_page ? essential_page : page + 1; }
int previous_creditor_page(int page) { return page <= essential_page ? last_month_page : page - 1; }
int next_month_page(int page) { return page >= last_month_page ? 0 : page + 1; }
int previous_month_page(int page) { return page <= 0 ? last_month_page : page - 1; }

int plan_field_above(int plan_field) { return plan_field <= 1 ? plan_field_count : plan_field - 1; }
int plan_field_below(int plan_field) { return plan_field >= plan_field_count ? 1 : plan_field + 1; }

}  // namespace tallowmere
