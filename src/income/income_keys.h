// The keys that end an entry in MARDELI's amount and text fields, and the
// exit code each one returns to the editor (the suite's key-code numbers).
#pragma once

#include <array>

#include "platform/dos_key.h"

namespace tallowmere {

namespace exit_code {
inline constexpr int none = 0;  // the key does not end the entry
inline constexpr int up = 1, down = 2, tab = 5, pgup = 6, pgdn = 7, esc = 8, f3 = 11, f2 = 13, f4 = 14, f1 = 15,
                     f7 = 17, f5 = 18, f6 = 19, f8 = 40, f9 = 41, f10 = 42, ctrl_p = 60, ctrl_d = 61, ctrl_pgup = 71,
                     ctrl_pgdn = 72;
}  // namespace exit_code

enum class EntryKind { amount, text };

struct IncomeExitKey {
  DosKey key;
  int code;
  bool ends_amount;
  bool ends_text;
};

inline constexpr std::array<IncomeExitKey, 21> income_exit_keys = {{
    {DosKey::scan(scan::up), exit_code::up, true, true},
    {DosKey::character(chr::enter), exit_code::down, true, true},
    {DosKey::scan(scan::down), exit_code::down, true, true},
    {DosKey::character(chr::tab), exit_code::tab, true, true},
    {DosKey::scan(scan::pgup), exit_code::pgup, true, true},
    {DosKey::scan(scan::pgdn), exit_code::pgdn, true, true},
    {DosKey::character(chr::esc), exit_code::esc, true, true},
    {DosKey::scan(scan::f3), exit_code::f3, true, true},
    {DosKey::scan(scan::f2), exit_code::f2, true, true},
    {DosKey::scan(scan::f4), exit_code::f4, true, true},
    {DosKey::scan(scan::f1), exit_code::f1, true, true},
    {DosKey::scan(scan::f7), exit_code::f7, true, true},
    {DosKey::scan(scan::f5), exit_code::f5, true, true},
    {DosKey::scan(scan::f6), exit_code::f6, true, true},
    {DosKey::scan(scan::f8), exit_code::f8, true, true},
    {DosKey::scan(scan::f9), exit_code::f9, true, true},
    {DosKey::scan(scan::f10), exit_code::f10, true, true},
    {DosKey::character(chr::ctrl_p), exit_code::ctrl_p, true, true},
    {DosKey::character(chr::ctrl_d), exit_code::ctrl_d, true, true},
    {DosKey::scan(scan::ctrl_pgup), exit_code::ctrl_pgup, true, false},
    {DosKey::scan(scan::ctrl_pgdn), exit_code::ctrl_pgdn, true, false},
}};

// The exit code a key gives in an entry of this kind, or exit_code::none.
constexpr int income_exit_code(DosKey key, EntryKind kind) {
  for (const IncomeExitKey& exit : income_exit_keys) {
    if (exit.key == key) return (kind == EntryKind::amount ? exit.ends_amount : exit.ends_text) ? exit.code : 0;
  }
  return exit_code::none;
}

}  // namespace tallowmere
