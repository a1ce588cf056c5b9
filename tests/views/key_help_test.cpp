// The F1 help screen.
#include "views/key_help.h"

#include <gtest/gtest.h>

#include "views/view_screen.h"

namespace tallowmere {
namespace {

using testing::colour_runs;
using testing::row_of;

TEST(KeyHelp, DrawsTitleKeyLinesAndWaitsForAnyKey) {
  const DosKey any_keys[] = {DosKey::character('x'), DosKey::character(chr::enter), DosKey::scan(scan::f1),
                             DosKey::scan(scan::up)};
  for (const DosKey key : any_keys) {
    ScriptedConsole console;
    console.set_colour(0, 15);
    console.print("SOMETHING OLD");
    console.push({key, DosKey::character('z')});
    show_key_help(console);

    EXPECT_EQ(console.keys_left(), 1u) << "exactly one key is consumed";
    EXPECT_FALSE(console.cursor_visible());
    EXPECT_EQ(console.fg(), 15);
    EXPECT_EQ(console.bg(), 0);

    EXPECT_EQ(console.row_text(4), row_of({{30, " GENERAL  INFORMATION "}}));
    EXPECT_EQ(colour_runs(console, 4), "1-29 15/0, 30-51 0/15, 52-80 15/0");
    const std::string rows[10] = {
        "<\x18>MOVES TO PREVIOUS CREDITOR OR FIELD <F1>.................................HELP",
        "<\x19>....MOVES TO NEXT CREDITOR OR FIELD <F2>..........................SAVE A PLAN",
        "<\x1b>..................MOVES CURSOR LEFT <F3>..........................LOAD A PLAN",
        "<\x1a>.................MOVES CURSOR RIGHT <F4>................CREATE A DEFAULT PLAN",
        "<(CTRL)- \x1b>.....MOVE TO NEXT PAGE LEFT <F5>........COPY A PAYMENT TO OTHER CELLS",
        "<(CTRL)- \x1a>....MOVE TO NEXT PAGE RIGHT <F6>........................DELETE A PLAN",
        "<(CTRL)-E>....PRNT AN EST. OF PAYMENTS <F7>........CALULATE A CREDITOR OR A PLAN",
        "<(CTRL)-P>..HARD COPY OF PLAN SYNOPSIS <F8>.TYPE REMARK ABOUT A CREDITOR OR PLAN",
        "<ESC>.........RETURN TO VIEW/EDIT MENU <F9>..........TYPE COLLATERAL INFORMATION",
        "<TAB>......CHANGE ACTIVE DATA SECTIONS <F0>..............RESET STATUS INDICATORS",
    };
    for (int r = 6; r <= 15; ++r) {
      EXPECT_EQ(console.row_text(r), rows[r - 6]) << "row " << r;
      EXPECT_EQ(colour_runs(console, r), "1-80 14/0") << "row " << r;
    }
    EXPECT_EQ(console.row_text(24), row_of({{20, "PRESS ANY KEY TO RETURN TO PREVIOUS SCREEN"}}));
    EXPECT_EQ(colour_runs(console, 24), "1-80 15/0");
    for (int r : {1, 2, 3, 5, 16, 23, 25}) {
      EXPECT_EQ(console.row_text(r), std::string(80, ' ')) << "row " << r;
      EXPECT_EQ(colour_runs(console, r), "1-80 15/0") << "row " << r;
    }
  }
}

TEST(KeyHelp, EveryKeyLineIsEightyCharacters) {
  for (const std::string& line : key_help_lines()) EXPECT_EQ(line.size(), 80u) << line;
}

}  // namespace
}  // namespace tallowmere
