// The plan editor under a trustee rule from the settings: a changed month
// payment, the rule on the help and estimate screens, and a stored plan
// whose trustee row follows another rule, which the user is told to
// calculate again.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "calc/calculate_command.h"
#include "editor/entry_rules.h"
#include "editor/plan_editor.h"
#include "editor_fixture.h"
#include "support/random_plans.h"

namespace tallowmere {
namespace {

using namespace testing;

const TrusteeRule ten_percent_on_top;
const TrusteeRule receipts_10 = TrusteeRule::percent_of(1000, TrusteeBase::receipts);
const TrusteeRule receipts_8 = TrusteeRule::percent_of(800, TrusteeBase::receipts);
const TrusteeRule payments_6_5 = TrusteeRule::percent_of(650, TrusteeBase::payments);

TEST(TrusteeRuleEntry, FixedPaymentChangedFrom100To150UnderEachRule) {
  struct Case {
    TrusteeRule rule;
    double share_100;  // the trustee's share of 100.00 and of 150.00
    double share_150;
  };
  const Case cases[] = {
      {ten_percent_on_top, 1000, 1500},
      {receipts_10, 1111, 1667},  // 10000 / 9 = 1111.1; 15000 / 9 = 1666.7
      {receipts_8, 870, 1304},    // 10000 * 8 / 92 = 869.6; 15000 * 8 / 92 = 1304.3
      {payments_6_5, 650, 975},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule.describe());
    Plan plan = new_plan_of({creditor_row("CREDITOR A", "YIFSTN")});
    plan.row(5).payments[3] = 10000;
    add_to_month_totals(plan, 3, 10000, c.rule);
    ASSERT_EQ(plan.total(mt::trustee_allocation, 3), c.share_100);

    const PaymentEntry entry = enter_month_payment(plan, 5, 3, 15000, c.rule);
    EXPECT_TRUE(entry.changed);
    EXPECT_EQ(plan.total(mt::to_creditors, 3), 15000);  // +50.00
    EXPECT_EQ(plan.total(mt::trustee_allocation, 3), c.share_150);
    EXPECT_EQ(plan.total(mt::total_monthly_payment, 3), 15000 + c.share_150);
    EXPECT_EQ(plan.row(5).field(rf::status), "N");

    // Copied forward, each cell's share is the rule's too.
    copy_payment_forward(plan, 5, 3 + 14, 3, c.rule);
    EXPECT_EQ(plan.total(mt::trustee_allocation, 5), c.share_150);
  }
}

// An attorney paid fixed, a secured and an unsecured creditor pro rata,
// calculated under `rule` as the editor's F7 P does.
Plan calculated_plan(const TrusteeRule& rule) {
  PlanRow attorney = creditor_row("ATTORNEY", "NIFARN", "12", 1200);
  PlanRow secured = creditor_row("BANK", "NIPSTN", "  ", 10000);
  secured.field(rf::secured_value) = right_justify("6000", 9);
  secured.field(rf::plan_amount) = right_justify("6000", 9);
  secured.field(rf::interest_percent) = " 10";
  PlanRow unsecured = creditor_row("CARD", "NIPUNN", "  ", 9000);
  Plan plan = new_plan_of({attorney, secured, unsecured});
  calculate_whole_plan(plan, rule);
  return plan;
}

class TrusteeRuleEditorTest : public EditorCase {
 protected:
  void run(const EditorSettings& settings, std::initializer_list<DosKey> keys) {
    screen->push(keys);
    editor_.emplace(*screen, kase, settings);
    editor_->run();
  }
  // Runs until the keys run out, leaving the screen as it stood then.
  void run_until_keys_run_out(const EditorSettings& settings, std::initializer_list<DosKey> keys) {
    screen->push(keys);
    editor_.emplace(*screen, kase, settings);
    EXPECT_THROW(editor_->run(), KeysExhausted);
  }
  void next_run() {
    editor_.reset();
    screen = std::make_unique<ScriptedConsole>();
  }
  std::string row(int r) const { return trim_right(screen->row_text(r)); }

  std::optional<PlanEditor> editor_;
};

TEST_F(TrusteeRuleEditorTest, APlanCalculatedUnderAnotherRuleAsksForF7OnLoading) {
  store(1, calculated_plan(ten_percent_on_top));
  run({.trustee = receipts_8}, {enter, esc});
  EXPECT_EQ(row(21), " THE TRUSTEE ALLOCATION OF THIS PLAN DOES NOT FOLLOW THE TRUSTEE RULE IN FORCE:");
  EXPECT_EQ(row(22), " TRUSTEE FEE: 8.00% OF RECEIPTS (8.70% ADDED)");
  EXPECT_EQ(row(23), " PRESS F7 AND ANSWER P TO CALCULATE THE PLAN AGAIN WITH THIS RULE.");
  EXPECT_EQ(screen->cell(21, 2).bg, 15);                 // the prompt area's reverse video
  EXPECT_EQ(screen->text(1, 1, 15), "PLAN DURATION..");  // the main screen as always

  // The other way round: stored under a percent, loaded with no trustee
  // setting: no other rule is in force, so the screen is the DOS one.
  store(1, calculated_plan(payments_6_5));
  next_run();
  run({}, {enter, esc});
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(screen->text(22, 10, 21), "ENTER AMOUNT OF CLAIM");
}

// Stored plans whose month-total rows do not follow their cells, as the DOS
// program's stored plans may be: with no trustee setting each loads to the
// screen the DOS program showed, its prompt area the first field's prompt,
// whole rows alike with a plan that follows its rule.
TEST_F(TrusteeRuleEditorTest, WithNoTrusteeSettingNoStoredPlanGetsTheNotice) {
  store(1, calculated_plan(ten_percent_on_top));
  run({}, {enter, esc});
  std::vector<std::string> prompt_rows;
  for (int r = 21; r <= 25; ++r) prompt_rows.push_back(screen->row_text(r));
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Plan plan = random_plan(seed, 6);
    for (int k = 1; k <= plan_months; ++k) {
      plan.total(mt::trustee_allocation, k) = 1000.0 * seed + k;  // no rule gives these
      plan.total(mt::total_monthly_payment, k) = 7.0 * seed;
    }
    ASSERT_FALSE(trustee_row_follows(plan, ten_percent_on_top));
    store(1, plan);
    next_run();
    run({}, {enter, esc});
    for (int r = 21; r <= 25; ++r) EXPECT_EQ(screen->row_text(r), prompt_rows[static_cast<std::size_t>(r - 21)]) << r;
  }
}

TEST_F(TrusteeRuleEditorTest, APlanThatFollowsTheRuleShowsItsPromptOnly) {
  for (const TrusteeRule& rule : {ten_percent_on_top, receipts_10, payments_6_5}) {
    SCOPED_TRACE(rule.describe());
    store(1, calculated_plan(rule));
    next_run();
    run({.trustee = rule}, {enter, esc});
    EXPECT_EQ(screen->text(22, 10, 21), "ENTER AMOUNT OF CLAIM");
    EXPECT_EQ(row(21), "");
  }
}

TEST_F(TrusteeRuleEditorTest, F7RecalculatesWithTheRuleAndTheNextMoveShowsThePrompt) {
  store(1, calculated_plan(ten_percent_on_top));
  screen->push({enter, f7});
  screen->type("p");
  run({.trustee = receipts_10}, {esc});
  for (int k = 1; k <= 36; ++k) EXPECT_EQ(editor_->plan().total(mt::trustee_allocation, k), 4527) << k;
  EXPECT_EQ(screen->text(1, 71, 7), " 16,299");
  EXPECT_EQ(screen->text(22, 10, 21), "ENTER AMOUNT OF CLAIM");
}

TEST_F(TrusteeRuleEditorTest, LoadingAnotherPlanChecksItToo) {
  store(1, calculated_plan(receipts_8));
  store(2, calculated_plan(ten_percent_on_top));
  run({.trustee = receipts_8}, {enter, f3, right, enter, esc});
  EXPECT_EQ(editor_->state().current_plan, 2);
  EXPECT_EQ(row(21), " THE TRUSTEE ALLOCATION OF THIS PLAN DOES NOT FOLLOW THE TRUSTEE RULE IN FORCE:");
}

TEST_F(TrusteeRuleEditorTest, MonthPaymentTypedOnScreenTakesTheRule) {
  store(1, new_plan_of({creditor_row("CREDITOR A", "YIFSTN")}));
  screen->push({enter, ctrl_right});
  screen->type("15000");
  run({.trustee = payments_6_5}, {enter, esc});
  EXPECT_EQ(editor_->plan().total(mt::trustee_allocation, 1), 975);
  EXPECT_EQ(screen->text(7, 28, 8), "  159.75");
}

TEST_F(TrusteeRuleEditorTest, HelpAndEstimateNameTheRule) {
  store(1, calculated_plan(receipts_10));
  run_until_keys_run_out({.trustee = receipts_10}, {enter, f1});
  EXPECT_EQ(screen->text(4, 30, 22), " GENERAL  INFORMATION ");
  EXPECT_NE(screen->row_text(17).find("TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)"), std::string::npos);

  next_run();
  run_until_keys_run_out({.trustee = receipts_10}, {enter, ctrl_e});
  EXPECT_EQ(row(2), "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)");
  EXPECT_EQ(screen->text(6, 17, 10), "    452.76");

  // With no rule set both screens look as they always have.
  next_run();
  run_until_keys_run_out({}, {enter, f1});
  EXPECT_EQ(row(17), "");
  next_run();
  run_until_keys_run_out({}, {enter, ctrl_e});
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(screen->text(6, 17, 10), "    448.23");
}

}  // namespace
}  // namespace tallowmere
