// Code page 437, the character set of the DOS screen: the glyph each byte
// showed (as a Unicode code point) for rendering on a Unicode terminal, the
// way back for typed characters, and plain ASCII stand-ins for terminals
// that cannot show Unicode.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// The glyph of every CP437 byte. Bytes 0-31 and 127 are the PC's glyphs for
// the control codes (24-27 the arrows); byte 0 and byte 255 show blank.
extern const std::array<char32_t, 256> cp437_glyphs;

inline char32_t cp437_to_unicode(unsigned char c) { return cp437_glyphs[c]; }

// The CP437 byte of a typed character, for the printable bytes 32-126 and
// 128-255 only (a typed glyph of a control code is not that control key);
// nothing when CP437 has no such character.
std::optional<unsigned char> cp437_from_unicode(char32_t u);

// A printable ASCII stand-in for a CP437 byte ('^' 'v' '>' '<' for the
// arrows, '#' for the shades, '+' '-' '|' for box drawing, base letters for
// accented ones).
char cp437_ascii(unsigned char c);

// CP437 bytes as UTF-8 text, each byte its glyph; a NUL byte (shown blank)
// becomes a blank, so no character is dropped.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace tallowmere
