// The whole-plan pro-rata run, step by step: plan length, creditor classes,
// unsecured total, commitments and levels, levelling passes, pro-rata
// payments, month sums and totals, the unsecured pool, the total paid.
// Working values the rules hold in 32 bits are float variables; each
// expression is worked out in double and only its result stored in float.
#include "calc/prorata_plan.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/creditor_classes.h"
#include "calc/money.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

struct ProrataEntry {
  int row;
  float weight;
};

using MonthFlags = std::array<bool, plan_months + 1>;

// One level: the cents still to spread, the months left to spread them
// over, and the level amount per month.
struct Level {
  double need;
  float count;
  double level;

  // Takes month commitments h out of the level: the month no longer counts
  // and its commitments leave the need. With no month left the previous
  // level stays, there being nothing to divide by.
  void exclude(double h) {
    count = static_cast<float>(count - 1.0);
    need = std::floor(need - h);
    if (count != 0) level = std::floor(need / count);
  }
};

// The unsecured total in whole dollars as it is stored: left-justified in
// 9 characters after the one leading blank. Up to 99,999,999 dollars the
// digits are written in full (a 32-bit value prints 8 digits in exponent
// form, which would lose dollars); 9 digits fill the field without the
// blank; a larger total is written in exponent form so that it still reads
// back as a number of the right size.
std::string unsecured_total_text(double dollars) {
  std::string text = number_text(dollars);
  if (text.size() == 10 && text[0] == ' ') {
    text.erase(0, 1);
  } else if (text.size() > 9) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), dollars < 0 ? "%.1E" : " %.2E", dollars);
    text = buffer.data();
  }
  return left_justify(text, 9);
}

// What the steps hand on to one another: the plan length, the months of
// the distribution and the bases gathered from the creditors.
struct ProrataRun {
  float plan_length = 0;
  float last_plan_month = 0;
  float first_prorata_month = 1;
  float unsecured_base = 0;
  float prorata_base = 0;
  std::vector<ProrataEntry> prorata_list;

  // The months of the distribution, first_month() .. last_plan_month.
  int first_month() const { return static_cast<int>(first_prorata_month); }
  bool in_run(int k) const { return static_cast<float>(k) <= last_plan_month; }
};

// The commitments of the run's months and the two levels, secured and
// total (secured plus the unsecured share).
struct ProrataLevels {
  double committed = 0;
  float share_percent = 0;
  Level secured{};
  Level total{};
};

using MonthCents = std::array<double, plan_months + 1>;

// Step 1: plan length.
ProrataRun start_run(const Plan& plan) {
  const double duration = plan_duration_months(plan);
  ProrataRun run;
  run.plan_length = static_cast<float>(duration == 0 ? 36 : duration);
  run.last_plan_month = static_cast<float>(duration);
  return run;
}

// Step 2: classify the creditors.
void classify_creditors(Plan& plan, ProrataRun& run) {
  for (int c = plan.first_creditor_row(); c <= plan.last_creditor_row(); ++c) {
    PlanRow& row = plan.row(c);
    if (is_prorata_creditor(row)) {
      row.field(rf::status)[0] = 'Y';
      for (int k = 1; k <= plan_months; ++k) {
        if (row.payments[k] == start_mark) {
          if (static_cast<float>(k) > run.first_prorata_month) run.first_prorata_month = static_cast<float>(k);
          row.payments[k] = 0;
          break;
        }
      }
    }
    if (is_retained_secured_creditor(row)) {
      const UnsecuredPortion portion = unsecured_portion(row);
      if (portion.present) run.unsecured_base = static_cast<float>(run.unsecured_base + portion.dollars);
    }
    if (is_secured_prorata_creditor(row)) {
      const double payment =
          level_payment(field_number(row, rf::plan_amount), yearly_interest_percent(row), run.plan_length);
      const auto weight = static_cast<float>(run.plan_length * payment);
      run.prorata_list.push_back({c, weight});
      run.prorata_base = static_cast<float>(run.prorata_base + static_cast<double>(weight));
    } else if (is_unsecured_prorata_creditor(row)) {
      run.unsecured_base = static_cast<float>(run.unsecured_base + field_number(row, rf::plan_amount));
    }
  }
}

// Step 3: the unsecured total.
void store_unsecured_total(Plan& plan, const ProrataRun& run) {
  plan.value(pv::unsecured_plan_total) = unsecured_total_text(std::floor(static_cast<double>(run.unsecured_base)));
}

// Step 4: commitments and levels.
ProrataLevels commitments_and_levels(const Plan& plan, const ProrataRun& run) {
  ProrataLevels levels;
  for (int k = run.first_month(); run.in_run(k); ++k) {
    levels.committed = std::floor(plan.total(mt::to_creditors, k) + levels.committed);
  }

  levels.share_percent = unsecured_share_percent(plan);
  auto unsecured_share = static_cast<float>(static_cast<double>(run.unsecured_base) * 100);
  if (levels.share_percent == 0) {
    unsecured_share = 0;
  } else if (levels.share_percent > 0 && levels.share_percent < 100) {
    unsecured_share = static_cast<float>(std::floor(static_cast<double>(unsecured_share) * levels.share_percent / 100));
  }

  Level& secured = levels.secured;
  Level& total = levels.total;
  secured.need = std::floor(static_cast<double>(run.prorata_base) + levels.committed);
  total.need = std::floor(static_cast<double>(unsecured_share) + secured.need);
  secured.level = std::floor(secured.need / run.plan_length);
  total.level = std::floor(total.need / run.plan_length);
  secured.count = run.plan_length;
  total.count = run.plan_length;
  return levels;
}

// Step 5: levelling. A month whose commitments alone reach a level leaves
// that level; passes repeat until one changes nothing. Each change sets one
// more of the 120 flags, so this ends.
void level_out(const Plan& plan, const ProrataRun& run, ProrataLevels& levels) {
  Level& secured = levels.secured;
  Level& total = levels.total;
  MonthFlags excluded_secured{};
  MonthFlags excluded_total{};
  bool changed = true;
  while (changed) {
    changed = false;
    for (int k = run.first_month(); run.in_run(k); ++k) {
      const double h = plan.total(mt::to_creditors, k);
      if (h >= total.level && h >= secured.level && !excluded_total[k]) {
        excluded_total[k] = true;
        total.exclude(h);
        if (!excluded_secured[k]) {
          excluded_secured[k] = true;
          secured.exclude(h);
        }
        changed = true;
      } else if (!excluded_secured[k] && run.prorata_base > 0 && h >= secured.level && h < total.level) {
        excluded_secured[k] = true;
        secured.exclude(h);
        changed = true;
      }
    }
  }
}

// Step 6: the pro-rata payments, by weight, in whole cents rounded down, as
// the plan file stores them: the plan in memory is then the plan that a save
// and a load give, and its columns add up to its month totals. The month
// sums of step 7 are the same as with the fractions kept, since each of them
// adds a share rounded down to a whole number. The last paid month carries
// over from one creditor to the next. Creditors whose weights add up to
// nothing (plan amounts that read as 0) are owed nothing and get no share.
void pay_prorata_creditors(Plan& plan, const ProrataRun& run, const Level& secured) {
  float last_paid_month = 0;
  for (const ProrataEntry& entry : run.prorata_list) {
    PlanRow& row = plan.row(entry.row);
    for (int k = run.first_month(); run.in_run(k) && run.prorata_base != 0; ++k) {
      const auto a = static_cast<float>(std::floor(secured.level - plan.total(mt::to_creditors, k)));
      if (a > 0) {
        row.payments[k] = std::floor(static_cast<double>(a) * static_cast<double>(entry.weight) / run.prorata_base);
        last_paid_month = static_cast<float>(k);
      }
    }
    row.field(rf::months) = left_justify(number_text(last_paid_month).substr(1), 2);
  }
}

// Step 7: month sums. A second start mark the run did not pay over is a
// mark, not money, and is not summed.
MonthCents prorata_month_sums(const Plan& plan, const ProrataRun& run) {
  MonthCents month_prorata{};
  for (const ProrataEntry& entry : run.prorata_list) {
    const PlanRow& row = plan.row(entry.row);
    for (int k = run.first_month(); run.in_run(k); ++k) {
      if (row.payments[k] != start_mark) month_prorata[k] = std::floor(month_prorata[k] + row.payments[k]);
    }
  }
  return month_prorata;
}

// Step 8: month totals with the pro-rata sums.
void add_prorata_to_month_totals(Plan& plan, const ProrataRun& run, const MonthCents& month_prorata,
                                 const TrusteeRule& rule) {
  for (int k = run.first_month(); run.in_run(k); ++k) {
    double& to_creditors = plan.total(mt::to_creditors, k);
    double& trustee = plan.total(mt::trustee_allocation, k);
    trustee = std::floor(trustee + rule.share(month_prorata[k]));
    to_creditors = std::floor(to_creditors + month_prorata[k]);
    plan.total(mt::total_monthly_payment, k) = std::floor(to_creditors + trustee);
  }
}

// Step 8, continued: the unsecured pool on top, up to the total level.
void add_unsecured_pool(Plan& plan, const ProrataRun& run, const Level& total, const TrusteeRule& rule) {
  for (int k = run.first_month(); run.in_run(k); ++k) {
    double& to_creditors = plan.total(mt::to_creditors, k);
    double& trustee = plan.total(mt::trustee_allocation, k);
    const double a = std::floor(total.level - to_creditors);
    if (a > 0) {
      plan.total(mt::to_unsecureds, k) = a;
      trustee = std::floor(rule.share(a) + trustee);
      to_creditors = std::floor(to_creditors + a);
      plan.total(mt::total_monthly_payment, k) = std::floor(to_creditors + trustee);
    }
  }
}

// Step 9: the total paid into the plan, whole dollars right-justified.
void store_total_paid(Plan& plan) {
  double sum = 0;
  for (int k = 1; k <= plan_months; ++k) sum = std::floor(sum + plan.total(mt::total_monthly_payment, k));
  plan.value(pv::total_paid_into_plan) = right_justify(number_text(std::floor(sum / 100)), 10);
}

}  // namespace

void calculate_prorata_plan(Plan& plan, const TrusteeRule& rule) {
  ProrataRun run = start_run(plan);
  classify_creditors(plan, run);
  store_unsecured_total(plan, run);
  ProrataLevels levels = commitments_and_levels(plan, run);
  if (levels.committed < levels.total.need) {
    level_out(plan, run, levels);
    pay_prorata_creditors(plan, run, levels.secured);
    add_prorata_to_month_totals(plan, run, prorata_month_sums(plan, run), rule);
    if (levels.share_percent != 0) add_unsecured_pool(plan, run, levels.total, rule);
  }
  store_total_paid(plan);
}

}  // namespace tallowmere
