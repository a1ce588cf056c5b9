// The prompt texts by prompt id, and the prompt area drawn from them.
#include "views/field_prompt.h"

#include <array>
#include <string>

#include "views/screen_places.h"
#include "views/video.h"

namespace tallowmere {

namespace {

// Prompt ids first..last show the texts texts[begin .. begin + count).
struct PromptEntry {
  // Both ends count as part of the range. A single field has the same number twice, while 15 to 74
  // lets sixty month cells share one entry.
  int first_id;
  int last_id;
  // An index into prompt_texts, not an id. Putting in or taking out a text there shifts `begin`
  // for every entry that points further down, and nothing checks this at compile time.
  std::size_t begin;
  std::size_t count;
};

// The texts of one prompt must stand next to each other, since an entry can only name a run of
// them. The runs of prompt_entries cover 0 to 34 without a gap. A text on row 24 also keeps the
// rate in force from being shown with that prompt, see prompt_leaves_rate_row.
constexpr std::array<ScreenText, 35> prompt_texts{{
    // 0: claim
    {22, 10, "ENTER AMOUNT OF CLAIM (LOAN BALANCE)  IF DIFFERENT THAN SHOWN."},
    // 1: secured value
    {22, 17, "ENTER VALUE OF SECURITY IF DIFFERENT THAN SHOWN."},
    // 2: plan amount
    {22, 2, "ENTER THE AMOUNT YOU WISH TO BE PAID THROUGH THE PLAN IF DIFFERENT THAN SHOWN."},
    // 3-5: status
    {21, 22, "PRESS THE APPROPRIATE LETTER  (STATUS)"},
    {23, 23, "N = CREDITOR HAS NOT BEEN CALCULATED"},
    {24, 23, "Y = ....CREDITOR HAS BEEN CALCULATED"},
    // 6-8: disposition
    {21, 20, "PRESS THE APPROPRIATE LETTER (DISPOSITION)"},
    {23, 30, "D = ........PAY DIRECT"},
    {24, 30, "I = ...INCLUDE IN PLAN"},
    // 9-12: how paid
    {21, 21, "PRESS THE APPROPRIATE LETTER  (HOW PAID)"},
    {22, 30, "V = STAGGERED PAYMENTS"},
    {23, 30, "F = ....FIXED PAYMENTS"},
    {24, 30, "P = ...........PRORATA"},
    // 13-16: type of debt
    {21, 21, "PRESS THE APPROPRIATE LETTER (TYPE DEBT)"},
    {22, 19, "A = .ATTORNEY                P = ..PRIORITY"},
    {23, 19, "M = .MORTGAGE  E = .EXCLUDE  I = ...SPECIAL"},
    {24, 19, "S = ..SECURED                U = .UNSECURED"},
    // 17-20: intent
    {21, 18, "PRESS THE APPROPRIATE LETTER (DEBTOR'S INTENT)"},
    {22, 2, "N = ........OFFSET                                          J = ........REJECT"},
    {23, 2, "T = ........RETAIN  R = ......REAFFIRM  S = .....SURRENDER  C = .....DISCHARGE"},
    {24, 2, "D = ........REDEEM  A = .........AVOID  M = ........ASSUME  V = JUDICIAL AVOID"},
    // 21-23: contingent / disputed
    {21, 16, "PRESS THE APPROPRIATE LETTER (CONTINGENT/DISPUTED)"},
    {23, 22, "C = CONTINGENT          B = ......BOTH"},
    {24, 22, "D = ..DISPUTED          N = ........NO"},
    // 24: interest
    {22, 10, "ENTER THE PERCENTAGE OF INTEREST APPROPRIATE TO THIS CREDITOR"},
    // 25: months
    {22, 15, "ENTER  THE NUMBER OF MONTHS TO PAY OFF THIS CREDITOR"},
    // 26: any month cell
    {22, 12, "ENTER  THE AMOUNT OF THIS MONTHS PAYMENT FOR THIS CREDITOR"},
    // 27: available row of the month totals
    {22, 5, "ENTER  THE AMOUNT YOU WISH TO BE AVAILABLE FOR PAYMENT DURING THIS MONTH"},
    // 28: plan duration
    {22, 22, "ENTER THE DURATION OF THE OVERALL PLAN"},
    // 29-30: unsecured percentage
    {22, 5, "ENTER  THE PERCENTAGE OF UNSECUREDS YOU WISH TO BE PAID THROUGH THE PLAN"},
    {23, 8, "IF YOU WISH 0 PERCENT TO BE PAID TO UNSECUREDS ENTER '101' OR '0'."},
    // 31-34: filing date; the last line, on the row the prompt left blank,
    // says which century a two-digit year falls in.
    {21, 2, "ENTER THE DATE THAT YOU FILED OR THE DATE THAT YOU INTEND TO FILE THE PETITION"},
    {22, 7, "TALLOWMERE WILL CALCULATE THE FIRST PAYMENT DUE DATE FOR YOU."},
    {23, 18, "USE THE FOLLOWING FORMAT FOR ENTRY  'MM/DD/YY'"},
    {24, 18, "YEARS 00-87 ARE 2000-2087, 88-99 ARE 1988-1999"},
}};

// The ranges do not overlap, so the order of the entries does not change which one is found.
// Fields 13 and 14 are in no range and so have no prompt.
constexpr std::array<PromptEntry, 16> prompt_entries{{
    {2, 2, 0, 1},
    {3, 3, 1, 1},
    {4, 4, 2, 1},
    {5, 5, 3, 3},
    {6, 6, 6, 3},
    {7, 7, 9, 4},
    {8, 8, 13, 4},
    {9, 9, 17, 4},
    {10, 10, 21, 3},
    {11, 11, 24, 1},
    {12, 12, 25, 1},
    {15, 74, 26, 1},
    {prompt_month_totals, prompt_month_totals, 27, 1},
    {prompt_plan_duration, prompt_plan_duration, 28, 1},
    {prompt_unsecured_percent, prompt_unsecured_percent, 29, 2},
    {prompt_filing_date, prompt_filing_date, 31, 4},
}};

}  // namespace

// Takes the first entry whose range holds the id and cuts its run out of prompt_texts. Id 8, for
// example, finds {8, 8, 13, 4} and gives texts 13 to 16. The span points into a constant array, so
// it stays valid after the call and nobody has to free it.
std::span<const ScreenText> field_prompt_texts(int prompt_id) {
  for (const PromptEntry& entry : prompt_entries) {
    if (prompt_id >= entry.first_id && prompt_id <= entry.last_id) {
      return std::span<const ScreenText>(prompt_texts).subspan(entry.begin, entry.count);
    }
  }
  // With an empty span the loops of the callers do nothing: show_field_prompt leaves a blank
  // block, and prompt_leaves_rate_row answers true.
  return {};
}

// Blanks whole rows, because prompts differ in the rows and columns they use and a longer earlier
// text would otherwise show around a shorter one.
void clear_prompt_area(Console& console) {
  for (int r = prompt_first_row; r <= prompt_last_row; ++r) fill_blanks(console, reverse_video, r, 1, Console::columns);
}

// Looks at the texts themselves, so a changed prompt needs no second list kept in step. Id 11
// writes only on row 22 and gives true; id 5 has its last line on row 24 and gives false.
bool prompt_leaves_rate_row(int prompt_id) {
  for (const ScreenText& text : field_prompt_texts(prompt_id))
    if (text.row == rate_in_force_row) return false;
  return true;
}

// Adds no percent sign, so `rate` has to bring its own, as in "9.50 %". With that rate the fixed
// words and the rate take 52 characters, which leaves 28 of an 80-column row for the file name.
std::string rate_in_force_text(std::string_view rate, std::string_view facts_file) {
  return "INTEREST IN FORCE " + std::string(rate) + " FROM THE CASE'S FACTS FILE " + std::string(facts_file);
}

// Belongs after show_field_prompt, which blanks this row too, and only where
// prompt_leaves_rate_row is true, since it wipes whatever the prompt wrote on the row.
void show_rate_line(Console& console, std::string_view text) {
  // Comes before the test for an empty text, so that "" takes away a rate shown earlier.
  fill_blanks(console, reverse_video, rate_in_force_row, 1, Console::columns);
  if (text.empty()) return;
  // The cut also keeps the subtraction below, done in unsigned numbers, from going under zero.
  const std::string_view shown = text.substr(0, Console::columns);
  // On 80 columns a text of 60 characters starts at column 11. With 61 the half is rounded down,
  // giving column 10 and the spare blank on the right.
  print_in_row(console, rate_in_force_row, 1 + static_cast<int>(Console::columns - shown.size()) / 2, shown);
}

void show_field_prompt(Console& console, int prompt_id) {
  clear_prompt_area(console);
  for (const ScreenText& text : field_prompt_texts(prompt_id)) print_in_row(console, text.row, text.column, text.text);
}

}  // namespace tallowmere
