// The prompt of each letter field lists the letters its entry rule takes.
#include <gtest/gtest.h>

#include <string>

#include "editor/entry_rules.h"
#include "views/field_prompt.h"

namespace tallowmere {
namespace {

TEST(FieldPrompt, EveryLetterFieldListsItsLetters) {
  // Each letter of a field's set appears as "X = " in its prompt (the
  // contingency field's Y is accepted but not listed).
  for (int f = rf::status; f <= rf::contingency; ++f) {
    std::string shown;
    for (const ScreenText& text : field_prompt_texts(f)) shown += std::string(text.text) + "  ";
    for (char letter : letter_set(f)) {
      if (f == rf::contingency && letter == 'Y') continue;
      EXPECT_NE(shown.find(std::string(1, letter) + " = "), std::string::npos) << "field " << f << " letter " << letter;
    }
  }
}

}  // namespace
}  // namespace tallowmere
