// The slot lists of the four slot operations (load, store, delete, choose):
// the one-line list in screen rows 21-25, driven by read_command_key
// (Left/Right move with wrap, Enter/Down choose, Esc cancels). Only the
// screen: the editor reads the plan directory and does the file work.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "terminal/console.h"

namespace tallowmere {

// The slot chosen (1..3), or slot 0 and cancelled on Esc.
struct SlotChoice {
  int slot = 0;
  bool cancelled = false;
};

// Screen texts of the slot lists.
inline constexpr std::string_view slot_label_prefix = " PLAN NUMBER ";
inline constexpr std::string_view state_avail = "  AVAIL ";
inline constexpr std::string_view state_empty = "  EMPTY ";
inline constexpr std::string_view state_filed = "  FILED ";
inline constexpr std::string_view state_used = "  USED  ";
inline constexpr std::string_view using_the = "USING THE ";
inline constexpr std::string_view then_press_enter = "THEN PRESS  <ENTER>.";
inline constexpr std::string_view loading_a_plan = " LOADING A PLAN ";
inline constexpr std::string_view storing_a_plan = " STORING A PLAN ";
inline constexpr std::string_view deleting_a_plan = " DELETING A  PLAN ";

inline constexpr int slot_list_slots = 3;

enum class SlotOperation { load, erase, store, choose };

// Which slots are in use, [1..3] (the plan directory's flags).
using SlotsInUse = std::array<bool, slot_list_slots + 1>;

// Shows the list of `operation` and waits for a choice: load and erase
// accept only a slot in use ("  AVAIL "), store and choose any; erase never
// rests on `current_plan`. Esc gives slot 0, cancelled. The list stays on
// the screen.
SlotChoice choose_slot(Console& console, SlotOperation operation, const SlotsInUse& in_use, int current_plan);

// The word of the operation under way on row 25 (load, store, erase).
void show_slot_status(Console& console, SlotOperation operation);

// Takes the list off the screen (rows 21 to 24).
void clear_slot_list(Console& console);

}  // namespace tallowmere
