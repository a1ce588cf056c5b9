// The money rules shared by every payment calculation: amounts in cents,
// the rounding constant near_half and the level (annuity) payment that pays
// an amount off with interest in equal monthly instalments.
#pragma once

namespace tallowmere {

// The trustee's ten percent of a payment in cents, half a cent up:
// floor(x / 10 + 0.5).
double trustee_share(double cents);

// Added before a floor to round to the nearest cent with an exact half cent
// going down: 0.5 - 3 * 2^-28 = 0.4999999888241291.
inline constexpr double near_half = 0.5 - 3.0 / 268435456.0;

// The monthly rate of a yearly interest percentage, percent / 1200, held in
// 32 bits as the payment rules hold it.
float monthly_rate(double percent);

// Whole cents of the monthly payment that repays `amount` dollars in `n`
// equal payments at `percent` yearly interest (the monthly rate in 32 bits):
//   rate 0:  floor(amount / n * 100 + near_half)
//   else:    floor(amount * (r / (1 - (1 + r)^-n)) * 100 + near_half)
// A count of months n <= 0 has no payment: the result is 0.
double level_payment(double amount, double percent, double n);

}  // namespace tallowmere
