// The keys tests type into a scripted console, named as on the keyboard.
#pragma once

#include "terminal/dos_key.h"

namespace tallowmere::testing::keys {

// Keys built with scan carry an extended code and stay distinct from characters. The inline
// keyword makes each constant one object shared by all the sources that include it.
inline constexpr DosKey up = DosKey::scan(scan::up);
inline constexpr DosKey down = DosKey::scan(scan::down);
inline constexpr DosKey left = DosKey::scan(scan::left);
inline constexpr DosKey right = DosKey::scan(scan::right);
inline constexpr DosKey home = DosKey::scan(scan::home);
inline constexpr DosKey end = DosKey::scan(scan::end);
inline constexpr DosKey pgup = DosKey::scan(scan::pgup);
inline constexpr DosKey pgdn = DosKey::scan(scan::pgdn);
inline constexpr DosKey ins = DosKey::scan(scan::ins);
inline constexpr DosKey del = DosKey::scan(scan::del);
// A key held with Ctrl or Alt has a scan code of its own, with no separate modifier to set: the
// decoder tests expect 75 for Left but 115 for Ctrl+Left.
inline constexpr DosKey ctrl_left = DosKey::scan(scan::ctrl_left);
inline constexpr DosKey ctrl_right = DosKey::scan(scan::ctrl_right);
inline constexpr DosKey ctrl_pgup = DosKey::scan(scan::ctrl_pgup);
inline constexpr DosKey ctrl_pgdn = DosKey::scan(scan::ctrl_pgdn);
inline constexpr DosKey ctrl_f7 = DosKey::scan(scan::ctrl_f7);
// F7, Ctrl+F7 and Alt+F7 are three unrelated codes, 65, 100 and 110 in the decoder tests.
inline constexpr DosKey alt_f7 = DosKey::scan(scan::alt_f7);
inline constexpr DosKey f1 = DosKey::scan(scan::f1);
inline constexpr DosKey f2 = DosKey::scan(scan::f2);
inline constexpr DosKey f3 = DosKey::scan(scan::f3);
inline constexpr DosKey f4 = DosKey::scan(scan::f4);
inline constexpr DosKey f5 = DosKey::scan(scan::f5);
inline constexpr DosKey f6 = DosKey::scan(scan::f6);
inline constexpr DosKey f7 = DosKey::scan(scan::f7);
inline constexpr DosKey f8 = DosKey::scan(scan::f8);
inline constexpr DosKey f9 = DosKey::scan(scan::f9);
inline constexpr DosKey f10 = DosKey::scan(scan::f10);
// From here on the keys are single bytes, as typed characters are.
inline constexpr DosKey enter = DosKey::character(chr::enter);
inline constexpr DosKey esc = DosKey::character(chr::esc);
inline constexpr DosKey tab = DosKey::character(chr::tab);
inline constexpr DosKey backspace = DosKey::character(chr::backspace);
// Ctrl with a letter is that letter's place in the alphabet, so Ctrl+Z is byte 26.
inline constexpr DosKey ctrl_d = DosKey::character(chr::ctrl_d);
inline constexpr DosKey ctrl_e = DosKey::character(chr::ctrl_e);
inline constexpr DosKey ctrl_p = DosKey::character(chr::ctrl_p);
inline constexpr DosKey ctrl_z = DosKey::character(chr::ctrl_z);

// Any other extended key by its scan code, any one-byte key by its byte.
constexpr DosKey scan_key(unsigned char code) { return DosKey::scan(code); }
// The same number means different keys here and in scan_key: byte 75 is the letter K, scan code 75
// is Left.
constexpr DosKey byte_key(unsigned char code) { return DosKey::character(code); }

}  // namespace tallowmere::testing::keys
