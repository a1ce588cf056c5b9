// The filing date of a plan and the first payment date that follows it:
// the "MM/DD/YY" check of the plan section and the 45 days to the first
// payment.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

inline constexpr int days_to_first_payment = 45;

// "MM/DD/YY" with "/" at characters 3 and 6, month 1-12, a two-digit year
// 00-99 and a day from 1 to the last day of that month in that year
// (numbers read from their character positions; February has 29 days in
// leap years of the full year, by the Gregorian rule).
bool is_valid_filing_date(std::string_view date);

// The full year of a two-digit year: 1900 + yy, and 100 more when that is
// before 1988 (00-87 are 2000-2087, 88-99 are 1988-1999).
int full_year(int two_digit_year);

// The date 45 days after a valid filing date, as "MM/DD/YY". Months have
// their true lengths and leap years follow the Gregorian rule (for the full
// years 1988-2087 that is every fourth year); a day beyond the end of its
// month counts on into the next month.
std::string first_payment_date_after(std::string_view filing_date);

}  // namespace tallowmere
