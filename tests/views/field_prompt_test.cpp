// The prompt area for each kind of place, its rows 21-24 written out, in
// the whole screen.
#include "views/field_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_screen.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::expect_screen;
using testing::screen_colours;

// Parentheses matter here: with braces, std::string would take 80 and ' ' as a list of two
// characters and give "P " instead of 80 spaces.
const std::string blank_row(80, ' ');

// Each case gets a new console, draws prompt 9, then draws its own prompt over it, and the whole
// 25-row screen is compared in text and in colour. Blank rows are therefore checked as strictly as
// rows with words: anything left of prompt 9, or drawn outside rows 21-24, shows up as a
// difference.
TEST(FieldPrompt, RowsByPromptId) {
  // An aggregate filled in declaration order, so each entry below gives the id first and then its
  // rows.
  struct Case {
    int prompt_id;
    // Must hold exactly four strings of 80 characters. They are placed between 20 rows above and
    // one below, so a case with three would give a 24-row screen with its last row one place too
    // high.
    std::vector<std::string> rows;  // 21..24
  };
  // The rows are written out with their padding instead of being centred by code, so a text that
  // moves by one column fails. The ids are picked at the edges: 15 and 74 are the first and last
  // of the 60 month cells and 44 lies between them, while 14 and 75, just outside, must come out
  // empty. Ids 0 and 105 do the same below and above the ids that have texts here. When a range of
  // ids moves, move its neighbours in this table too.
  const Case cases[] = {
      {2,
       {
           "                                                                                ",
           "         ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN.         ",
           "                                                                                ",
           "                                                                                ",
       }},
      {5,
       {
           "                     PRESS THE APPROPRIATE LETTER  (STATUS)                     ",
           "                                                                                ",
           "                      N = CREDITOR HAS NOT BEEN CALCULATED                      ",
           "                      Y = ....CREDITOR HAS BEEN CALCULATED                      ",
       }},
      {8,
       {
           "                    PRESS THE APPROPRIATE LETTER (TYPE DEBT)                    ",
           "                  A = .ATTORNEY                P = ..PRIORITY                   ",
           "                  M = .MORTGAGE  E = .EXCLUDE  I = ...SPECIAL                   ",
           "                  S = ..SECURED                U = .UNSECURED                   ",
       }},
      {9,
       {
           "                 PRESS THE APPROPRIATE LETTER (DEBTOR'S INTENT)                 ",
           " N = ........OFFSET                                          J = ........REJECT ",
           " T = ........RETAIN  R = ......REAFFIRM  S = .....SURRENDER  C = .....DISCHARGE ",
           " D = ........REDEEM  A = .........AVOID  M = ........ASSUME  V = JUDICIAL AVOID ",
       }},
      {12,
       {
           "                                                                                ",
           "              ENTER  THE NUMBER OF MONTHS TO PAY OFF THIS CREDITOR              ",
           "                                                                                ",
           "                                                                                ",
       }},
      // Every month cell of every page shows the same line.
      {15,
       {
           "                                                                                ",
           "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
           "                                                                                ",
           "                                                                                ",
       }},
      {44,
       {
           "                                                                                ",
           "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
           "                                                                                ",
           "                                                                                ",
       }},
      {74,
       {
           "                                                                                ",
           "           ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR           ",
           "                                                                                ",
           "                                                                                ",
       }},
      {101,
       {
           "                                                                                ",
           "    ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT DURING THIS MONTH    ",
           "                                                                                ",
           "                                                                                ",
       }},
      {103,
       {
           "                                                                                ",
           "    ENTER  THE PERCENTAGE OF UNSECUREDS YOU WISH TO BE PAID THROUGH THE PLAN    ",
           "       IF YOU WISH 0 PERCENT TO BE PAID TO UNSECUREDS ENTER '101' OR '0'.       ",
           "                                                                                ",
       }},
      {104,
       {
           " ENTER THE DATE THAT YOU FILED OR THE DATE THAT YOU INTEND TO FILE THE PETITION ",
           "      TALLOWMERE WILL CALCULATE THE FIRST PAYMENT DUE DATE FOR YOU.             ",
           "                 USE THE FOLLOWING FORMAT FOR ENTRY  'MM/DD/YY'                 ",
           "                 YEARS 00-87 ARE 2000-2087, 88-99 ARE 1988-1999                 ",
       }},
      // No texts: an empty block.
      {1,
       {
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
      {13,
       {
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
      {14,
       {
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
      {0,
       {
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
      {75,
       {
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
      {105,
       {
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
           "                                                                                ",
       }},
  };
  // The empty prompts go through the same steps as the others; for them the test proves that the
  // old words are gone and that the block is still painted.
  for (const Case& c : cases) {
    // Made anew in each pass, so the only earlier drawing a case can meet is prompt 9 from the
    // next line, not the prompt of the case before.
    ScriptedConsole console;
    // Prompt 9 suits this because it has words in all four rows, the lower three reaching from
    // column 2 to column 79. Prompt 2, for example, writes only in row 22, so without a wipe the
    // words of prompt 9 would still stand in rows 21, 23 and 24. For case 9 itself the same prompt
    // is drawn twice and must look no different.
    show_field_prompt(console, 9);  // an earlier prompt is wiped first
    show_field_prompt(console, c.prompt_id);
    // Lasts to the end of this pass and adds the id, such as "prompt 44", to each failure reported
    // below, including those from inside expect_screen. Without it the three month cases, which
    // share the same rows, could not be told apart.
    SCOPED_TRACE("prompt " + std::to_string(c.prompt_id));
    // The whole screen: the prompt area in reverse, nothing drawn elsewhere.
    std::vector<std::string> screen(20, blank_row);
    // The 20 blank rows are already in place, so these land at indexes 20 to 23, which are screen
    // rows 21 to 24.
    screen.insert(screen.end(), c.rows.begin(), c.rows.end());
    // Row 25 completes the screen and must stay blank: the prompt area ends one row above the
    // bottom.
    screen.push_back(blank_row);
    // One letter for each cell, built in the same 20 + 4 + 1 layout as the text, so the two lists
    // must change together if the prompt area ever moves.
    std::vector<std::string> colours(20, std::string(80, 'g'));
    // This insert takes a count and a value, giving four equal rows. They are reversed over all 80
    // columns whatever the text, so a prompt with no texts, such as id 1, must still paint its
    // block and not just return.
    colours.insert(colours.end(), 4, std::string(80, 'R'));
    // Blank text alone would not reveal a reversed block that ran on into row 25; this colour row
    // does.
    colours.push_back(std::string(80, 'g'));
    expect_screen(console, screen, {screen_colours, colours});
    // The prompt's colours, 0 on 15, are still set when the call returns. Code that prints next
    // gets them unless it sets its own.
    EXPECT_EQ(console.fg(), 0);
    EXPECT_EQ(console.bg(), 15);
  }
}

}  // namespace
}  // namespace tallowmere
