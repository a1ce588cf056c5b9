// The layout of the case's plan-data record (".I13", written by another
// program of the suite): one record of 1560 characters, of which the plan
// programs read only the debtor's disposable income, a number in characters
// 1551-1560.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tallowmere {

inline constexpr std::size_t plan_data_record_length = 1560;
inline constexpr std::size_t plan_data_disposable_offset = 1550;  // 0-based
inline constexpr std::size_t plan_data_disposable_width = 10;
static_assert(plan_data_disposable_offset + plan_data_disposable_width == plan_data_record_length);

// What a file of the record may hold after it, as DOS programs leave their
// files: nothing, a line end, an end-of-file mark (^Z), or both.
inline constexpr std::array<std::string_view, 4> plan_data_record_ends = {"", "\r\n", "\x1a", "\r\n\x1a"};
inline constexpr std::size_t plan_data_file_longest = plan_data_record_length + 3;

}  // namespace tallowmere
