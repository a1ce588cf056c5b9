// The trustee rule on the screens that show it: the estimate's row 2 and
// row 17 of the key help; with the ten percent on top both stay empty.
#include <gtest/gtest.h>

#include <string>

#include "support/expect_screen.h"
#include "support/keys.h"
#include "support/plan_builder.h"
#include "terminal/dos_key.h"
#include "terminal/scripted_console.h"
#include "views/estimate_screen.h"
#include "views/key_help.h"

namespace tallowmere {
namespace {

using testing::expect_screen;
using testing::worked_example;

// Drives two screen functions against a scripted console and compares what they leave in its
// cells. Every test follows the same path: build a console, queue keys if the screen should
// return, call the function with a trustee rule, then read back text, colours or cursor state. The
// rule object is the only input that differs between the set and the default cases. Nothing is
// shared between tests, so their order does not matter.
TEST(TrusteeRuleScreens, EstimateNamesARuleThatIsSetAndFollowsIt) {
  // No key is queued here, and that is deliberate: the estimate paints, asks for a key and finds
  // none, which ends the call.
  ScriptedConsole console;
  // The rate is given in hundredths of a percent, so 1000 shows as 10.00%. Taken out of receipts,
  // it leaves 90 of every 100 for creditors, hence 10 / 90 = 11.11% added. The exception is the
  // expected way out, and the painted cells stay in the console for the checks below.
  EXPECT_THROW(show_payment_estimate(console, worked_example(), TrusteeRule::percent_of(1000, TrusteeBase::receipts)),
               KeysExhausted);
  // Each figure is the creditors' part plus a ninth of it (10 % of what
  // the debtor pays in): 407.49 + 45.27 for 36 months.
  expect_screen(console, {
                             "THE FOLLOWING ESTIMATE IS BASED ON ALL PRORATA AND  50 % TO UNSECUREDS.         ",
                             "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)                                  ",
                             "                                                                                ",
                             "# OF MONTHS   REQUIRED PAYMENT         # OF MONTHS   REQURIED PAYMENT           ",
                             "                                                                                ",
                             " 36                 452.76              49                 340.88               ",
                             " 37                 441.34              50                 334.68               ",
                             " 38                 430.54              51                 328.75               ",
                             " 39                 420.28              52                 323.04               ",
                             " 40                 410.55              53                 317.55               ",
                             " 41                 401.31              54                 312.24               ",
                             " 42                 392.47              55                 307.15               ",
                             " 43                 384.07              56                 302.24               ",
                             " 44                 376.04              57                 297.50               ",
                             " 45                 368.38              58                 292.93               ",
                             " 46                 361.06              59                 288.51               ",
                             " 47                 354.03              60                 284.23               ",
                             " 48                 347.33                                                      ",
                             "                                                                                ",
                             "                                                                                ",
                             "                                                                                ",
                             "                                                                                ",
                             "                     PRESS <ENTER> TO RETURN TO MAIN SCREEN                     ",
                             "                                       ?                                        ",
                             "                                                                                ",
                         });
  // The expected rows above carry text alone, so the rule row's colours need their own check. Rows
  // and columns count from 1, so this is the first cell of row 2.
  EXPECT_EQ(console.cell(2, 1).fg, 15);
  EXPECT_EQ(console.cell(2, 1).bg, 0);
}

TEST(TrusteeRuleScreens, EstimateWithTheTenPercentOnTopNamesNothing) {
  ScriptedConsole console;
  // A default-constructed rule stands for the ten percent on top. As above, the missing key ends
  // the call after painting.
  EXPECT_THROW(show_payment_estimate(console, worked_example(), TrusteeRule{}), KeysExhausted);
  // Compared with a full 80 blanks, so any leftover character in the row fails the test.
  EXPECT_EQ(console.row_text(estimate_rule_row), std::string(80, ' '));
  // Row 6 is the 36-month line, and the ten cells from column 17 to 26 hold its right-aligned
  // payment. On top means 407.49 + 40.74 = 448.23, against 452.76 when the same rate is taken from
  // receipts, so this figure shows which base was used.
  EXPECT_EQ(console.text(6, 17, 10), "    448.23");
}

TEST(TrusteeRuleScreens, KeyHelpNamesARuleThatIsSet) {
  ScriptedConsole console;
  // The key must be queued before the call. With one key waiting, the help screen returns normally
  // instead of throwing.
  console.push(testing::keys::enter);
  // 650 is 6.50%, and the payments base selects the wording "ADDED TO EVERY PAYMENT" instead of
  // the receipts wording.
  show_key_help(console, TrusteeRule::percent_of(650, TrusteeBase::payments));
  // Character codes 0x18 to 0x1b are the arrow glyphs of the DOS character set; note that right
  // comes before left. Each string is one character and fills one cell, so the rows below keep
  // their width of 80. Being std::string objects, they also let the literals around them be joined
  // with +.
  const std::string up(1, '\x18'), down(1, '\x19'), right(1, '\x1a'), left(1, '\x1b');
  // The rule text is 41 characters long, centred in row 17 with 19 blanks before it and 20 after.
  expect_screen(console,
                {
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                              GENERAL  INFORMATION                              ",
                    "                                                                                ",
                    "<" + up + ">MOVES TO PREVIOUS CREDITOR OR FIELD <F1>.................................HELP",
                    "<" + down + ">....MOVES TO NEXT CREDITOR OR FIELD <F2>..........................SAVE A PLAN",
                    "<" + left + ">..................MOVES CURSOR LEFT <F3>..........................LOAD A PLAN",
                    "<" + right + ">.................MOVES CURSOR RIGHT <F4>................CREATE A DEFAULT PLAN",
                    "<(CTRL)- " + left + ">.....MOVE TO NEXT PAGE LEFT <F5>........COPY A PAYMENT TO OTHER CELLS",
                    "<(CTRL)- " + right + ">....MOVE TO NEXT PAGE RIGHT <F6>........................DELETE A PLAN",
                    "<(CTRL)-E>....PRNT AN EST. OF PAYMENTS <F7>........CALULATE A CREDITOR OR A PLAN",
                    "<(CTRL)-P>..HARD COPY OF PLAN SYNOPSIS <F8>.TYPE REMARK ABOUT A CREDITOR OR PLAN",
                    "<ESC>.........RETURN TO VIEW/EDIT MENU <F9>..........TYPE COLLATERAL INFORMATION",
                    "<TAB>......CHANGE ACTIVE DATA SECTIONS <F0>..............RESET STATUS INDICATORS",
                    "                                                                                ",
                    "                   TRUSTEE FEE: 6.50% ADDED TO EVERY PAYMENT                    ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                                                                                ",
                    "                   PRESS ANY KEY TO RETURN TO PREVIOUS SCREEN                   ",
                    "                                                                                ",
                });
  // Column 20 is the first letter of the rule text, after the 19 blanks.
  EXPECT_EQ(console.cell(key_help_rule_row, 20).fg, 14);  // the help text's colours
  // Checked after the call has returned, so the cursor must still be hidden at that point.
  EXPECT_FALSE(console.cursor_visible());

  // With the ten percent on top the row stays empty.
  ScriptedConsole plain;
  // This second console starts with its own empty key queue, so it needs its own key; the one
  // pushed earlier belongs to the other console.
  plain.push(testing::keys::enter);
  show_key_help(plain, TrusteeRule{});
  // A fresh console also means that no rule text from the first call can be left in this row.
  EXPECT_EQ(plain.row_text(key_help_rule_row), std::string(80, ' '));
}

}  // namespace
}  // namespace tallowmere
