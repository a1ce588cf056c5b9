// Fixed-width text: padding and cutting to a field's width and trimming
// blanks, as every record file and screen field of the suite needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallowmere {

// Pads with blanks on the left to `width`, or keeps the last `width`
// characters when the text is longer.
std::string right_justify(std::string_view text, std::size_t width);
// Pads with blanks on the right to `width`, or keeps the first `width`
// characters when the text is longer.
std::string left_justify(std::string_view text, std::size_t width);

// Removes trailing blanks.
std::string trim_right(std::string_view text);

}  // namespace tallowmere
