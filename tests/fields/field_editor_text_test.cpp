/*
 * Feeds scripted key sequences to edit_text_line and edit_text_block and compares the resulting
 * text, exit key, cursor and printed cells. The keys are queued on a ScriptedConsole before the
 * editor starts, so an entry runs without waiting for input. Where printing matters, the field is
 * first painted in the caller's colours, and the cells that turned black on white afterwards are
 * those the editor wrote. A sequence may also stop in mid-entry: running out of keys is reported
 * as key::none, and the text and cursor are then checked as they stood at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "fields/field_editors.h"
#include "suite/key_codes.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using namespace testing::keys;

// A key sequence written as typed text and single keys: {"none", enter}.
using KeyPiece = std::variant<const char*, DosKey>;
// Queues the pieces in order, so {"none of it", enter} gives ten typed characters and then Enter.
// This must happen before the editor is called, because the editor reads from this queue.
void push_keys(ScriptedConsole& console, const std::vector<KeyPiece>& pieces) {
  for (const auto& piece : pieces) {
    // get_if gives null when the piece holds a DosKey, so the std::get in the other branch cannot
    // throw.
    if (const auto* typed = std::get_if<const char*>(&piece)) {
      console.type(*typed);
    } else {
      console.push(std::get<DosKey>(piece));
    }
  }
}

// The caller shows the field in its own colours before the editor runs;
// cells the editor prints are black on white.
constexpr int caller_fg = 14, caller_bg = 1;

// Leaves the caller's colours set and the cursor behind the text. The editor therefore has to
// place the cursor and choose its printing colours itself, which the expected columns and masks
// rely on. Cells beyond the end of a short text are not painted.
void show_field(Console& console, int row, int column, const std::string& text) {
  console.set_colour(caller_fg, caller_bg);
  console.locate(row, column);
  console.print(text);
}

// One letter per cell: 'r' printed by the editor (black on white), 'c' still
// in the caller's colours.
std::string printed_mask(const Console& console, int row, int column, int length) {
  std::string mask;
  for (int i = 0; i < length; ++i) {
    const Cell& cell = console.cell(row, column + i);
    mask += cell.fg == 0 && cell.bg == 15 ? 'r' : cell.fg == caller_fg && cell.bg == caller_bg ? 'c' : '?';
  }
  return mask;
}

// Runs an editor over the keys; none when the keys ran out before any key
// ended the entry (the editor is still waiting, its state on screen).
template <typename Editor>
KeyCode run_until_exit(Editor&& editor) {
  // The callers' lambdas hold the text by reference, so edits made before the exception remain
  // visible to the checks. Other exceptions pass through and fail the test.
  try {
    return editor();
  } catch (const KeysExhausted&) {
    return key::none;
  }
}

// Position n of the line stands in screen column line_column + n - 1, so in a field of width 12
// the places run from column 10 to column 21.
constexpr int line_row = 5, line_column = 10;

struct LineCase {
  const char* what;
  int width;
  std::string before;
  CharsetChoice charset;
  ArrowMode arrows;
  std::vector<KeyPiece> keys;
  std::string after;
  KeyCode exit_key;  // none: still editing when the keys ran out
  std::string mask;  // which cells of the field the editor printed
  // A screen column, not a position in the text: 10 is the first place of the field.
  int cursor_column;
  CursorShape shape;
};

// Worked row: "wxyz" typed over "abc" in width 3 puts w, x and y in places 1 to 3, the cursor
// wraps to place 1, and z replaces w. That gives "zxy" with the cursor in column 11.
TEST(EditTextLine, KeySequencesGiveTextExitKeyAndScreen) {
  const auto T = CharsetChoice::text;
  const auto N = CharsetChoice::name;
  const auto X = ArrowMode::exit;
  const auto M = ArrowMode::move;
  const auto block = CursorShape::block;
  const auto under = CursorShape::underline;
  // clang-format off
  const LineCase cases[] = {
      {"none and more words becomes NONE", 12, std::string(12, ' '), T, X, {"none of it", enter},
       "NONE        ", key::down, "rrrrrrrrrrcc", 20, block},
      {"NONE in any case, Esc cleans up too", 12, "nOnE Bank   ", T, X, {esc}, "NONE        ", key::esc,
       "cccccccccccc", 10, block},
      {"blank width 8 becomes NONE", 8, std::string(8, ' '), T, X, {enter}, "NONE    ", key::down, "cccccccc",
       10, block},
      {"blank width 2 stays blank", 2, "  ", T, X, {enter}, "  ", key::down, "cc", 10, block},
      {"short caller text is padded to width", 6, "AB", T, X, {enter}, "AB    ", key::down, "cc????", 10,
       block},
      {"Right ends with 4 in arrow mode 0, cursor stays", 12, "ABCDEFGHIJKL", T, X, {right}, "ABCDEFGHIJKL",
       key::right, "cccccccccccc", 10, block},
      {"Right on the last column wraps in arrow mode 1", 12, "ABCDEFGHIJKL", T, M, {end, right, "x"},
       "xBCDEFGHIJKL", key::none, "rccccccccccc", 11, block},
      {"Left on the first column wraps in arrow mode 1", 12, "ABCDEFGHIJKL", T, M, {left, "x"},
       "ABCDEFGHIJKx", key::none, "cccccccccccr", 10, block},
      {"overwrite wraps from the last column to the first", 3, "abc", T, M, {"wxyz"}, "zxy", key::none, "rrr", 11,
       block},
      {"Home and End", 12, "ABCDEFGHIJKL", T, M, {end, "q", end, home, "p"}, "pBCDEFGHIJKq", key::none,
       "rccccccccccr", 11, block},
      {"insert at the last position replaces the last character", 12, "ABCDEFGHIJKL", T, M, {ins, end, "z"},
       "ABCDEFGHIJKz", key::none, "rrrrrrrrrrrr", 10, under},
      {"insert in the middle shifts right, the last falls off", 12, "ABCDEFGHIJKL", T, M, {right, ins, "x"},
       "AxBCDEFGHIJK", key::none, "rrrrrrrrrrrr", 12, under},
      {"insert at the first place", 12, "ABCDEFGHIJKL", T, M, {ins, "x"}, "xABCDEFGHIJK", key::none, "rrrrrrrrrrrr",
       11, under},
      {"Ins twice is overwrite again", 12, "ABCDEFGHIJKL", T, M, {ins, ins, "x"}, "xBCDEFGHIJKL", key::none,
       "rccccccccccc", 11, block},
      {"Backspace from the first column wraps to the last", 12, "ABCDEFGHIJKL", T, M, {backspace},
       "ABCDEFGHIJK ", key::none, "cccccccccccr", 21, block},
      {"Backspace blanks without shifting, in insert mode too", 12, "ABCDEFGHIJKL", T, M,
       {right, right, ins, backspace}, "A CDEFGHIJKL", key::none, "crcccccccccc", 11, under},
      {"Del removes and shifts left, blank at the end", 12, "ABCDEFGHIJKL", T, M, {right, del},
       "ACDEFGHIJKL ", key::none, "rrrrrrrrrrrr", 11, block},
      {"Del in a one-character field blanks it", 1, "Y", T, X, {del, enter}, " ", key::down, "r", 10, block},
      {"leaving insert mode gives a block cursor", 1, "Y", T, X, {ins, "v", enter}, "v", key::down, "r", 10,
       block},
      {"text charset takes the blank, not {%^\"[", 5, "ABCDE", T, M, {"{%^\"[ a"}, " aCDE", key::none, "rrccc", 12,
       block},
      {"name charset takes {}, not the blank or %", 5, "ABCDE", N, M, {" %{}~"}, "{}~DE", key::none, "rrrcc", 13,
       block},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console;
    // The text is painted as passed, before any padding or clean-up by the editor, so the mask
    // starts from the caller's view of the field.
    show_field(console, line_row, line_column, c.before);
    push_keys(console, c.keys);
    std::string text = c.before;
    const KeyCode code = run_until_exit(
        [&] { return edit_text_line(console, line_row, line_column, c.width, text, c.charset, c.arrows); });
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(code, c.exit_key);
    EXPECT_EQ(printed_mask(console, line_row, line_column, c.width), c.mask);
    // On leaving, the text may be changed without being printed: a blank field of width 8 ends as
    // "NONE    " while its cells keep the caller's colours. Screen and text are therefore compared
    // just for entries still in progress.
    if (c.exit_key == key::none) {
      // Still editing: the screen shows the text as edited so far.
      EXPECT_EQ(console.text(line_row, line_column, c.width), c.after);
    }
    EXPECT_EQ(console.cursor_row(), line_row);
    EXPECT_EQ(console.cursor_column(), c.cursor_column);
    // Underline shows that insert mode is still on. An entry that has ended expects a block even
    // after Ins, as in the row {ins, "v", enter}.
    EXPECT_EQ(console.cursor_shape(), c.shape);
    EXPECT_TRUE(console.cursor_visible());
  }
}

constexpr int block_row = 17, block_column = 16;

// width counts the characters of the whole block, not of one line. With 100 characters in 2 lines
// a line holds 50, so position 51 is at row 18, column 16, and position 100 at row 18, column 65.
struct BlockCase {
  const char* what;
  int width, lines;
  std::string before;
  std::vector<KeyPiece> keys;
  std::string after;
  KeyCode exit_key;
  int cursor_row, cursor_column;
};

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string filled(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

// Worked row: Left from position 1 wraps to position 100, where y is typed. The cursor wraps to
// position 1, z goes there, and the cursor ends in column 17 of the first row.
TEST(EditTextBlock, KeySequencesGiveTextExitKeyAndCursor) {
  const std::string blank100 = filled(' ', 100);
  const std::string letters = filled('a', 50) + filled('b', 50);
  const std::string hello = "HELLO" + filled(' ', 95);
  std::vector<KeyPiece> fifty_rights(50, right);
  fifty_rights.push_back("x");
  // clang-format off
  const BlockCase cases[] = {
      {"a blank remarks block becomes NONE and 96 blanks", 100, 2, blank100, {enter}, "NONE" + filled(' ', 96),
       key::right, 17, 16},
      {"a block beginning with NONE keeps its words", 100, 2, "NONE OF THE ABOVE" + filled(' ', 83), {enter},
       "NONE OF THE ABOVE" + filled(' ', 83), key::right, 17, 16},
      {"Esc keeps what was typed", 100, 2, blank100, {"Hi", esc}, "Hi" + filled(' ', 98), key::esc, 17, 18},
      {"Right on position 50 goes on at line 2, position 51", 100, 2, blank100, fifty_rights,
       filled(' ', 50) + "x" + filled(' ', 49), key::none, 18, 17},
      {"Down from line 2 returns to line 1 in the same column", 100, 2, letters, {down, right, right, right, down},
       letters, key::none, 17, 19},
      {"Up from line 1 goes to the last line", 240, 4, filled(' ', 240), {right, up}, filled(' ', 240), key::none, 20, 17},
      {"End on a blank line goes to its first column", 100, 2, hello, {right, right, down, end}, hello, key::none, 18, 16},
      {"End goes to the last non-blank of the line", 100, 2, hello, {end}, hello, key::none, 17, 20},
      {"Home goes to the line's first column", 100, 2, hello, {down, right, right, home}, hello, key::none, 18, 16},
      {"typing at position 100 wraps to position 1", 100, 2, blank100, {left, "yz"}, "z" + filled(' ', 98) + "y",
       key::none, 17, 17},
      {"Backspace at position 1 blanks position 100", 100, 2, letters, {backspace}, filled('a', 50) +
       filled('b', 49) + " ", key::none, 18, 65},
      {"Backspace at the start of line 2 blanks the end of line 1", 100, 2, letters, {down, backspace},
       filled('a', 49) + " " + filled('b', 50), key::none, 17, 65},
      {"insert shifts across the line end, the last character falls off", 100, 2, letters, {ins, "x"},
       "x" + filled('a', 50) + filled('b', 49), key::none, 17, 17},
      {"Del pulls the next line's first character up", 100, 2, letters, {del}, filled('a', 49) + filled('b', 50) +
       " ", key::none, 17, 16},
      {"keys outside the text charset are ignored", 100, 2, blank100, {"%[{", DosKey::character(chr::tab)}, blank100,
       key::none, 17, 16},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The block is not painted first, because this table compares no cells. Printing is checked by
    // the next test.
    ScriptedConsole console;
    push_keys(console, c.keys);
    std::string text = c.before;
    const KeyCode code =
        run_until_exit([&] { return edit_text_block(console, block_row, block_column, c.width, text, c.lines); });
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(code, c.exit_key);
    EXPECT_EQ(console.cursor_row(), c.cursor_row);
    EXPECT_EQ(console.cursor_column(), c.cursor_column);
  }
}

TEST(EditTextBlock, PrintsOneCellForOverwriteAndAllLinesForInsertAndDel) {
  const std::string letters = filled('a', 50) + filled('b', 50);
  {
    ScriptedConsole console;
    // Painted line by line: 100 characters printed from column 16 would run past the 80 columns of
    // the screen.
    show_field(console, block_row, block_column, letters.substr(0, 50));
    show_field(console, block_row + 1, block_column, letters.substr(50));
    push_keys(console, {down, "X", backspace, backspace});
    std::string text = letters;
    EXPECT_EQ(run_until_exit([&] { return edit_text_block(console, block_row, block_column, 100, text, 2); }),
              key::none);
    // "X" then two Backspaces: position 51 and 50 blanked, nothing else printed.
    EXPECT_EQ(console.text(block_row, block_column, 50), filled('a', 49) + " ");
    // The first Backspace stepped back from position 52 and blanked the X, so a blank stands
    // before the 49 remaining letters.
    EXPECT_EQ(console.text(block_row + 1, block_column, 50), " " + filled('b', 49));
    EXPECT_EQ(printed_mask(console, block_row, block_column, 50), filled('c', 49) + "r");
    EXPECT_EQ(printed_mask(console, block_row + 1, block_column, 50), "r" + filled('c', 49));
    EXPECT_EQ(console.cursor_shape(), CursorShape::block);
  }
  {
    ScriptedConsole console;
    show_field(console, block_row, block_column, letters.substr(0, 50));
    show_field(console, block_row + 1, block_column, letters.substr(50));
    push_keys(console, {down, ins, "X"});
    std::string text = letters;
    EXPECT_EQ(run_until_exit([&] { return edit_text_block(console, block_row, block_column, 100, text, 2); }),
              key::none);
    EXPECT_EQ(console.text(block_row, block_column, 50), filled('a', 50));
    EXPECT_EQ(console.text(block_row + 1, block_column, 50), "X" + filled('b', 49));
    EXPECT_EQ(printed_mask(console, block_row, block_column, 50), filled('r', 50));
    EXPECT_EQ(printed_mask(console, block_row + 1, block_column, 50), filled('r', 50));
    // The keys ran out before the entry ended, so insert mode is still on.
    EXPECT_EQ(console.cursor_shape(), CursorShape::underline);
  }
}

TEST(EditTextBlock, CollateralLinesAreSixtyWideOnFourRows) {
  ScriptedConsole console;
  std::string text = filled(' ', 240);
  push_keys(console, {down, down, "CAR", end, right, ins, "Z", enter});
  // Called without run_until_exit because Enter must end this entry; running out of keys would
  // fail the test with an exception.
  EXPECT_EQ(edit_text_block(console, 16, 11, 240, text, 4), key::right);
  // Line 3 holds characters 121-180; End goes to the R at 123, Right to 124,
  // where Z is inserted.
  EXPECT_EQ(text, filled(' ', 120) + "CAR" + "Z" + filled(' ', 116));
  EXPECT_EQ(console.text(18, 11, 5), "CARZ ");
  EXPECT_EQ(console.cursor_row(), 18);
  // Z went into place 4 of the line, column 14, and the cursor moved one place past it.
  EXPECT_EQ(console.cursor_column(), 15);
  EXPECT_EQ(console.cursor_shape(), CursorShape::block);  // insert mode ends with the entry
}

}  // namespace
}  // namespace tallowmere
