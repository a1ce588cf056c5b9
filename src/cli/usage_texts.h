// The --help texts of tallowmere and of each sub-command, looked up by the
// command's name.
#pragma once

#include <string_view>

namespace tallowmere {

// The help text of `command` ("" for tallowmere's own --help; "estimate"
// shares the synopsis's, "compare" the report's); "" for an unknown name.
std::string_view usage_text(std::string_view command);

}  // namespace tallowmere
