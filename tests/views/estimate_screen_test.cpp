/*
 * Runs the payment estimate on a scripted console and checks what it draws and how it ends. Two
 * tests supply no keys, so the estimate stops at its prompt with an exception and the finished
 * table can be read from the console. The last test types an answer and Enter, lets the estimate
 * return, and checks the cleared screen. Entries of screen_lines count from 0, while rows and
 * columns passed to the console count from 1.
 */
#include "views/estimate_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_key.h"
#include "platform/scripted_console.h"
#include "support/plan_builder.h"

namespace tallowmere {
namespace {

using testing::worked_example;

// Runs the estimate with no keys: the line input runs out of keys, which
// leaves the table on the screen to look at.
void show_until_input(ScriptedConsole& console, const Plan& plan) {
  EXPECT_THROW(show_payment_estimate(console, plan), KeysExhausted);
}

// Brings a line to the full 80 columns, so comparisons also catch stray characters to the right of
// the text.
std::string pad(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(EstimateScreen, TableOfTheWorkedExample) {
  ScriptedConsole console;
  show_until_input(console, worked_example());
  const std::vector<std::string> screen = console.screen_lines();
  EXPECT_EQ(screen[0], pad("THE FOLLOWING ESTIMATE IS BASED ON ALL PRORATA AND  50 % TO UNSECUREDS."));
  EXPECT_EQ(screen[3], pad("# OF MONTHS   REQUIRED PAYMENT         # OF MONTHS   REQURIED PAYMENT"));
  EXPECT_EQ(screen[4], pad(""));
  // The left column runs from 36 months in row 6 to 48 in row 18, the right one from 49 in row 6
  // to 60 in row 17, which leaves the right half of row 18 blank.
  EXPECT_EQ(console.text(6, 1, 4), " 36 ");
  EXPECT_EQ(console.text(6, 17, 10), "    448.23");
  EXPECT_EQ(console.text(6, 40, 4), " 49 ");
  EXPECT_EQ(console.text(18, 1, 4), " 48 ");
  EXPECT_EQ(console.text(18, 17, 10), "    343.86");
  EXPECT_EQ(console.text(17, 40, 4), " 60 ");
  EXPECT_EQ(console.text(17, 56, 10), "    281.39");
  EXPECT_EQ(console.text(18, 40, 41), std::string(41, ' '));  // no 61 months
  for (int row : {19, 20, 21, 22}) EXPECT_EQ(screen[static_cast<std::size_t>(row - 1)], pad("")) << row;
  EXPECT_EQ(screen[22], pad(std::string(21, ' ') + "PRESS <ENTER> TO RETURN TO MAIN SCREEN"));
  EXPECT_EQ(screen[23], pad(std::string(39, ' ') + "? "));  // the shade bar is gone
  EXPECT_EQ(console.cursor_row(), 24);
  // The prompt's question mark is in column 40 and its blank in 41, so input starts in 42.
  EXPECT_EQ(console.cursor_column(), 42);
  EXPECT_EQ(console.cell(6, 17).fg, 15);
  EXPECT_EQ(console.cell(6, 17).bg, 0);
}

TEST(EstimateScreen, HeadingSaysNoPercentFor0And101) {
  // Both values must give the same heading and the same payment: 101 is treated as 0 percent.
  for (const char* percent : {"0", "101"}) {
    ScriptedConsole console;
    show_until_input(console, worked_example(percent));
    EXPECT_EQ(console.row_text(1), pad("THE FOLLOWING ESTIMATE IS BASED ON ALL PRORATA AND  0 % TO UNSECUREDS."));
    EXPECT_EQ(console.text(6, 17, 10), "    249.62") << percent;
  }
}

TEST(EstimateScreen, EnterEndsTheInputAndLeavesTheScreenCleared) {
  ScriptedConsole console;
  // Starting in reverse colours shows that the final 15 on 0, and the black cell where the prompt
  // was, come from the estimate itself.
  console.set_colour(0, 15);
  console.type("12");
  console.push(DosKey::character(chr::enter));
  const Plan plan = worked_example();
  show_payment_estimate(console, plan);
  EXPECT_EQ(console.keys_left(), 0U);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(console.row_text(row), pad("")) << row;
  EXPECT_EQ(console.fg(), 15);
  EXPECT_EQ(console.bg(), 0);
  EXPECT_EQ(console.cell(24, 40).bg, 0);
}

}  // namespace
}  // namespace tallowmere
