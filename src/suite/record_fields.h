// Fixed-width text records: a record is the concatenation of its fields,
// cut by a table of widths (field 1 first).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// Field k of the result (1-based; element 0 is empty) is the k-th slice of
// the record; a record shorter than the table is blank-padded first.
std::vector<std::string> cut_record(std::string_view record, std::span<const int> widths);
// Joins fields 1..n (element 0 ignored), each left-justified to its width.
std::string join_record(const std::vector<std::string>& fields, std::span<const int> widths);
// Sum of a width table.
int record_length(std::span<const int> widths);

}  // namespace tallowmere
