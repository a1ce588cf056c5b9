#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fields/field_editors.h"
#include "suite/key_codes.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

// What each key does in each editor: the code it ends the entry with, or 0
// when it does not end it (an editing key, or ignored).
struct ExitRow {
  const char* name;
  DosKey pressed;
  int line_exit;  // edit_text_line with ArrowMode::exit
  int line_move;  // edit_text_line with ArrowMode::move
  int block;
  int value;
  int cents;
};

DosKey ch(unsigned char c) { return DosKey::character(c); }
DosKey sc(unsigned char s) { return DosKey::scan(s); }

const ExitRow exit_rows[] = {
    {"Enter", ch(chr::enter), 2, 2, 4, 2, 4},
    {"Esc", ch(chr::esc), 8, 8, 8, 8, 8},
    {"Tab", ch(chr::tab), 5, 5, 0, 5, 5},
    {"Ctrl-P", ch(chr::ctrl_p), 60, 60, 0, 60, 60},
    {"Ctrl-E", ch(chr::ctrl_e), 61, 61, 0, 61, 61},
    {"Ctrl-D", ch(chr::ctrl_d), 93, 93, 0, 0, 0},
    {"Ctrl-Z", ch(chr::ctrl_z), 0, 0, 0, 0, 71},
    {"+", ch('+'), 0, 0, 0, 0, 80},
    {"-", ch('-'), 0, 0, 0, 0, 81},
    {"Ctrl-C", ch(3), 0, 0, 0, 0, 0},
    {"Up", sc(scan::up), 1, 1, 0, 1, 1},
    {"Down", sc(scan::down), 2, 2, 0, 2, 2},
    {"Left", sc(scan::left), 3, 0, 0, 3, 3},
    {"Right", sc(scan::right), 4, 0, 0, 4, 4},
    {"Home", sc(scan::home), 0, 0, 0, 0, 0},
    {"End", sc(scan::end), 0, 0, 0, 0, 0},
    {"Ins", sc(scan::ins), 0, 0, 0, 0, 0},
    {"Del", sc(scan::del), 0, 0, 0, 0, 0},
    {"PgUp", sc(scan::pgup), 6, 6, 6, 6, 6},
    {"PgDn", sc(scan::pgdn), 7, 7, 7, 7, 7},
    {"Ctrl-PgUp", sc(scan::ctrl_pgup), 71, 71, 71, 71, 0},
    {"Ctrl-PgDn", sc(scan::ctrl_pgdn), 72, 72, 72, 72, 0},
    {"Ctrl-Left", sc(scan::ctrl_left), 251, 251, 0, 251, 251},
    {"Ctrl-Right", sc(scan::ctrl_right), 250, 250, 0, 250, 250},
    {"F1", sc(scan::f1), 15, 15, 15, 15, 15},
    {"F2", sc(scan::f2), 13, 13, 13, 13, 13},
    {"F3", sc(scan::f3), 11, 11, 11, 11, 11},
    {"F4", sc(scan::f4), 14, 14, 14, 14, 14},
    {"F5", sc(scan::f5), 18, 18, 18, 18, 18},
    {"F6", sc(scan::f6), 19, 19, 19, 19, 19},
    {"F7", sc(scan::f7), 17, 17, 17, 17, 17},
    {"F8", sc(scan::f8), 40, 40, 40, 40, 40},
    {"F9", sc(scan::f9), 41, 41, 41, 41, 41},
    {"F10", sc(scan::f10), 42, 42, 42, 42, 42},
    {"Ctrl-F7", sc(scan::ctrl_f7), 100, 100, 100, 100, 0},
    {"Alt-F7", sc(scan::alt_f7), 110, 110, 110, 110, 0},
    {"Shift-F1", sc(84), 0, 0, 0, 0, 0},
    {"Alt-X", sc(45), 0, 0, 0, 0, 0},
    {"Ctrl-Home", sc(119), 0, 0, 0, 0, 0},
};

using Editor = std::function<KeyCode(Console&, std::string&)>;

// Each key alone, then F1: a key that ends the entry gives its code and
// leaves F1 unread; any other key is taken in and F1 ends the entry.
void check_exit_keys(const Editor& editor, std::string initial, int ExitRow::*column) {
  for (const auto& row : exit_rows) {
    SCOPED_TRACE(row.name);
    ScriptedConsole console;
    console.push({row.pressed, DosKey::scan(scan::f1)});
    std::string text = initial;
    const int expected = row.*column;
    EXPECT_EQ(code_number(editor(console, text)), expected != 0 ? expected : code_number(key::f1));
    EXPECT_EQ(console.keys_left(), expected != 0 ? 1u : 0u);
  }
}

TEST(FieldEditorExitKeys, TextLineWithArrowsEndingTheEntry) {
  check_exit_keys(
      [](Console& console, std::string& text) {
        return edit_text_line(console, 5, 10, 3, text, CharsetChoice::text, ArrowMode::exit);
      },
      "ABC", &ExitRow::line_exit);
}

TEST(FieldEditorExitKeys, TextLineWithArrowsMovingInside) {
  check_exit_keys(
      [](Console& console, std::string& text) {
        return edit_text_line(console, 5, 10, 3, text, CharsetChoice::text, ArrowMode::move);
      },
      "ABC", &ExitRow::line_move);
}

TEST(FieldEditorExitKeys, TextBlock) {
  check_exit_keys([](Console& console, std::string& text) { return edit_text_block(console, 17, 16, 100, text, 2); },
                  std::string(100, 'x'), &ExitRow::block);
}

TEST(FieldEditorExitKeys, ValueField) {
  check_exit_keys([](Console& console, std::string& text) { return edit_value_field(console, 16, 20, 9, text); },
                  "     1200", &ExitRow::value);
}

TEST(FieldEditorExitKeys, CentsField) {
  check_exit_keys([](Console& console, std::string& text) { return edit_cents_field(console, 16, 20, 6, text); },
                  "  1250", &ExitRow::cents);
}

// Keys an editor neither ends on nor edits with leave text and screen as
// they were.
TEST(FieldEditorExitKeys, IgnoredKeysChangeNothing) {
  const DosKey ignored[] = {DosKey::character(3), DosKey::scan(84),       DosKey::scan(45),
                            DosKey::scan(119),    DosKey::character('%'), DosKey::character(200)};
  const struct {
    const char* name;
    Editor editor;
    std::string initial;
  } editors[] = {
      {"line",
       [](Console& c, std::string& t) { return edit_text_line(c, 5, 10, 3, t, CharsetChoice::name, ArrowMode::exit); },
       "ABC"},
      {"block", [](Console& c, std::string& t) { return edit_text_block(c, 17, 16, 100, t, 2); },
       std::string(100, 'x')},
      {"value", [](Console& c, std::string& t) { return edit_value_field(c, 16, 20, 9, t); }, "     1200"},
      {"cents", [](Console& c, std::string& t) { return edit_cents_field(c, 16, 20, 6, t); }, "  1250"},
  };
  for (const auto& e : editors) {
    SCOPED_TRACE(e.name);
    ScriptedConsole console;
    for (const auto& k : ignored) console.push(k);
    console.push(DosKey::scan(scan::f1));
    std::string text = e.initial;
    EXPECT_EQ(e.editor(console, text), key::f1);
    EXPECT_EQ(text, e.initial);
    for (int r = 1; r <= Console::rows; ++r) EXPECT_EQ(console.row_text(r), std::string(80, ' ')) << r;
  }
}

// Shapes no caller uses (no width, fewer places than lines, a width that
// does not divide into the lines) still edit safely and end on their keys.
TEST(FieldEditorShapes, OddWidthsAndLineCountsStayInsideTheText) {
  // Editing keys of every editor (the block also moves with the arrows).
  const auto all_keys = [](ScriptedConsole& console, bool arrows = false) {
    console.type("ab1\b");
    console.push({DosKey::scan(scan::del), DosKey::scan(scan::ins), DosKey::character('c'), DosKey::scan(scan::end),
                  DosKey::scan(scan::home)});
    if (arrows) {
      console.push(
          {DosKey::scan(scan::down), DosKey::scan(scan::up), DosKey::scan(scan::left), DosKey::scan(scan::right)});
    }
    console.push(DosKey::scan(scan::f1));
  };
  {
    ScriptedConsole console;
    all_keys(console);
    std::string text = "xyz";
    EXPECT_EQ(edit_text_line(console, 5, 10, 0, text, CharsetChoice::text, ArrowMode::move), key::f1);
    EXPECT_EQ(text, "");
  }
  {
    ScriptedConsole console;
    all_keys(console, true);
    std::string text;
    EXPECT_EQ(edit_text_block(console, 5, 10, 1, text, 4), key::f1);  // lines of no width
    EXPECT_EQ(text, " ");
  }
  {
    ScriptedConsole console;
    all_keys(console, true);
    std::string text;
    EXPECT_EQ(edit_text_block(console, 5, 10, 0, text, 0), key::f1);
    EXPECT_EQ(text, "");
  }
  {
    // 3 characters in 2 lines: lines of 2, the fourth place shown is cut
    // off when the text is stored.
    ScriptedConsole console;
    console.type("abcd\r");
    std::string text = "   ";
    EXPECT_EQ(edit_text_block(console, 5, 10, 3, text, 2), key::right);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(console.text(6, 10, 2), "cd");
  }
  {
    ScriptedConsole console;
    all_keys(console);
    std::string text = "123";
    EXPECT_EQ(edit_value_field(console, 5, 10, 0, text), key::f1);
    EXPECT_EQ(text, "");
  }
  {
    ScriptedConsole console;
    all_keys(console);
    std::string text = "123";
    EXPECT_EQ(edit_cents_field(console, 5, 10, 0, text), key::f1);
    EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace tallowmere
