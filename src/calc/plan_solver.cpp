// The solver searches the percents of each duration by bisection. The
// clearing steps and the fixed creditors' payments do not read the percent,
// so they run once per duration and search; each percent then copies that
// state and runs the pro-rata calculation.
#include "calc/plan_solver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

#include "calc/calculate_command.h"
#include "calc/prorata_plan.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

// At most this many threads solve the durations of one table.
constexpr int solve_threads = 4;

}  // namespace

PlanFigures plan_figures(const Plan& plan, int duration) {
  // A duration outside the plan's months is taken as the full plan.
  if (duration < 1 || duration > plan_months) duration = plan_months;
  PlanFigures figures;
  for (int k = 1; k <= plan_months; ++k) {
    const double payment = plan.total(mt::total_monthly_payment, k);
    // The duration bounds the highest payment alone; the two sums below run over all the plan's
    // months, so a payment after the duration still counts as paid.
    if (k <= duration) figures.highest_payment = std::max(figures.highest_payment, payment);
    figures.total_paid = std::floor(figures.total_paid + payment);
    figures.unsecured_pool = std::floor(figures.unsecured_pool + plan.total(mt::to_unsecureds, k));
  }
  return figures;
}

// The terms go in as text because the calculation reads them back from the plan's own value
// fields; they must be set before it runs.
void set_plan_terms(Plan& plan, int duration, int percent) {
  plan.value(pv::plan_duration) = left_justify(std::to_string(duration), plan_value_width(pv::plan_duration));
  plan.value(pv::unsecured_percent) = left_justify(std::to_string(percent), plan_value_width(pv::unsecured_percent));
}

Plan candidate_plan(const Plan& base, int duration, int percent, const TrusteeRule& rule) {
  Plan plan = base;
  set_plan_terms(plan, duration, percent);
  calculate_whole_plan(plan, rule);
  return plan;
}

std::vector<PlanFigures> figures_by_percent(const Plan& base, int duration, const TrusteeRule& rule) {
  Plan fixed = base;
  // The 0 is a filler, since the fixed part does not depend on the percent; the duration must
  // already be right.
  set_plan_terms(fixed, duration, 0);
  calculate_whole_plan_fixed_part(fixed, rule);
  std::vector<PlanFigures> figures;
  figures.reserve(solve_highest_percent + 1);
  Plan work = fixed;
  for (int percent = 0; percent <= solve_highest_percent; ++percent) {
    // The pro-rata run writes into its plan, so each percent after the first starts again from the
    // fixed state instead of from the previous percent's result.
    if (percent > 0) work = fixed;
    set_plan_terms(work, duration, percent);
    calculate_prorata_plan(work, rule);
    // The position in the list is the percent, which best_fitting_percent relies on.
    figures.push_back(plan_figures(work, duration));
  }
  return figures;
}

PlanTable::PlanTable(const Plan& base, const TrusteeRule& rule) : base_(base), rule_(rule) {}

const PlanFigures& PlanTable::figures(int duration, int percent) {
  Duration& entries = durations_[static_cast<std::size_t>(std::clamp(duration, 1, plan_months))];
  // The percent is used as an index as it stands, so callers must keep it within the table; the
  // search asks for 0 to solve_highest_percent.
  std::optional<PlanFigures>& known = entries.by_percent[static_cast<std::size_t>(percent)];
  if (known) return *known;
  // The fixed state is built on the first figure that is not yet known, and built again if
  // solve_duration has released it since.
  if (!entries.fixed) {
    entries.fixed = base_;
    set_plan_terms(*entries.fixed, duration, 0);
    calculate_whole_plan_fixed_part(*entries.fixed, rule_);
  }
  Plan work = *entries.fixed;
  set_plan_terms(work, duration, percent);
  calculate_prorata_plan(work, rule_);
  ++calculations_;
  known = plan_figures(work, duration);
  return *known;
}

SolvedDuration search_fitting_percent(int duration, double amount_cents,
                                      const std::function<const PlanFigures&(int percent)>& figures_at,
                                      bool* tried_every_percent) {
  if (tried_every_percent != nullptr) *tried_every_percent = false;
  // A payment equal to the amount fits.
  const auto fits = [&](int percent) { return figures_at(percent).highest_payment <= amount_cents; };
  std::vector<int> computed{0, solve_highest_percent};
  SolvedDuration solved{duration, std::nullopt, {}};
  bool guard_holds = true;
  if (fits(solve_highest_percent)) {
    solved.percent = solve_highest_percent;
  } else if (fits(0)) {
    // 0 fits, 100 does not: narrow down to two neighbours.
    int low = 0;
    int high = solve_highest_percent;
    // Low fits and high does not, at every turn. If 37 is the highest percent that fits, the
    // middles tried are 50, 25, 37, 43, 40 and 38, which leaves low at 37 and high at 38.
    while (high - low > 1) {
      const int middle = (low + high) / 2;
      computed.push_back(middle);
      (fits(middle) ? low : high) = middle;
    }
    solved.percent = low;
    // Asks for both neighbours again; figures from a PlanTable are already known by then and cost
    // no new calculation.
    guard_holds = fits(low) && !fits(low + 1);
  }
  // The figures computed must rise (or stay) with the percent.
  std::sort(computed.begin(), computed.end());
  // Bisection is valid only while payments do not fall as the percent rises. This also runs when
  // neither end fits, comparing 0 with 100.
  for (std::size_t i = 1; i < computed.size() && guard_holds; ++i) {
    guard_holds = figures_at(computed[i - 1]).highest_payment <= figures_at(computed[i]).highest_payment;
  }
  if (!guard_holds) {
    if (tried_every_percent != nullptr) *tried_every_percent = true;
    std::vector<PlanFigures> every;
    for (int percent = 0; percent <= solve_highest_percent; ++percent) every.push_back(figures_at(percent));
    // The scan takes the highest fitting percent without assuming any order, so its answer
    // replaces whatever the bisection found.
    return best_fitting_percent(duration, every, amount_cents);
  }
  // When no percent fits, percent stays empty and the figures keep their defaults.
  if (solved.percent) solved.figures = figures_at(*solved.percent);
  return solved;
}

SolvedDuration solve_duration(PlanTable& table, int duration, double amount_cents) {
  SolvedDuration solved = search_fitting_percent(
      duration, amount_cents, [&](int percent) -> const PlanFigures& { return table.figures(duration, percent); });
  // The fixed part is needed only while a search runs.
  table.durations_[static_cast<std::size_t>(std::clamp(duration, 1, plan_months))].fixed.reset();
  return solved;
}

SolvedDuration best_fitting_percent(int duration, const std::vector<PlanFigures>& by_percent, double amount_cents) {
  SolvedDuration solved;
  solved.duration = duration;
  // Going down from the top makes the first fit the highest one; an empty list gives no percent.
  for (int percent = static_cast<int>(by_percent.size()) - 1; percent >= 0; --percent) {
    const PlanFigures& figures = by_percent[static_cast<std::size_t>(percent)];
    if (figures.highest_payment <= amount_cents) {
      solved.percent = percent;
      solved.figures = figures;
      break;
    }
  }
  return solved;
}

std::vector<SolvedDuration> solve_plan(const Plan& base, double amount_cents, int first_duration, int last_duration,
                                       const TrusteeRule& rule) {
  PlanTable table(base, rule);
  return solve_plan(table, amount_cents, first_duration, last_duration);
}

std::vector<SolvedDuration> solve_plan(PlanTable& table, double amount_cents, int first_duration, int last_duration) {
  // Both ends are included, so 36 to 60 gives 25 rows; a last duration before the first gives
  // none.
  const int count = last_duration >= first_duration ? last_duration - first_duration + 1 : 0;
  std::vector<SolvedDuration> rows(static_cast<std::size_t>(count));
  // The durations are independent of each other: a few threads share them
  // out, each writing only its own rows.
  const auto solve_every = [&](int first_index, int step) {
    // With four threads, thread 1 takes indexes 1, 5, 9 and so on. Each duration has its own row
    // and table entry as long as the range stays within the plan's months, because the table
    // clamps others onto the end entries.
    for (int i = first_index; i < count; i += step) {
      const int duration = first_duration + i;
      rows[static_cast<std::size_t>(i)] = solve_duration(table, duration, amount_cents);
    }
  };
  // hardware_concurrency may return 0 when the count is not known; the clamp turns that into one
  // thread.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, solve_threads);
  if (threads == 1 || count < 2) {
    solve_every(0, 1);
    return rows;
  }
  // A failure in a worker (out of memory) is thrown again here.
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) {
    workers.emplace_back([&, t] {
      try {
        solve_every(t, threads);
      } catch (...) {
        // An exception that left the thread's function would end the program, so it is kept for
        // the calling thread.
        failures[static_cast<std::size_t>(t)] = std::current_exception();
      }
    });
  }
  // The calling thread does share 0 itself. Its failure is held back too, because leaving before
  // the joins would destroy running threads, which ends the program.
  try {
    solve_every(0, threads);
  } catch (...) {
    failures[0] = std::current_exception();
  }
  for (std::thread& worker : workers) worker.join();
  // Runs after every join. If several shares failed, the one with the lowest index is thrown and
  // the others are dropped.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return rows;
}

std::string dollars_text(double cents) {
  const long long whole = std::llround(cents);
  // Negating in unsigned arithmetic is defined even for the smallest long long. Unlike money_text
  // this sets no commas: 123456 gives "1234.56".
  const unsigned long long size =
      whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
  std::string cents_part = std::to_string(size % 100);
  if (cents_part.size() < 2) cents_part.insert(0, 1, '0');
  return (whole < 0 ? "-" : "") + std::to_string(size / 100) + "." + cents_part;
}

}  // namespace tallowmere
