// The trustee rule on the screens that show it: the estimate's row 2 and
// row 17 of the key help; with the ten percent on top both stay empty.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos_key.h"
#include "platform/scripted_console.h"
#include "support/plan_builder.h"
#include "views/estimate_screen.h"
#include "views/key_help.h"

namespace tallowmere {
namespace {

const std::string blank_row(80, ' ');

std::string centred(const std::string& text) {
  std::string row(80, ' ');
  row.replace((80 - text.size()) / 2, text.size(), text);
  return row;
}

TEST(TrusteeRuleScreens, EstimateNamesARuleThatIsSetAndFollowsIt) {
  const TrusteeRule rule = TrusteeRule::percent_of(1000, TrusteeBase::receipts);
  ScriptedConsole console;
  EXPECT_THROW(show_payment_estimate(console, testing::worked_example(), rule), KeysExhausted);
  std::string expected = "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)";
  expected.resize(80, ' ');
  EXPECT_EQ(console.row_text(estimate_rule_row), expected);
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.cell(2, 1).fg, 15);
  // 407.49 for 36 months plus 407.49 * 10 / 90.
  EXPECT_EQ(console.text(6, 17, 10), "    452.76");
  // Everything else stands where it always stood.
  EXPECT_EQ(console.text(1, 1, 20), "THE FOLLOWING ESTIMA");
  EXPECT_EQ(console.text(4, 1, 30), "# OF MONTHS   REQUIRED PAYMENT");
  EXPECT_EQ(console.row_text(3), blank_row);
  EXPECT_EQ(console.row_text(5), blank_row);
}

TEST(TrusteeRuleScreens, EstimateWithTheTenPercentOnTopNamesNothing) {
  ScriptedConsole console;
  EXPECT_THROW(show_payment_estimate(console, testing::worked_example(), TrusteeRule{}), KeysExhausted);
  EXPECT_EQ(console.row_text(estimate_rule_row), blank_row);
  EXPECT_EQ(console.text(6, 17, 10), "    448.23");
}

TEST(TrusteeRuleScreens, KeyHelpNamesARuleThatIsSet) {
  struct Case {
    TrusteeRule rule;
    std::string row;
  };
  const Case cases[] = {
      {TrusteeRule{}, blank_row},
      {TrusteeRule::percent_of(650, TrusteeBase::payments), centred("TRUSTEE FEE: 6.50% ADDED TO EVERY PAYMENT")},
      {TrusteeRule::percent_of(800, TrusteeBase::receipts), centred("TRUSTEE FEE: 8.00% OF RECEIPTS (8.70% ADDED)")},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    console.push(DosKey::character('x'));
    show_key_help(console, c.rule);
    EXPECT_EQ(console.row_text(key_help_rule_row), c.row);
    if (!c.rule.is_ten_percent_on_top()) {
      EXPECT_EQ(console.cell(key_help_rule_row, 20).fg, 14);  // help colours
    }
    EXPECT_EQ(console.text(24, 20, 42), "PRESS ANY KEY TO RETURN TO PREVIOUS SCREEN");
    EXPECT_FALSE(console.cursor_visible());
  }
}

}  // namespace
}  // namespace tallowmere
