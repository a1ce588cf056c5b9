/*
 * Builds one table of 447 field widths at compile time and hands out three views of it, one for
 * each record kind. The static checks tie each stretch of the table to its record length, so a
 * width changed without its length stops the build. Field offsets are summed from these views, and
 * the plan check at the end tests month totals against the cell limit.
 */
#include "casefiles/record_widths.h"

#include <numeric>

namespace tallowmere {
namespace {

constexpr std::array<int, 447> build_width_list() {
  std::array<int, 447> list{};
  std::size_t i = 0;
  // Case creditor record: name and four address lines, 27 one-letter marks,
  // then amounts, remarks and collateral lines.
  list[i++] = 4;
  for (int n = 0; n < 5; ++n) list[i++] = 35;
  for (int n = 0; n < 27; ++n) list[i++] = 1;
  for (int w : {10, 8, 10, 1, 1, 50, 50, 60, 10, 60, 10, 60, 10, 60, 10, 10}) list[i++] = w;
  // Plan header record.
  for (int w : {2, 3, 8, 8, 10, 7, 7, 9, 9, 100}) list[i++] = w;
  for (int n = 0; n < 14; ++n) list[i++] = 4;
  for (int n = 0; n < 300; ++n) list[i++] = month_total_width;
  // Plan row record.
  for (int w : {35, 9, 9, 9}) list[i++] = w;
  for (int n = 0; n < 6; ++n) list[i++] = 1;
  for (int w : {3, 2, 240, 100}) list[i++] = w;
  for (int n = 0; n < 60; ++n) list[i++] = 7;
  return list;
}

constexpr std::array<int, 447> width_list = build_width_list();

constexpr int sum(std::size_t from, std::size_t count) {
  int total = 0;
  for (std::size_t k = from; k < from + count; ++k) total += width_list[k];
  return total;
}
static_assert(sum(0, 49) == case_creditor_record_length);
// Start and count must match the spans below: 49 + 324 = 373, where the row fields begin. Only
// totals are checked, so two swapped widths still pass.
static_assert(sum(49, 324) == plan_header_record_length);
static_assert(sum(373, 74) == plan_row_record_length);

}  // namespace

const std::array<int, 447>& record_width_list() { return width_list; }

std::span<const int, 49> case_creditor_widths() { return std::span<const int, 49>(width_list.data(), 49); }
std::span<const int, 324> plan_header_widths() { return std::span<const int, 324>(width_list.data() + 49, 324); }
std::span<const int, 74> plan_row_widths() { return std::span<const int, 74>(width_list.data() + 373, 74); }

int field_offset(std::span<const int> widths, int k) {
  // Sums the k - 1 widths before field k, so k must be at least 1. In a plan row record field 3
  // starts at 35 + 9 = 44.
  return std::accumulate(widths.begin(), widths.begin() + (k - 1), 0);
}

std::optional<MonthTotalPlace> month_total_too_large(const Plan& plan) {
  for (int month = 1; month <= plan_months; ++month) {
    for (int total_row = mt::available; total_row <= mt::to_unsecureds; ++total_row) {
      // Strictly greater: 9999999 still fits its cell, 10000000 is reported.
      if (plan.total(total_row, month) > largest_month_total) return MonthTotalPlace{total_row, month};
    }
  }
  return std::nullopt;
}

}  // namespace tallowmere
