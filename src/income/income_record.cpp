#include "income/income_record.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "cases/budget_record_check.h"
#include "suite/number.h"
#include "suite/record_fields.h"

namespace tallowmere {

IncomeExpenseRecord cut_income_record(std::string_view record) {
  return IncomeExpenseRecord{cut_record(record, income_field_widths)};
}

std::string join_income_record(const IncomeExpenseRecord& record) {
  return join_record(record.fields, income_field_widths);
}

namespace {

// The decimal numeral of an amount text, before it is cut to the field.
std::string amount_numeral(double value) {
  std::string numeral;
  // Whole numbers (every amount typed and every total) are written digit for
  // digit; anything else a foreign file may hold gets BASIC's print form.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    numeral = std::to_string(static_cast<long long>(value));
  } else {
    numeral = number_text(value);
    if (!numeral.empty() && numeral.front() == ' ') numeral.erase(0, 1);
  }
  return numeral;
}

}  // namespace

namespace {

// Whether `text` in amount field `field` is what the record check takes:
// asked of a record of blanks holding only that field, so the rule stays
// the check's own.
bool is_sound_amount_text(int field, std::string_view text) {
  std::string probe(static_cast<std::size_t>(income_record_length), ' ');
  probe.replace(income_field_offset(field), text.size(), text);
  return check_income_record(probe).sound();
}

}  // namespace

IncomeExpenseRecord with_amounts_as_read(IncomeExpenseRecord record) {
  for (int field = 1; field <= income_field_count; ++field) {
    if (!is_income_amount_field(field) || is_sound_amount_text(field, record[field])) continue;
    std::string text = format_amount_text(amount_value(record[field]));
    if (!is_sound_amount_text(field, text)) text.assign(static_cast<std::size_t>(amount_text_width), ' ');
    record[field] = std::move(text);
  }
  return record;
}

std::string format_amount_text(double value) { return right_justify(amount_numeral(value), amount_text_width); }

bool amount_fits(double value) { return amount_numeral(value).size() <= static_cast<std::size_t>(amount_text_width); }

double amount_value(std::string_view text) { return read_number(text); }

std::int64_t whole_amount(double value) {
  // The largest doubles below 2^63 in either direction, so the conversion
  // stays defined whatever a field holds.
  constexpr double limit = 9223372036854774784.0;
  if (std::isnan(value)) return 0;
  const double rounded = round_half_even(value);
  if (rounded >= limit) return static_cast<std::int64_t>(limit);
  if (rounded <= -limit) return -static_cast<std::int64_t>(limit);
  return static_cast<std::int64_t>(rounded);
}

}  // namespace tallowmere
