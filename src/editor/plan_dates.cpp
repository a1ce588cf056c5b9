#include "editor/plan_dates.h"

#include <array>
#include <cmath>

#include "suite/number.h"

namespace tallowmere {
namespace {

constexpr std::array<int, 13> month_lengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The Gregorian rule on the full year: every fourth year, but of the
// century years only those divisible by 400 (2000 is a leap year).
bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in_month(int month, int year) { return month == 2 && is_leap_year(year) ? 29 : month_lengths[month]; }

// The number read from characters `first`..`first`+1 (1-based) of a date.
double date_part(std::string_view date, std::size_t first) {
  if (date.size() < first + 1) return 0;
  return read_number(date.substr(first - 1, 2));
}

std::string two_digits(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

struct Date {
  int year;
  int month;
  int day;
};

}  // namespace

bool is_valid_filing_date(std::string_view date) {
  if (date.size() < 8 || date[2] != '/' || date[5] != '/') return false;
  const double month = date_part(date, 1);
  const double day = date_part(date, 4);
  const double year = date_part(date, 7);
  if (!(month >= 1 && month <= 12 && day >= 1 && year >= 0 && year <= 99)) return false;
  // A day past the end of its month (02/30, 04/31, 02/29 of a year that is
  // no leap year) is no date.
  return day <= days_in_month(static_cast<int>(month), full_year(static_cast<int>(year)));
}

int full_year(int two_digit_year) {
  int year = 1900 + two_digit_year;
  if (year < 1988) year += 100;
  return year;
}

std::string first_payment_date_after(std::string_view filing_date) {
  Date date{full_year(static_cast<int>(round_half_even(date_part(filing_date, 7)))),
            static_cast<int>(round_half_even(date_part(filing_date, 1))),
            static_cast<int>(round_half_even(date_part(filing_date, 4)))};
  // Counting on day by day keeps the rule for days past the end of a month
  // (the 30th of February is the 1st or 2nd of March) without a special case.
  date.day += days_to_first_payment;
  while (date.day > days_in_month(date.month, date.year)) {
    date.day -= days_in_month(date.month, date.year);
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
  return two_digits(date.month) + "/" + two_digits(date.day) + "/" + two_digits(date.year % 100);
}

}  // namespace tallowmere
