/*
 * Cuts fixed-width records into fields and joins them again, both walking one table of widths in
 * order.
 */
#include "suite/record_fields.h"

#include <numeric>

#include "suite/number.h"

namespace tallowmere {

std::vector<std::string> cut_record(std::string_view record, std::span<const int> widths) {
  // Padding to the table's full length first keeps every slice below inside the string.
  const std::string padded = left_justify(record, static_cast<std::size_t>(record_length(widths)));
  std::vector<std::string> fields(widths.size() + 1);
  std::size_t at = 0;
  for (std::size_t k = 0; k < widths.size(); ++k) {
    const auto w = static_cast<std::size_t>(widths[k]);
    // Widths 3 and 2 cut "ABCDE" into "ABC" (element 1) and "DE" (element 2).
    fields[k + 1] = padded.substr(at, w);
    at += w;
  }
  return fields;
}

std::string join_record(const std::vector<std::string>& fields, std::span<const int> widths) {
  std::string record;
  record.reserve(static_cast<std::size_t>(record_length(widths)));
  for (std::size_t k = 0; k < widths.size(); ++k) {
    // A field missing from the vector becomes blanks, so later fields keep their columns.
    const std::string_view field = k + 1 < fields.size() ? std::string_view(fields[k + 1]) : std::string_view();
    record += left_justify(field, static_cast<std::size_t>(widths[k]));
  }
  return record;
}

int record_length(std::span<const int> widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

}  // namespace tallowmere
