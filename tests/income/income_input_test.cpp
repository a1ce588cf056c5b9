#include "income/income_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "income/income_keys.h"
#include "income/income_record.h"
#include "platform/scripted_console.h"

namespace tallowmere {
namespace {

constexpr FieldSpot amount_spot{6, 71, 10};
constexpr FieldSpot text_spot{9, 15, 20};

DosKey key(unsigned char c) { return DosKey::character(c); }
DosKey ext(unsigned char s) { return DosKey::scan(s); }

struct Entry {
  int exit;
  std::string text;
};

Entry enter_amount(ScriptedConsole& console, const std::string& start, std::string_view typed,
                   DosKey last = key(chr::enter)) {
  std::string text = start;
  console.type(typed);
  console.push(last);
  const int exit = edit_amount_field(console, amount_spot, text);
  return {exit, text};
}

TEST(AmountEntry, FirstDigitReplacesLaterDigitsAppend) {
  struct Case {
    const char* name;
    std::string start;
    std::string typed;  // \b is Backspace
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"first digit replaces", "      1234", "5", "         5"},
      {"second digit appends", "      1234", "56", "        56"},
      {"backspace keeps untouched", "        56", "\b", "         5"},
      {"digit after backspace replaces", "        56", "\b7", "         7"},
      {"backspace on one digit", "         7", "\b", "         0"},
      {"leading zero vanishes", "          ", "05", "         5"},
      {"eleven digits keep the last ten", "          ", "12345678901", "2345678901"},
      {"ten digits fill the field", "          ", "9876543210", "9876543210"},
      {"letters minus point comma ignored", "          ", "1a-2.,3 Z", "       123"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    const Entry entry = enter_amount(console, c.start, c.typed);
    EXPECT_EQ(entry.text, c.shown) << c.name;
    EXPECT_EQ(entry.exit, exit_code::down) << c.name;
    // Typing rewrites the field on the screen; with no key that changes it
    // the screen is left alone.
    if (c.typed.find_first_of("0123456789\b") != std::string::npos) {
      EXPECT_EQ(console.text(6, 71, 10), c.shown) << c.name;
    }
  }
}

TEST(AmountEntry, ExitKeysAndTheCursorOnTheLastCharacter) {
  const std::vector<std::pair<DosKey, int>> exits = {
      {ext(scan::up), 1},         {key(chr::enter), 2},   {ext(scan::down), 2},   {key(chr::tab), 5},
      {ext(scan::pgup), 6},       {ext(scan::pgdn), 7},   {key(chr::esc), 8},     {ext(scan::f3), 11},
      {ext(scan::f2), 13},        {ext(scan::f4), 14},    {ext(scan::f1), 15},    {ext(scan::f7), 17},
      {ext(scan::f5), 18},        {ext(scan::f6), 19},    {ext(scan::f8), 40},    {ext(scan::f9), 41},
      {ext(scan::f10), 42},       {key(chr::ctrl_p), 60}, {key(chr::ctrl_d), 61}, {ext(scan::ctrl_pgup), 71},
      {ext(scan::ctrl_pgdn), 72},
  };
  for (const auto& [last, code] : exits) {
    ScriptedConsole console;
    // Keys that do not end an amount entry come first and change nothing.
    console.push({ext(scan::left), ext(scan::home), ext(scan::del), ext(scan::ctrl_left), key(chr::ctrl_e)});
    EXPECT_EQ(enter_amount(console, "       100", "", last).exit, code) << int(last.code);
  }
  ScriptedConsole console;
  console.set_colour(0, 15);
  std::string text = "       100";
  console.type("4");
  EXPECT_THROW(edit_amount_field(console, amount_spot, text), KeysExhausted);
  EXPECT_EQ(console.cursor_row(), 6);
  EXPECT_EQ(console.cursor_column(), 80);
  EXPECT_EQ(console.cursor_shape(), CursorShape::block);
  EXPECT_TRUE(console.cursor_visible());
  EXPECT_EQ(console.cell(6, 80).ch, '4');
  EXPECT_EQ(console.cell(6, 80).bg, 15);  // written in the colours in force
}

Entry enter_text(ScriptedConsole& console, FieldSpot spot, const std::string& start, DosKey last = key(chr::enter)) {
  std::string text = start;
  console.locate(spot.row, spot.column);  // the editor shows the field before the entry
  console.print(text);
  console.push(last);
  const int exit = edit_text_field(console, spot, text);
  return {exit, text};
}

std::string padded(std::string text, std::size_t width = 20) {
  text.resize(width, ' ');
  return text;
}

TEST(TextEntry, OverwriteInsertDeleteBackspace) {
  struct Case {
    const char* name;
    std::vector<DosKey> keys;
    std::string start;
    std::string result;
  };
  const DosKey ins = ext(scan::ins);
  const DosKey right = ext(scan::right);
  const DosKey left = ext(scan::left);
  const std::string full = "ABCDEFGHIJKLMNOPQRST";
  const std::vector<Case> cases = {
      {"overwrite from the first character", {key('x'), key('Y')}, padded("ABCDEF"), padded("xYCDEF")},
      {"insert before the cursor", {right, right, ins, key('X')}, padded("ABCDEF"), padded("ABXCDEF")},
      {"insert at the first pushes the last out", {ins, key('Z')}, full, "Z" + full.substr(0, 19)},
      {"insert on the last replaces it", {ext(scan::end), ins, key('z')}, full, full.substr(0, 19) + "z"},
      {"overwrite wraps from the last to the first",
       {ext(scan::end), key('1'), key('2')},
       full,
       "2" + full.substr(1, 18) + "1"},
      {"right on the last goes to the first", {ext(scan::end), right, key('q')}, full, "q" + full.substr(1)},
      {"left on the first goes to the last", {left, key('q')}, full, full.substr(0, 19) + "q"},
      {"home after moving", {right, right, ext(scan::home), key('h')}, padded("ABC"), padded("hBC")},
      {"del pulls the rest left", {right, ext(scan::del)}, padded("ABCDEF"), padded("ACDEF")},
      {"del on a full field leaves a blank at the end", {ext(scan::del)}, full, full.substr(1) + " "},
      {"backspace blanks the character to the left",
       {right, right, key(chr::backspace)},
       padded("ABCDEF"),
       padded("A CDEF")},
      {"backspace on the first blanks the last", {key(chr::backspace)}, full, full.substr(0, 19) + " "},
      {"backspace in insert mode moves nothing",
       {right, right, ins, key(chr::backspace)},
       padded("ABCDEF"),
       padded("A CDEF")},
      {"refused characters",
       {key('"'), key('%'), key('['), key(']'), key('{'), key('}'), key('|')},
       padded("ABC"),
       padded("ABC")},
      // Every character of code page 437 beyond ASCII, as the DOS keyboard
      // delivered it: E acute, U diaeresis, n tilde, a box-drawing corner.
      {"code page 437 characters",
       {key(144), key(154), key(164), key(200)},
       padded("ABCDEF"),
       padded("\x90\x9a\xa4\xc8"
              "EF")},
      {"every accepted kind", {key('^'), key('~'), key('\\'), key(' '), key('9')}, padded("ABCDEF"), padded("^~\\ 9F")},
      {"Ctrl+PgUp and Ctrl+Left ignored",
       {ext(scan::ctrl_pgup), ext(scan::ctrl_pgdn), ext(scan::ctrl_left), key('k')},
       padded("ABC"),
       padded("kBC")},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    for (const DosKey& k : c.keys) console.push(k);
    const Entry entry = enter_text(console, text_spot, c.start);
    EXPECT_EQ(entry.text, c.result) << c.name;
    EXPECT_EQ(entry.exit, exit_code::down) << c.name;
    EXPECT_EQ(console.text(9, 15, 20), entry.text) << c.name << ": the screen shows the text";
  }
}

TEST(TextEntry, InsertLeavesTheCursorOnTheMovedCharacterWithAnUnderline) {
  ScriptedConsole console;
  std::string text = padded("ABCDEF");
  console.push({ext(scan::right), ext(scan::right), ext(scan::ins), key('X')});
  EXPECT_THROW(edit_text_field(console, text_spot, text), KeysExhausted);
  EXPECT_EQ(text, padded("ABXCDEF"));
  EXPECT_EQ(console.cursor_column(), 15 + 3);
  EXPECT_EQ(console.cell(9, 18).ch, 'C');
  EXPECT_EQ(console.cursor_shape(), CursorShape::underline);
  EXPECT_EQ(console.cell(9, 15).fg, 0);  // written in 0 on 15
  EXPECT_EQ(console.cell(9, 15).bg, 15);
  EXPECT_THROW(edit_text_field(console, text_spot, text), KeysExhausted);
  EXPECT_EQ(console.cursor_shape(), CursorShape::block);  // a new entry starts in overwrite mode
  EXPECT_EQ(console.cursor_column(), 15);
}

TEST(TextEntry, ExitKeys) {
  const std::vector<std::pair<DosKey, int>> exits = {
      {ext(scan::up), 1},   {key(chr::enter), 2}, {ext(scan::down), 2},   {key(chr::tab), 5},
      {ext(scan::pgup), 6}, {ext(scan::pgdn), 7}, {key(chr::esc), 8},     {ext(scan::f1), 15},
      {ext(scan::f2), 13},  {ext(scan::f10), 42}, {key(chr::ctrl_p), 60}, {key(chr::ctrl_d), 61},
  };
  for (const auto& [last, code] : exits) {
    ScriptedConsole console;
    EXPECT_EQ(enter_text(console, text_spot, padded("ABC"), last).exit, code) << int(last.code);
  }
}

// A character that code page 437 does not hold (the euro sign, say) is
// answered by a beep and changes nothing; a refused ASCII character stays
// silent, as on DOS.
TEST(TextEntry, ACharacterCodePage437LacksBeeps) {
  ScriptedConsole console;
  console.push({no_cp437_character, key('x'), no_cp437_character, key('%')});
  const Entry entry = enter_text(console, text_spot, padded("ABC"));
  EXPECT_EQ(entry.text, padded("xBC"));
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_EQ(console.text(9, 15, 20), padded("xBC"));
}

TEST(TextEntry, NormalisedWhateverKeyEndsIt) {
  struct Case {
    std::string typed;
    FieldSpot spot;
    std::string stored;
  };
  const FieldSpot description{16, 4, 50};
  const FieldSpot age{9, 64, 2};
  const FieldSpot relationship{9, 40, 20};
  const std::vector<Case> cases = {
      {"none of it", description, padded("NONE", 50)},
      {"Attached schedule", description, padded("ATTACH", 50)},
      {"ATTACHMENT", description, padded("ATTACH", 50)},
      {"notice", description, padded("NOTICE", 50)},
      {"lbunknown creditor", description, padded("LBUNKNOWN", 50)},
      {"Nonesuch", description, padded("NONE", 50)},
      {"Rent of garage", description, padded("Rent of garage", 50)},
      {"", relationship, padded("NONE", 20)},
      {"", age, "  "},
      {"no", age, "no"},
  };
  for (const Case& c : cases) {
    for (const DosKey last : {key(chr::enter), key(chr::esc), ext(scan::pgdn), ext(scan::f1)}) {
      ScriptedConsole console;
      console.type(c.typed);
      std::string text(static_cast<std::size_t>(c.spot.width), ' ');
      console.push(last);
      edit_text_field(console, c.spot, text);
      EXPECT_EQ(text, c.stored) << c.typed;
      // The word is not drawn: the editor shows the stored text afterwards.
      EXPECT_EQ(console.text(c.spot.row, c.spot.column, c.spot.width), padded(c.typed, text.size())) << c.typed;
    }
  }
}

TEST(NormalizeTextEntry, ShortFieldsKeepWhatTheyHold) {
  EXPECT_EQ(normalize_text_entry("notic", 5), "notic");  // NOTICE needs 6
  EXPECT_EQ(normalize_text_entry("none", 4), "NONE");
  EXPECT_EQ(normalize_text_entry("   ", 3), "   ");  // blank stays blank below 4
  EXPECT_EQ(normalize_text_entry("lbunknow", 8), "lbunknow");
  EXPECT_EQ(normalize_text_entry("notice", 6), "NOTICE");
}

}  // namespace
}  // namespace tallowmere
