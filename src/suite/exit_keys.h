// Which key ends an entry with which code, for every key reader of both
// programs: one row per key, one column per reader. A reader looks up the
// key pressed in its column; none means the key does not end its entry (it
// edits, moves or is ignored).
#pragma once

#include "suite/key_codes.h"
#include "terminal/dos_key.h"

namespace tallowmere {

struct ExitKeyRow {
  DosKey key;
  // VELDOR
  KeyCode command;    // read_command_key (the slot lists)
  KeyCode line_exit;  // edit_text_line, ArrowMode::exit
  KeyCode line_move;  // edit_text_line, ArrowMode::move
  KeyCode block;      // edit_text_block
  KeyCode value;      // edit_value_field
  KeyCode cents;      // edit_cents_field
  // MARDELI
  IncomeKeyCode amount;  // edit_amount_field
  IncomeKeyCode text;    // edit_text_field
};

namespace exit_key_table {
using K = KeyCode;
using I = IncomeKeyCode;
constexpr DosKey ch(unsigned char c) { return DosKey::character(c); }
constexpr DosKey sc(unsigned char s) { return DosKey::scan(s); }
// The key does not end this reader's entry: VELDOR's no, MARDELI's none.
constexpr K no = K::none;
constexpr I none = I::none;

// clang-format off
inline constexpr ExitKeyRow rows[] = {
  // key                 command       line_exit      line_move      block         value          cents           amount        text
  {ch(chr::enter),       K::down,      K::down,       K::down,       K::right,     K::down,       K::right,       I::down,      I::down},
  {ch(chr::esc),         K::esc,       K::esc,        K::esc,        K::esc,       K::esc,        K::esc,         I::esc,       I::esc},
  {ch(chr::tab),         K::tab,       K::tab,        K::tab,        no,           K::tab,        K::tab,         I::tab,       I::tab},
  {ch(chr::ctrl_p),      K::ctrl_p,    K::ctrl_p,     K::ctrl_p,     no,           K::ctrl_p,     K::ctrl_p,      I::ctrl_p,    I::ctrl_p},
  {ch(chr::ctrl_e),      no,           K::ctrl_e,     K::ctrl_e,     no,           K::ctrl_e,     K::ctrl_e,      none,         none},
  {ch(chr::ctrl_d),      no,           K::ctrl_d,     K::ctrl_d,     no,           no,            no,             I::ctrl_d,    I::ctrl_d},
  {ch(chr::ctrl_z),      no,           no,            no,            no,           no,            K::ctrl_pgup,   none,         none},
  {ch('+'),              no,           no,            no,            no,           no,            K::plus,        none,         none},
  {ch('-'),              no,           no,            no,            no,           no,            K::minus,       none,         none},
  {sc(scan::up),         K::up,        K::up,         K::up,         no,           K::up,         K::up,          I::up,        I::up},
  {sc(scan::down),       K::down,      K::down,       K::down,       no,           K::down,       K::down,        I::down,      I::down},
  {sc(scan::left),       K::left,      K::left,       no,            no,           K::left,       K::left,        none,         none},
  {sc(scan::right),      K::right,     K::right,      no,            no,           K::right,      K::right,       none,         none},
  {sc(scan::home),       no,           no,            no,            no,           no,            no,             none,         none},
  {sc(scan::end),        no,           no,            no,            no,           no,            no,             none,         none},
  {sc(scan::ins),        K::ins,       no,            no,            no,           no,            no,             none,         none},
  {sc(scan::del),        K::del,       no,            no,            no,           no,            no,             none,         none},
  {sc(scan::pgup),       K::pgup,      K::pgup,       K::pgup,       K::pgup,      K::pgup,       K::pgup,        I::pgup,      I::pgup},
  {sc(scan::pgdn),       K::pgdn,      K::pgdn,       K::pgdn,       K::pgdn,      K::pgdn,       K::pgdn,        I::pgdn,      I::pgdn},
  {sc(scan::ctrl_pgup),  no,           K::ctrl_pgup,  K::ctrl_pgup,  K::ctrl_pgup, K::ctrl_pgup,  no,             I::ctrl_pgup, none},
  {sc(scan::ctrl_pgdn),  no,           K::ctrl_pgdn,  K::ctrl_pgdn,  K::ctrl_pgdn, K::ctrl_pgdn,  no,             I::ctrl_pgdn, none},
  {sc(scan::ctrl_left),  no,           K::ctrl_left,  K::ctrl_left,  no,           K::ctrl_left,  K::ctrl_left,   none,         none},
  {sc(scan::ctrl_right), no,           K::ctrl_right, K::ctrl_right, no,           K::ctrl_right, K::ctrl_right,  none,         none},
  {sc(scan::f1),         K::f1,        K::f1,         K::f1,         K::f1,        K::f1,         K::f1,          I::f1,        I::f1},
  {sc(scan::f2),         K::f2,        K::f2,         K::f2,         K::f2,        K::f2,         K::f2,          I::f2,        I::f2},
  {sc(scan::f3),         K::f3,        K::f3,         K::f3,         K::f3,        K::f3,         K::f3,          I::f3,        I::f3},
  {sc(scan::f4),         K::f4,        K::f4,         K::f4,         K::f4,        K::f4,         K::f4,          I::f4,        I::f4},
  {sc(scan::f5),         K::f5,        K::f5,         K::f5,         K::f5,        K::f5,         K::f5,          I::f5,        I::f5},
  {sc(scan::f6),         K::f6,        K::f6,         K::f6,         K::f6,        K::f6,         K::f6,          I::f6,        I::f6},
  {sc(scan::f7),         K::f7,        K::f7,         K::f7,         K::f7,        K::f7,         K::f7,          I::f7,        I::f7},
  {sc(scan::f8),         K::f8,        K::f8,         K::f8,         K::f8,        K::f8,         K::f8,          I::f8,        I::f8},
  {sc(scan::f9),         K::f9,        K::f9,         K::f9,         K::f9,        K::f9,         K::f9,          I::f9,        I::f9},
  {sc(scan::f10),        K::f10,       K::f10,        K::f10,        K::f10,       K::f10,        K::f10,         I::f10,       I::f10},
  {sc(scan::ctrl_f7),    no,           K::ctrl_f7,    K::ctrl_f7,    K::ctrl_f7,   K::ctrl_f7,    no,             none,         none},
  {sc(scan::alt_f7),     no,           K::alt_f7,     K::alt_f7,     K::alt_f7,    K::alt_f7,     no,             none,         none},
};
// clang-format on
}  // namespace exit_key_table

// The code `pressed` ends an entry of `reader` with (a column of the table),
// or none. Keys not in the table end no entry.
template <class Code>
constexpr Code exit_key_code(Code ExitKeyRow::*reader, const DosKey& pressed) {
  for (const ExitKeyRow& row : exit_key_table::rows) {
    if (row.key == pressed) return row.*reader;
  }
  return Code::none;
}

}  // namespace tallowmere
