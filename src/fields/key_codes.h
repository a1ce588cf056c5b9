// The key codes every keyboard routine of VELDOR returns: small integers
// shared by the field editors (their exit_key), read_command_key and the
// plan editor.
#pragma once

namespace tallowmere::key {

inline constexpr int up = 1;
inline constexpr int down = 2;  // also Enter in read_command_key, edit_text_line, edit_value_field
inline constexpr int left = 3;
inline constexpr int right = 4;  // also Enter in edit_text_block and edit_cents_field
inline constexpr int tab = 5;
inline constexpr int pgup = 6;
inline constexpr int pgdn = 7;
inline constexpr int esc = 8;
inline constexpr int home = 9;  // used while editing only, never returned
inline constexpr int end = 10;  // used while editing only, never returned
inline constexpr int f3 = 11;
inline constexpr int f2 = 13;
inline constexpr int f4 = 14;
inline constexpr int f1 = 15;
inline constexpr int f7 = 17;
inline constexpr int f5 = 18;
inline constexpr int f6 = 19;
inline constexpr int del = 30;
inline constexpr int ins = 31;
inline constexpr int f8 = 40;
inline constexpr int f9 = 41;
inline constexpr int f10 = 42;
inline constexpr int ctrl_p = 60;
inline constexpr int ctrl_e = 61;
inline constexpr int ctrl_pgup = 71;  // Ctrl-Z in edit_cents_field
inline constexpr int ctrl_pgdn = 72;
inline constexpr int plus = 80;
inline constexpr int minus = 81;
inline constexpr int ctrl_d = 93;
inline constexpr int ctrl_f7 = 100;
inline constexpr int alt_f7 = 110;
inline constexpr int ctrl_right = 250;
inline constexpr int ctrl_left = 251;

}  // namespace tallowmere::key
