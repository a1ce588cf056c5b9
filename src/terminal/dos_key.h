// A key as DOS delivered it: one character, or NUL followed by a scan code.
#pragma once

#include <string>

namespace tallowmere {

struct DosKey {
  bool extended = false;   // true: NUL + scan code
  unsigned char code = 0;  // the character, or the scan code when extended

  static constexpr DosKey character(unsigned char c) { return {false, c}; }
  static constexpr DosKey scan(unsigned char s) { return {true, s}; }
  bool operator==(const DosKey&) const = default;
  // The one- or two-character string BASIC's INKEY$ would have given.
  std::string bytes() const {
    return extended ? std::string{'\0', static_cast<char>(code)} : std::string(1, static_cast<char>(code));
  }
};

// A character typed on the terminal that code page 437 does not hold (the
// DOS keyboard could not deliver it). It has no DOS form: readers that wait
// for known keys ignore it, as they ignore any unknown extended key, and a
// text field answers it with a beep.
inline constexpr DosKey no_cp437_character = DosKey::scan(0);

// DOS scan codes of the extended keys the programs read.
namespace scan {
inline constexpr unsigned char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
                               f10 = 68;
inline constexpr unsigned char home = 71, up = 72, pgup = 73, left = 75, right = 77, end = 79, down = 80, pgdn = 81,
                               ins = 82, del = 83;
inline constexpr unsigned char ctrl_f7 = 100, alt_f7 = 110, ctrl_left = 115, ctrl_right = 116, ctrl_pgdn = 118,
                               ctrl_pgup = 132;
}  // namespace scan

// Characters of the one-byte keys.
namespace chr {
inline constexpr unsigned char ctrl_d = 4, ctrl_e = 5, backspace = 8, tab = 9, enter = 13, ctrl_p = 16, ctrl_z = 26,
                               esc = 27;
}  // namespace chr

}  // namespace tallowmere
