// The field-width tables of VELDOR's three record kinds, cut from one list of
// 447 numbers: the case creditor record (49 fields, 626 characters), the plan
// header record (324 fields, 2319) and the plan row record (74 fields, 833).
// The case's plan-data record (".I13") is laid out in cases/plan_data_layout.h.
#pragma once

#include <array>
#include <span>

#include "cases/plan_data_layout.h"

namespace tallowmere {

inline constexpr int case_creditor_record_length = 626;
inline constexpr int plan_header_record_length = 2319;
inline constexpr int plan_row_record_length = 833;

// The list the three tables are cut from, in file order.
const std::array<int, 447>& record_width_list();

std::span<const int, 49> case_creditor_widths();
std::span<const int, 324> plan_header_widths();
std::span<const int, 74> plan_row_widths();

// Offset (0-based) of field k (1-based) in a record cut by `widths`.
int field_offset(std::span<const int> widths, int k);

}  // namespace tallowmere
