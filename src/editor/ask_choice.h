// The small questions of the command keys, asked in the prompt area: remarks
// for the creditor or the plan, calculate this creditor or all, and for how
// many months a copied amount is to appear.
#pragma once

#include <string>
#include <string_view>

#include "terminal/console.h"

namespace tallowmere {

enum class Question { remarks, calculate, month_count };

// The two lines of each question (row 22, row 23) with their columns.
struct QuestionText {
  int first_column;
  std::string_view first_line;
  int second_column;
  std::string_view second_line;
};
QuestionText question_text(Question question);

// Asks in reverse video on rows 22 and 23 and returns the answer: "C", "P"
// or "Q" for the remarks and calculate questions (other keys are ignored
// without a sound); for the month count "Q" or the number text typed, which
// reads as 1 to 60 (the entry starts again until it ends with Enter or Down
// on such an answer).
std::string ask_choice(Console& console, Question question);

}  // namespace tallowmere
