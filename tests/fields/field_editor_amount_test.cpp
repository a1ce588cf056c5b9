#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/field_editors.h"
#include "suite/key_codes.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using namespace testing::keys;

// The amount editors draw in the colours the caller set.
constexpr int caller_fg = 14, caller_bg = 4;
constexpr int amount_row = 16, amount_column = 20;

// Every cell of the range is in the caller's colours.
bool in_caller_colours(const Console& console, int row, int column, int length) {
  for (int i = 0; i < length; ++i) {
    const Cell& cell = console.cell(row, column + i);
    if (cell.fg != caller_fg || cell.bg != caller_bg) return false;
  }
  return true;
}

struct ValueCase {
  int width;
  std::string before;
  std::string typed;
  std::string after;  // the text, and the field on screen
};

TEST(EditValueField, TypedKeysGiveTheNumberOrWordOnScreen) {
  const ValueCase cases[] = {
      // The first key replaces the old value, digits append, a letter puts
      // its word, a word reads as 0 and is replaced.
      {9, "     1200", "5", "        5"},
      {9, "     1200", "50", "       50"},
      {9, "     1200", "50u", "  UNKNOWN"},
      {9, "     1200", "50u7", "        7"},
      {3, "  0", "U", "OWN"},
      {9, "        0", "n", "  NOMINAL"},
      {9, "        0", "E", "  ESTIMTD"},
      {9, "        0", "m", "   MARKET"},
      {9, "        0", "C", "     COST"},
      {9, "        0", "w", "  WHOLSLE"},
      {9, "        0", "S", "  SALVAGE"},
      {9, "  UNKNOWN", "0", "        0"},
      {9, "        0", "007", "        7"},
      // Keys outside "1234567890UNEMCWSunemcws" change nothing and leave the
      // field untouched, so the next digit still replaces the old value.
      {9, "     1200", "x.-+ 5", "        5"},
      // Backspace drops the last digit and rewrites the number; a word
      // becomes 0.
      {9, "     1200", "\b", "      120"},
      {9, "  UNKNOWN", "\b", "        0"},
      {9, "        5", "\b", "        0"},
      {9, "     1200", "\b3", "        3"},  // Backspace does not clear untouched
      // Digits beyond the width push the first ones out.
      {3, "  0", "1234", "234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + " <- " + c.typed);
    ScriptedConsole console;
    console.set_colour(caller_fg, caller_bg);
    console.type(c.typed);
    std::string text = c.before;
    EXPECT_THROW(edit_value_field(console, amount_row, amount_column, c.width, text), KeysExhausted);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(console.text(amount_row, amount_column, c.width), c.after);
    EXPECT_TRUE(in_caller_colours(console, amount_row, amount_column, c.width));
    EXPECT_EQ(console.cursor_row(), amount_row);
    EXPECT_EQ(console.cursor_column(), amount_column + c.width - 1);
    EXPECT_EQ(console.cursor_shape(), CursorShape::block);
  }
}

TEST(EditValueField, EndsWithoutCleanUpAndDrawsNothingBeforeTheFirstKey) {
  ScriptedConsole console;
  console.type("\r");
  std::string text = "   12.5";  // an interest percentage as stored
  EXPECT_EQ(edit_value_field(console, amount_row, amount_column, 7, text), key::down);
  EXPECT_EQ(text, "   12.5");
  EXPECT_EQ(console.text(amount_row, amount_column, 7), std::string(7, ' '));

  console.type("12");
  console.push(esc);
  EXPECT_EQ(edit_value_field(console, amount_row, amount_column, 7, text), key::esc);
  EXPECT_EQ(text, "     12");
}

struct CentsCase {
  int width;
  std::string before;
  std::string typed;
  std::string after;
  std::string shown;  // the "####.##" picture at the field's place
};

TEST(EditCentsField, TypedKeysGiveTheCentsAndTheDollarPicture) {
  const CentsCase cases[] = {
      {6, "  1250", "3", "     3", "   0.03"},
      {6, "  1250", "3\b", "      ", "   0.00"},
      {6, "  1250", "3\b45", "    45", "   0.45"},
      {6, "  1250", "\b", "   125", "   1.25"},   // Backspace counts as a change
      {6, "  1250", "\b4", "  1254", "  12.54"},  // so the next digit is appended
      {6, "      ", "1234567", "234567", "2345.67"},
      {6, "999999", "1", "     1", "   0.01"},
      {6, "     0", "00", "     0", "   0.00"},
      {6, "  1250", "a.U 7", "     7", "   0.07"},  // other keys are ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + " <- " + c.typed);
    ScriptedConsole console;
    console.set_colour(caller_fg, caller_bg);
    console.type(c.typed);
    std::string text = c.before;
    EXPECT_THROW(edit_cents_field(console, amount_row, amount_column, c.width, text), KeysExhausted);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(console.text(amount_row, amount_column, 7), c.shown);
    EXPECT_TRUE(in_caller_colours(console, amount_row, amount_column, 7));
    EXPECT_EQ(console.cursor_row(), amount_row);
    EXPECT_EQ(console.cursor_column(), amount_column + c.width);
    EXPECT_EQ(console.cursor_shape(), CursorShape::block);
  }
}

TEST(EditCentsField, EnterAtOnceReturnsTheTextExactlyAsPassed) {
  for (const std::string before : {"  1250", "1250", "", "12.50   "}) {
    ScriptedConsole console;
    console.type("\r");
    std::string text = before;
    EXPECT_EQ(edit_cents_field(console, amount_row, amount_column, 6, text), key::right);
    EXPECT_EQ(text, before);
    EXPECT_EQ(console.text(amount_row, amount_column, 7), std::string(7, ' '));
  }
}

TEST(EditCentsField, ValuesAboveTheCapAreCutBackOnLeaving) {
  ScriptedConsole console;
  console.type("9999999999\r");
  std::string text = std::string(10, ' ');
  EXPECT_EQ(edit_cents_field(console, amount_row, amount_column, 10, text), key::right);
  EXPECT_EQ(text, " 999999999");

  console.type("999999999");
  console.push(esc);
  text = std::string(10, ' ');
  EXPECT_EQ(edit_cents_field(console, amount_row, amount_column, 10, text), key::esc);
  EXPECT_EQ(text, " 999999999");
}

}  // namespace
}  // namespace tallowmere
