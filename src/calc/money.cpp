// The trustee's share, the level payment and the monthly rate.
#include "calc/money.h"

#include <cmath>

namespace tallowmere {

double trustee_share(double cents) { return std::floor(cents / 10 + 0.5); }

float monthly_rate(double percent) { return static_cast<float>(percent / 1200); }

double level_payment(double amount, double percent, double n) {
  if (!(n > 0)) return 0;
  const double r = monthly_rate(percent);
  double cents;
  if (r == 0) {
    cents = std::floor(amount / n * 100 + near_half);
  } else {
    cents = std::floor(amount * (r / (1 - std::pow(1 + r, -n))) * 100 + near_half);
  }
  // An amount or rate too large for any payment gives none rather than an
  // infinite figure in the plan.
  return std::isfinite(cents) ? cents : 0;
}

}  // namespace tallowmere
