// The key codes the keyboard routines of each program return: small numbers
// for the keys that end an entry or choose a command. VELDOR and MARDELI
// number some keys alike and some differently (61 is Ctrl-E in VELDOR and
// Ctrl-D in MARDELI), so each program has its own type and the two cannot
// be compared or passed for one another.
#pragma once

namespace tallowmere {

// VELDOR's codes: the field editors' exit_key, read_command_key and the
// plan editor's commands.
enum class KeyCode : int {
  none = 0,  // the key does not end the entry
  up = 1,
  down = 2,  // also Enter in read_command_key, edit_text_line, edit_value_field
  left = 3,
  right = 4,  // also Enter in edit_text_block and edit_cents_field
  tab = 5,
  pgup = 6,
  pgdn = 7,
  esc = 8,
  home = 9,  // used while editing only, never returned
  end = 10,  // used while editing only, never returned
  f3 = 11,
  f2 = 13,
  f4 = 14,
  f1 = 15,
  f7 = 17,
  f5 = 18,
  f6 = 19,
  del = 30,
  ins = 31,
  f8 = 40,
  f9 = 41,
  f10 = 42,
  ctrl_p = 60,
  ctrl_e = 61,
  ctrl_pgup = 71,  // Ctrl-Z in edit_cents_field
  ctrl_pgdn = 72,
  plus = 80,
  minus = 81,
  ctrl_d = 93,
  ctrl_f7 = 100,
  alt_f7 = 110,
  ctrl_right = 250,
  ctrl_left = 251,
};

namespace key {
using enum KeyCode;
}  // namespace key

// MARDELI's codes: what its amount and text entries return to its editor.
enum class IncomeKeyCode : int {
  none = 0,  // the key does not end the entry
  up = 1,
  down = 2,  // also Enter
  tab = 5,
  pgup = 6,
  pgdn = 7,
  esc = 8,
  f3 = 11,
  f2 = 13,
  f4 = 14,
  f1 = 15,
  f7 = 17,
  f5 = 18,
  f6 = 19,
  f8 = 40,
  f9 = 41,
  f10 = 42,
  ctrl_p = 60,
  ctrl_d = 61,
  ctrl_pgup = 71,
  ctrl_pgdn = 72,
};

namespace exit_code {
using enum IncomeKeyCode;
}  // namespace exit_code

// The number a code stands for, where a caller must print or store it.
constexpr int code_number(KeyCode code) { return static_cast<int>(code); }
constexpr int code_number(IncomeKeyCode code) { return static_cast<int>(code); }

}  // namespace tallowmere
