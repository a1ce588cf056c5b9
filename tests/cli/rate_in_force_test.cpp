// A creditor's interest fact in force in every command that calculates:
// a 9.5 % fact on a 4,000 secured claim over 36 months calculated into the
// stored plan (128.13 a month), and `check`, `solve`, `report`, `estimate`
// and `plan-form` agreeing with those stored cells; the same plan found not
// to follow its terms once the fact is unset, the message saying the rate
// changed. And the outputs of plan-form and schedules checked as every
// command's outputs are: a case file is refused and left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "calc/calculate_command.h"
#include "casefiles/plan_files.h"
#include "cli/plan_reports.h"
#include "demo_suite.h"
#include "facts/plan_rates.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::creditor_row;
using testing::CreditorFields;

constexpr int car = 5;  // the secured creditor's row

std::string read_file(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A secured claim of 4,000 paid fixed over 36 months, its interest field
// 10, and an unsecured claim paid pro rata; 36 months, 50 % to unsecureds.
Plan rate_plan() {
  Plan plan = testing::new_plan_of({
      creditor_row(CreditorFields{.claim = "4000",
                                  .value = "4000",
                                  .amount = "4000",
                                  .letters = "NIFSTN",
                                  .interest = "10",
                                  .months = "36",
                                  .name = "CITY AUTO LENDER"}),
      creditor_row(
          CreditorFields{.claim = "3000", .amount = "3000", .letters = "NIPUNN", .interest = "0", .name = "CARD BANK"}),
  });
  plan.value(pv::first_payment_date) = "04/01/26";
  return plan;
}

class RateInForceCase : public testing::DemoSuiteFolder {
 protected:
  void SetUp() override {
    DemoSuiteFolder::SetUp();
    write_stored_plan(demo_case(), 1, rate_plan());
    ASSERT_EQ(run({"case", "set", "creditor.CITY AUTO LENDER.interest", "9.5"}).status, 0);
    // F7 "P" with the fact in force, stored.
    Plan plan = with_case_rates(read_stored_plan(demo_case(), 1), demo_case());
    calculate_whole_plan(plan);
    write_stored_plan(demo_case(), 1, plan);
  }

  CommandResult run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"-C", "suite"});
    return suite_.run(arguments);
  }
};

TEST_F(RateInForceCase, TheStoredCellsPayTheLevelPaymentAtTheRate) {
  const Plan stored = read_stored_plan(demo_case(), 1);
  for (int k = 1; k <= 36; ++k) {
    ASSERT_EQ(stored.row(car).payments[k], 12813) << k;
    ASSERT_GE(stored.total(mt::trustee_allocation, k), 1281) << k;
  }
  EXPECT_EQ(stored.row(car).payments[37], 0);
  // Nothing of the rate is stored: the field keeps its text.
  EXPECT_EQ(stored.row(car).field(rf::interest_percent), " 10");
  EXPECT_FALSE(stored.row(car).rate_in_force);
}

TEST_F(RateInForceCase, CheckSolveReportEstimateAndPlanFormAgreeWithTheStoredCells) {
  const CommandResult check = run({"check"});
  EXPECT_EQ(check.out.find("do not follow"), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("never been calculated"), std::string::npos) << check.out;

  // The stored plan's highest monthly payment affords its own percent.
  const Plan stored = read_stored_plan(demo_case(), 1);
  double highest = 0;
  for (int k = 1; k <= plan_months; ++k) highest = std::max(highest, stored.total(mt::total_monthly_payment, k));
  const std::string payment = dollars_text(highest);
  const CommandResult solve = run({"solve", "--payment", payment, "--duration", "36", "--csv"});
  ASSERT_EQ(solve.status, 0) << solve.err;
  EXPECT_NE(solve.out.find("36,50," + payment + ","), std::string::npos) << solve.out;

  // The table as F7 "P" calculates it is the stored one.
  ASSERT_EQ(run({"report", "--csv", "stored.csv"}).status, 0);
  ASSERT_EQ(run({"report", "--csv", "again.csv", "--recalculate"}).status, 0);
  EXPECT_EQ(read_file("stored.csv"), read_file("again.csv"));
  // The report shows the rate the creditor is calculated at (the PDF's
  // creditor table takes it from the same function).
  EXPECT_NE(read_file("stored.csv").find(",9.50,36,"), std::string::npos) << read_file("stored.csv");

  Plan with_rate = stored;
  with_rate.row(car).rate_in_force = 950;
  const CommandResult estimate = run({"estimate"});
  EXPECT_EQ(estimate.out, estimate_text(with_rate));
  EXPECT_NE(estimate.out, estimate_text(stored));

  const CommandResult form = run({"plan-form", "--json", "form.json"});
  ASSERT_TRUE(form.status == 0 || form.status == 3) << form.err;
  const nlohmann::json json = nlohmann::json::parse(read_file("form.json"));
  EXPECT_EQ(json["sections"]["3.2"][0]["name"], "CITY AUTO LENDER");
  EXPECT_EQ(json["sections"]["3.2"][0]["interest"], 9.5);
  EXPECT_EQ(json["sections"]["3.2"][0]["payments"][0]["amount"], 128.13);
}

TEST_F(RateInForceCase, UnsetTheStoredPlanNoLongerFollowsItsTermsAndTheMessageSaysTheRate) {
  ASSERT_EQ(run({"case", "unset", "creditor.CITY AUTO LENDER.interest"}).status, 0);
  const CommandResult check = run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("The stored figures do not follow the plan's terms"), std::string::npos) << check.out;
  EXPECT_NE(
      check.out.find("are what a yearly rate of 9.50 % gives, not its interest of 10 %: the rate may have changed"),
      std::string::npos)
      << check.out;
  EXPECT_EQ(run({"plan-form", "--json", "form.json"}).status, 1);
  EXPECT_FALSE(std::filesystem::exists("form.json"));
}

TEST_F(RateInForceCase, AFactsFileWithAnErrorIsRefusedByTheCalculatingCommands) {
  std::ofstream(data() / "DEMO.FACTS.toml", std::ios::app) << "[creditor.\"CARD BANK\"]\ninterest = 100\n";
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{"check"}, {"estimate"}, {"solve", "--payment", "500", "--csv"}}) {
    const CommandResult result = run(command);
    EXPECT_NE(result.status, 0) << command[0];
    EXPECT_NE(result.err.find("DEMO.FACTS.toml:"), std::string::npos) << command[0] << ": " << result.err;
  }
}

TEST_F(RateInForceCase, PlanFormAndSchedulesRefuseACaseFileAsTheirOutput) {
  const std::string before = read_file(data() / "DEMO.MAT");
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
           {"plan-form", "--pdf", "suite/DATA/DEMO.MAT"},
           {"plan-form", "--json", "suite/DATA/demo.mat"},
           {"schedules", "--pdf", "suite/DATA/DEMO.MAT"},
           {"schedules", "--json", "suite/DATA/DEMO.MAT"},
       }) {
    const CommandResult result = run(command);
    EXPECT_EQ(result.status, 1) << command[0] << " " << command[1];
    EXPECT_NE(result.err.find("a file of case DEMO; nothing was written"), std::string::npos)
        << command[0] << ": " << result.err;
    EXPECT_EQ(read_file(data() / "DEMO.MAT"), before) << command[0] << " " << command[1];
  }
  const CommandResult both = run({"plan-form", "--json", "same.out", "--pdf", "same.out"});
  EXPECT_EQ(both.status, 1) << both.err;
  EXPECT_FALSE(std::filesystem::exists("same.out"));
}

}  // namespace
}  // namespace tallowmere
