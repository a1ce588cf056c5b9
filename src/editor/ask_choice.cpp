/*
 * Asks one of three fixed questions in the prompt rows and turns the keys pressed into a short
 * text answer. ask_choice prints both lines in reverse video, then hands over to one of two
 * readers: a loop that waits for a single accepted letter, or a two-column entry that is edited
 * until it holds a usable month count. Letter answers come back in upper case whichever way they
 * were typed, so callers compare with "C", "P" and "Q" directly.
 */
#include "editor/ask_choice.h"

#include "fields/field_editors.h"
#include "suite/key_codes.h"
#include "suite/number.h"
#include "views/video.h"

namespace tallowmere {
namespace {

constexpr int answer_row = 24;
constexpr int answer_column = 40;

constexpr QuestionText remarks_question{2,
                                        "DO YOU WISH TO ENTER REMARKS ABOUT THIS CREDITOR OR ABOUT THE PLAN IN GENERAL",
                                        10, "PRESS 'C' FOR THIS CREDITOR, 'P' FOR THE PLAN  OR 'Q' TO QUIT."};
constexpr QuestionText calculate_question{5, "DO YOU WISH TO CALCULATE PAYMENTS FOR THIS CREDITOR OR FOR ALL CREDITORS",
                                          8, "PRESS 'C' FOR THIS CREDITOR, 'P' FOR ALL CREDITORS OR 'Q' TO QUIT."};
constexpr QuestionText month_count_question{7, "      FOR HOW MANY MONTHS DO YOU WISH THIS AMOUNT TO APPEAR         ",
                                            8, "TYPE THE NUMBER OF MONTHS OR THE LETTER  Q (QUIT) THEN PRESS <ENTER>"};

std::string read_letter_answer(Console& console) {
  console.locate(answer_row, answer_column);
  for (;;) {
    const DosKey key = console.wait_key();
    // Skipped before the code is looked at, so an extended key whose code equals that of 'C' or
    // 'q' is not taken for the letter.
    if (key.extended) continue;
    switch (key.code) {
      case 'C':
      case 'c': return "C";
      case 'P':
      case 'p': return "P";
      case 'Q':
      case 'q': return "Q";
      default: break;
    }
  }
}

bool is_month_count(const std::string& answer) {
  if (answer == "Q") return true;
  const double months = read_number(answer);
  return months > 0 && months < 61;
}

// The entry is not cleared between rounds, so refused text is shown again to be corrected. A valid
// answer alone does not end the loop: the edit must also have ended with key::down.
std::string read_month_count(Console& console) {
  std::string entry(2, ' ');
  std::string answer;
  for (;;) {
    print_in_row(console, answer_row, answer_column, entry);
    const KeyCode exit_key =
        edit_text_line(console, answer_row, answer_column, 2, entry, CharsetChoice::text, ArrowMode::move);
    answer = trim(entry);
    // is_month_count and the callers know only the upper-case letter.
    if (answer == "q") answer[0] = 'Q';
    if (exit_key == key::down && is_month_count(answer)) break;
    set_video(console, reverse_video);
  }
  set_video(console, reverse_video);
  print_in_row(console, answer_row, answer_column, "  ");
  return answer;
}

}  // namespace

QuestionText question_text(Question question) {
  switch (question) {
    case Question::remarks: return remarks_question;
    case Question::calculate: return calculate_question;
    case Question::month_count: break;
  }
  return month_count_question;
}

std::string ask_choice(Console& console, Question question) {
  const QuestionText text = question_text(question);
  set_video(console, reverse_video);
  print_in_row(console, 22, text.first_column, text.first_line);
  print_in_row(console, 23, text.second_column, text.second_line);
  if (question == Question::month_count) return read_month_count(console);
  std::string answer = read_letter_answer(console);
  if (question == Question::remarks) {
    // The remarks form prints its heading and its first instruction on these two rows.
    console.blank(13, 1, Console::columns);
    console.blank(14, 1, Console::columns);
  }
  return answer;
}

}  // namespace tallowmere
