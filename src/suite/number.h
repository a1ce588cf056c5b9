// Numbers in text, the way the DOS suite's BASIC read and wrote them, and
// the picture formats of amounts on screen and paper.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace tallowmere {

// Reads the leading number of a text: blanks anywhere are ignored, then an
// optional sign, digits, an optional point and digits, an optional exponent
// (E or D, optional sign, digits); reading stops at the first other
// character. A text with no number at its start reads as 0.
double read_number(std::string_view text);

// The print form of a number stored in a text field: its shortest decimal
// form, one leading blank when not negative ("-" otherwise), no leading
// zero before the point, no point for a whole number: " 1200", " 12.5",
// " .5", "-3". The float form prints a 32-bit value with its own shortest
// digits (BASIC's single precision shows at most 7 significant digits, the
// double form at most 16); larger magnitudes use the E / D exponent forms.
std::string number_text(double value);
std::string number_text(float value);

// Formats a value with a picture: "#" digit places (the value right-aligned,
// rounded to the decimals shown), "." the point, "," in "###,###" the
// thousands separator, leading blanks of the picture kept. A value that does
// not fit is printed in full with "%" in front.
// Pictures used: "####.##", " ####.##", " ######.##", " #####.##", "###,###".
std::string format_picture(double value, std::string_view picture);

// Rounding to a whole number with halves going to the even neighbour
// (BASIC's CINT / assignment to an integer).
double round_half_even(double value);
// Floor toward minus infinity (BASIC's INT).
double floor_value(double value);

}  // namespace tallowmere
