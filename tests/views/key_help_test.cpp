// The F1 help screen.
#include "views/key_help.h"

#include <gtest/gtest.h>

#include "support/expect_screen.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using namespace testing::keys;

using testing::expect_screen;
using testing::screen_colours;

// The console is first put in a state the help must undo: reversed colours, old text and one key
// more than needed. The checks run after show_key_help returns, so they describe what its caller
// is left with: the help still on the screen, the cursor hidden and the colours changed. Bringing
// back the covered screen is not part of the call.
TEST(KeyHelp, DrawsTitleKeyLinesAndWaitsForAnyKey) {
  // A letter, Enter, a function key and an arrow stand for any key. F1 is among them because
  // pressing it again while the help is up must close the help like any other key.
  const DosKey any_keys[] = {DosKey::character('x'), enter, f1, up};
  for (const DosKey key : any_keys) {
    // A new console for each key, so neither the unread 'z' nor the help drawn in the pass before
    // can affect the next one.
    ScriptedConsole console;
    // The exact opposite of the 15 on 0 expected at the end, so those checks pass only if
    // show_key_help sets the colours itself.
    console.set_colour(0, 15);
    // This text appears nowhere in the expected rows, so the help has to clear the screen and not
    // merely draw its own lines over it.
    console.print("SOMETHING OLD");
    // The second key is there to be left over. Without it, a help screen that read one key too
    // many could not be told from one that read just the key it waited for.
    console.push({key, DosKey::character('z')});
    show_key_help(console);

    // Two keys were queued: 2 left would mean the help did not wait at all, and 0 that it also
    // took the 'z', a key meant for the screen behind it.
    EXPECT_EQ(console.keys_left(), 1u) << "exactly one key is consumed";
    // The cursor stays hidden after the return, so a caller that goes back to typing has to show
    // it again.
    EXPECT_FALSE(console.cursor_visible());
    // The title and the key lines use colours of their own, so this also shows that the help sets
    // 15 on 0 again after them. It does not give back the 0 on 15 it was called with.
    EXPECT_EQ(console.fg(), 15);
    EXPECT_EQ(console.bg(), 0);

    // Neighbouring literals with no comma between them are joined, so an arrow line split over two
    // source lines is still one row, and a comma lost between two rows would merge them. The
    // title's reversed bar is 22 cells for 20 characters of text, one blank cell on each side. The
    // ten key lines are coloured over their full width, dots and spaces included.
    expect_screen(console,
                  {
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                              GENERAL  INFORMATION                              ",
                      "                                                                                ",
                      "<\x18"
                      ">MOVES TO PREVIOUS CREDITOR OR FIELD <F1>.................................HELP",
                      "<\x19"
                      ">....MOVES TO NEXT CREDITOR OR FIELD <F2>..........................SAVE A PLAN",
                      "<\x1B"
                      ">..................MOVES CURSOR LEFT <F3>..........................LOAD A PLAN",
                      "<\x1A"
                      ">.................MOVES CURSOR RIGHT <F4>................CREATE A DEFAULT PLAN",
                      "<(CTRL)- \x1B"
                      ">.....MOVE TO NEXT PAGE LEFT <F5>........COPY A PAYMENT TO OTHER CELLS",
                      "<(CTRL)- \x1A"
                      ">....MOVE TO NEXT PAGE RIGHT <F6>........................DELETE A PLAN",
                      "<(CTRL)-E>....PRNT AN EST. OF PAYMENTS <F7>........CALULATE A CREDITOR OR A PLAN",
                      "<(CTRL)-P>..HARD COPY OF PLAN SYNOPSIS <F8>.TYPE REMARK ABOUT A CREDITOR OR PLAN",
                      "<ESC>.........RETURN TO VIEW/EDIT MENU <F9>..........TYPE COLLATERAL INFORMATION",
                      "<TAB>......CHANGE ACTIVE DATA SECTIONS <F0>..............RESET STATUS INDICATORS",
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                                                                                ",
                      "                   PRESS ANY KEY TO RETURN TO PREVIOUS SCREEN                   ",
                      "                                                                                ",
                  },
                  {screen_colours,
                   {
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       ".............................RRRRRRRRRRRRRRRRRRRRRR.............................",
                       "................................................................................",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                       "................................................................................",
                   }});
  }
}

// The length counts bytes, and each arrow must be a single one such as \x19; as a UTF-8 arrow it
// would count as three. The line for that arrow adds up as 3 for the bracketed key, 4 dots and 31
// of text, making 38, then one space and 41 for the F2 half: 80. When a description changes,
// change its dots by the same number so that the right half still starts in column 40.
TEST(KeyHelp, EveryKeyLineIsEightyCharacters) {
  // EXPECT and not ASSERT, so one run names every line of the wrong length. The loop checks only
  // the lines it is given; that all ten are there is proved by the screen test above.
  for (const std::string& line : key_help_lines()) EXPECT_EQ(line.size(), 80u) << line;
}

}  // namespace
}  // namespace tallowmere
