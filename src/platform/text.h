// Text helpers every layer may use: padding and cutting to a field's width,
// trimming blanks, upper case and dates, wrapping at blanks, and decoding
// UTF-8 input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// Pads with blanks on the left to `width`, or keeps the last `width`
// characters when the text is longer.
std::string right_justify(std::string_view text, std::size_t width);
// Pads with blanks on the right to `width`, or keeps the first `width`
// characters when the text is longer.
std::string left_justify(std::string_view text, std::size_t width);

// Removes trailing blanks.
std::string trim_right(std::string_view text);
// Removes leading and trailing characters of `blanks` (by default the blank
// alone).
std::string trim(std::string_view text, std::string_view blanks = " ");

// The text with a-z turned to A-Z (and nothing else: no locale takes part,
// so DOS names compare alike on every machine).
std::string upper_case(std::string_view text);
// Whether two names are the same but for the case of a-z.
bool same_ignoring_case(std::string_view a, std::string_view b);

// A local time as "YYYY-MM-DD" (`with_time`: "YYYY-MM-DD HH:MM:SS ZONE");
// "" when the time cannot be turned into a local date.
std::string local_date_text(long long seconds_since_epoch, bool with_time = false);

// Splits a text into lines of at most `width` (> 0) characters: each line
// ends at the last blank that leaves it within the width, or is cut at the
// width when there is none; the blanks a line ends at are dropped.
std::vector<std::string> wrap_text(std::string_view text, std::size_t width);

// One UTF-8 character at the start of `bytes`: `length` bytes (at least 1)
// make the code point `code` when `status` is complete. An invalid start
// (a stray continuation byte, an overlong form, a surrogate, a code above
// U+10FFFF) is `invalid`, with `length` the bytes to drop; `unfinished`
// means the bytes end inside a character that could still be valid.
struct Utf8Character {
  enum class Status { complete, invalid, unfinished };
  Status status;
  std::size_t length;
  char32_t code;
};
Utf8Character decode_utf8(std::string_view bytes);

}  // namespace tallowmere
