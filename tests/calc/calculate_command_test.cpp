#include "calc/calculate_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::calculation_plan;

std::vector<std::string> run_recording(const std::function<void(const ProgressReport&)>& run) {
  std::vector<std::string> shown;
  run([&shown](const ProgressMessage& m) {
    shown.push_back(std::to_string(m.row) + "," + std::to_string(m.column) + ":" + std::string(m.text));
  });
  return shown;
}

// Rows: 5 staggered, 6 fixed with months not set, 7 fixed paid direct,
// 8 pro rata, 9 contingent pro rata with a start mark.
Plan mixed_plan() {
  Plan plan = calculation_plan("24", "0",
                               {{"0", "0", "0", "NIVSTN", "0", ""},
                                {"0", "0", "2400", "YIFSTN", "0", ""},
                                {"0", "0", "600", "YDFSTN", "0", "6"},
                                {"4800", "0", "4800", "YIPSTN", "0", "24"},
                                {"0", "0", "100", "NIPSTC", "0", ""}});
  plan.row(5).payments[1] = 5;  // staggered: 5 cents in month 1
  plan.row(5).payments[2] = start_mark;
  plan.row(6).payments[30] = 777;  // old fixed data beyond the plan
  plan.row(7).payments[1] = 10000;
  plan.row(7).payments[3] = start_mark;
  plan.row(8).payments[1] = 12345.5;  // old pro-rata data
  plan.row(9).payments[4] = start_mark;
  for (int k = 1; k <= plan_months; ++k) plan.total(mt::to_unsecureds, k) = 999;
  return plan;
}

TEST(CalculateWholePlan, ClearsRecalculatesAndReportsEachStep) {
  Plan plan = mixed_plan();
  const auto shown = run_recording([&plan](const ProgressReport& report) { calculate_whole_plan(plan, report); });
  EXPECT_EQ(shown, (std::vector<std::string>{"22,27: CLEARING ALL  PRORATA DATA ", "22,27:  CLEARING OLD  FIXED DATA  ",
                                             "22,25: CALCULATING FIXED PAYMENT DATA ",
                                             "22,25:   CALCULATING ALL  PRORATA'S   "}));
  // Staggered: Y, payments kept; fixed with months not set: the plan's 24.
  EXPECT_EQ(plan.row(5).field(rf::status), "Y");
  EXPECT_EQ(plan.row(5).payments[1], 5);
  EXPECT_EQ(plan.row(6).field(rf::months), "24");
  EXPECT_EQ(plan.row(6).field(rf::status), "Y");
  EXPECT_EQ(plan.row(6).payments[24], 10000);
  EXPECT_EQ(plan.row(6).payments[30], 0);
  // Fixed but paid direct: loses its payments, keeps its mark, status N.
  EXPECT_EQ(plan.row(7).payments[1], 0);
  EXPECT_EQ(plan.row(7).payments[3], start_mark);
  EXPECT_EQ(plan.row(7).field(rf::status), "N");
  // Contingent pro rata: N, its mark survives.
  EXPECT_EQ(plan.row(9).field(rf::status), "N");
  EXPECT_EQ(plan.row(9).payments[4], start_mark);
  // Month 1: 0.05 staggered (trustee 0.01) + 100.00 fixed + pro rata
  // (level 300.00 less the month's 100.05) = 300.00 to creditors.
  EXPECT_EQ(plan.row(8).payments[1], 19995);
  EXPECT_EQ(plan.row(8).payments[2], 20000);
  EXPECT_EQ(plan.total(mt::to_creditors, 1), 30000);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 1), 1 + 1000 + 2000);
  EXPECT_EQ(plan.total(mt::to_unsecureds, 1), 0);
  EXPECT_EQ(plan.total(mt::to_unsecureds, 40), 0);
  EXPECT_EQ(read_number(plan.value(pv::total_paid_into_plan)), 7920);
}

TEST(CalculateCurrentCreditor, OnlyACalculableCreditorNotYetCalculated) {
  struct Case {
    int row;
    bool calculated;
  };
  // Row 6 is calculated already (Y), row 7 paid direct, row 9 contingent.
  for (const Case c : {Case{6, false}, Case{7, false}, Case{9, false}, Case{3, false}}) {
    Plan plan = mixed_plan();
    const auto shown = run_recording([&](const ProgressReport& report) {
      EXPECT_EQ(calculate_current_creditor(plan, c.row, report), c.calculated);
    });
    EXPECT_TRUE(shown.empty()) << c.row;
    EXPECT_EQ(plan.row(8).payments[1], 12345.5) << c.row;
    EXPECT_EQ(plan.total(mt::to_unsecureds, 1), 999) << c.row;
  }
}

TEST(CalculateCurrentCreditor, FixedCreditorIsRecalculatedAlone) {
  Plan plan = mixed_plan();
  plan.row(6).field(rf::status) = "N";
  const auto shown = run_recording(
      [&plan](const ProgressReport& report) { EXPECT_TRUE(calculate_current_creditor(plan, 6, report)); });
  EXPECT_EQ(shown, (std::vector<std::string>{"22,27: CLEARING ALL  PRORATA DATA ", "22,27:  CLEARING OLD  FIXED DATA  ",
                                             "22,25: CALCULATING FIXED PAYMENT DATA "}));
  EXPECT_EQ(plan.row(6).field(rf::months), "24");
  EXPECT_EQ(plan.row(6).payments[1], 10000);
  EXPECT_EQ(plan.row(6).payments[30], 0);
  EXPECT_EQ(plan.row(8).payments[1], 0);  // pro-rata data cleared, not recalculated
  EXPECT_EQ(plan.row(8).field(rf::status), "N");
  // Month 1 holds the staggered 5 cents, the other fixed creditor's 100.00
  // and this one's 100.00; the pool is cleared.
  EXPECT_EQ(plan.total(mt::to_creditors, 1), 20005);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 1), 2001);
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 1), 22006);
  EXPECT_EQ(plan.total(mt::to_unsecureds, 1), 0);
}

TEST(CalculateCurrentCreditor, StaggeredBecomesYAndProrataRunsTheWholeProrataPlan) {
  Plan staggered = mixed_plan();
  auto shown = run_recording(
      [&staggered](const ProgressReport& report) { EXPECT_TRUE(calculate_current_creditor(staggered, 5, report)); });
  EXPECT_EQ(shown, std::vector<std::string>{"22,27: CLEARING ALL  PRORATA DATA "});
  EXPECT_EQ(staggered.row(5).field(rf::status), "Y");
  EXPECT_EQ(staggered.total(mt::to_creditors, 1), 10005);  // staggered + the direct creditor's old 100.00

  Plan prorata = mixed_plan();
  prorata.row(8).field(rf::status) = "N";
  shown = run_recording(
      [&prorata](const ProgressReport& report) { EXPECT_TRUE(calculate_current_creditor(prorata, 8, report)); });
  EXPECT_EQ(shown,
            (std::vector<std::string>{"22,27: CLEARING ALL  PRORATA DATA ", "22,27: CALCULATING ALL  PRORATA'S "}));
  EXPECT_EQ(prorata.row(8).field(rf::status), "Y");
  EXPECT_EQ(prorata.row(8).field(rf::months), "24");
}

TEST(RebuildMonthTotals, CountsPaymentsButNeitherEmptyCellsNorStartMarks) {
  Plan plan = calculation_plan("36", "0", {{"0", "0", "0", "YIVSTN", "0", ""}, {"0", "0", "0", "YIVSTN", "0", ""}});
  plan.row(5).payments[1] = 5;
  plan.row(6).payments[1] = 4;
  plan.row(5).payments[2] = start_mark;
  plan.total(mt::to_creditors, 2) = 123;
  rebuild_month_totals(plan);
  EXPECT_EQ(plan.total(mt::to_creditors, 1), 9);
  EXPECT_EQ(plan.total(mt::trustee_allocation, 1), 1);  // 5 cents give 1, 4 cents none
  EXPECT_EQ(plan.total(mt::total_monthly_payment, 1), 10);
  EXPECT_EQ(plan.total(mt::to_creditors, 2), 0);
}

}  // namespace
}  // namespace tallowmere
