// Where the plan editor stands: the active section, the page, the window
// over the creditor table and the cursor of each section, and the movement
// rules that keep each of them on the data.
#pragma once

#include "suite/key_codes.h"

namespace tallowmere {

inline constexpr int creditor_section = 1;
inline constexpr int month_totals_section = 2;
inline constexpr int plan_section = 3;
inline constexpr int essential_page = -1;
inline constexpr int last_month_page = 9;
inline constexpr int plan_field_count = 3;

struct EditorState {
  int active_section = creditor_section;
  int current_page = essential_page;  // -1, or month page 0..9
  int window_top = 1;                 // first plan row of the nine on screen rows 12-20
  int current_row = 5;                // always window_top + 4, on screen row 16
  int current_field = 2;              // 2..12 on page -1, 6p+15..6p+20 on page p
  int month_cursor = 1;               // 1..60, in the month-totals section
  int plan_field_cursor = 1;          // 1..3, in the plan section
  int prompt_id = 2;
  int current_plan = 0;  // slot 1..3 of the plan in memory
  KeyCode exit_key = key::none;
};

// The state the editor starts in, and returns to after a load; the slot of
// the plan is kept.
void reset_editor_state(EditorState& state);

// The window one row up / down; false (nothing moves) on the first / last
// creditor. row_count is the plan's.
bool scroll_window_up(EditorState& state);
bool scroll_window_down(EditorState& state, int row_count);

// The field left / right of `field` on its page; a field at the page's edge
// stays.
int field_to_left(int field);
int field_to_right(int field);
// The month left / right of `month` within its page of six.
int month_to_left(int month);
int month_to_right(int month);

// The next / previous page of the creditor section (9 wraps to the
// essential-data page and back) and of the month-totals section (month
// pages only, 9 wraps to 0).
int next_creditor_page(int page);
int previous_creditor_page(int page);
int next_month_page(int page);
int previous_month_page(int page);

// The plan field above / below, wrapping 1..3.
int plan_field_above(int plan_field);
int plan_field_below(int plan_field);

}  // namespace tallowmere
