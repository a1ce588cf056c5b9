/*
 * Feeds scripted keys to the amount editor and the text editor and checks the stored text, the
 * exit code, the screen and the cursor. Keys are queued on a ScriptedConsole first and the editor
 * then reads them in that order, so the key that ends the entry has to be queued last. The two
 * enter helpers do this and return the exit code with the edited text. A queue without such a key
 * makes the editor throw KeysExhausted, which some tests use to look at the cursor in the middle
 * of an entry.
 */
#include "income/income_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "income/income_record.h"
#include "suite/key_codes.h"
#include "support/keys.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using namespace testing::keys;

// Row, column and width: the field covers columns 71 to 80 of row 6, so its last character sits in
// the last column of the screen.
constexpr FieldSpot amount_spot{6, 71, 10};
constexpr FieldSpot text_spot{9, 15, 20};

DosKey key(unsigned char c) { return byte_key(c); }

struct Entry {
  IncomeKeyCode exit;
  std::string text;
};

// Edits a copy of start, as the editor changes the string it is given. Keys the caller has already
// pushed are read before typed, and last follows both.
Entry enter_amount(ScriptedConsole& console, const std::string& start, std::string_view typed, DosKey last = enter) {
  std::string text = start;
  console.type(typed);
  console.push(last);
  const IncomeKeyCode exit = edit_amount_field(console, amount_spot, text);
  return {exit, text};
}

TEST(AmountEntry, FirstDigitReplacesLaterDigitsAppend) {
  struct Case {
    const char* name;
    std::string start;
    std::string typed;  // \b is Backspace
    std::string shown;
  };
  // The first digit starts a new amount and later ones shift in from the right. Backspace drops
  // the last digit without ending that first state: 56 becomes 5, and the 7 typed next gives 7,
  // not 57. Taking away a sole digit leaves 0, and an eleventh digit pushes the oldest one out at
  // the left.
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
  // Enter and Down share code 2, which is why the other tests expect exit_code::down after Enter.
  const std::vector<std::pair<DosKey, int>> exits = {
      {up, 1},  {enter, 2}, {down, 2}, {tab, 5},     {pgup, 6},    {pgdn, 7},       {esc, 8},
      {f3, 11}, {f2, 13},   {f4, 14},  {f1, 15},     {f7, 17},     {f5, 18},        {f6, 19},
      {f8, 40}, {f9, 41},   {f10, 42}, {ctrl_p, 60}, {ctrl_d, 61}, {ctrl_pgup, 71}, {ctrl_pgdn, 72},
  };
  for (const auto& [last, code] : exits) {
    ScriptedConsole console;
    // Keys that do not end an amount entry come first and change nothing.
    console.push({left, home, del, ctrl_left, ctrl_e});
    EXPECT_EQ(code_number(enter_amount(console, "       100", "", last).exit), code) << int(last.code);
  }
  // No exit key follows the digit, so the editor throws when it asks for the next key and leaves
  // the cursor where it waited. Column 80 is 71 + 10 - 1, the last cell of the field, where new
  // digits appear.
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

// Keys for the entry itself must be pushed before this call, since it adds just the exit key.
Entry enter_text(ScriptedConsole& console, FieldSpot spot, const std::string& start, DosKey last = enter) {
  std::string text = start;
  console.locate(spot.row, spot.column);  // the editor shows the field before the entry
  console.print(text);
  console.push(last);
  const IncomeKeyCode exit = edit_text_field(console, spot, text);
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
  const std::string full = "ABCDEFGHIJKLMNOPQRST";
  // The field has a fixed width, so an insertion costs the last character and a deletion brings in
  // a blank: inserting Z before A to T drops the T. The cursor moves in a ring, with the last
  // position next to the first. The expected code page 437 text is split before EF because a hex
  // escape takes in the hex digits that follow it, and \xc8EF would be read as one character.
  const std::vector<Case> cases = {
      {"overwrite from the first character", {key('x'), key('Y')}, padded("ABCDEF"), padded("xYCDEF")},
      {"insert before the cursor", {right, right, ins, key('X')}, padded("ABCDEF"), padded("ABXCDEF")},
      {"insert at the first pushes the last out", {ins, key('Z')}, full, "Z" + full.substr(0, 19)},
      {"insert on the last replaces it", {end, ins, key('z')}, full, full.substr(0, 19) + "z"},
      {"overwrite wraps from the last to the first", {end, key('1'), key('2')}, full, "2" + full.substr(1, 18) + "1"},
      {"right on the last goes to the first", {end, right, key('q')}, full, "q" + full.substr(1)},
      {"left on the first goes to the last", {left, key('q')}, full, full.substr(0, 19) + "q"},
      {"home after moving", {right, right, home, key('h')}, padded("ABC"), padded("hBC")},
      {"del pulls the rest left", {right, del}, padded("ABCDEF"), padded("ACDEF")},
      {"del on a full field leaves a blank at the end", {del}, full, full.substr(1) + " "},
      {"backspace blanks the character to the left", {right, right, backspace}, padded("ABCDEF"), padded("A CDEF")},
      {"backspace on the first blanks the last", {backspace}, full, full.substr(0, 19) + " "},
      {"backspace in insert mode moves nothing", {right, right, ins, backspace}, padded("ABCDEF"), padded("A CDEF")},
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
      {"Ctrl+PgUp and Ctrl+Left ignored", {ctrl_pgup, ctrl_pgdn, ctrl_left, key('k')}, padded("ABC"), padded("kBC")},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    for (const DosKey& k : c.keys) console.push(k);
    const Entry entry = enter_text(console, text_spot, c.start);
    EXPECT_EQ(entry.text, c.result) << c.name;
    EXPECT_EQ(entry.exit, exit_code::down) << c.name;
    // Text and screen can be compared directly here because none of the results is blank or begins
    // with a word that normalize_text_entry replaces, such as NONE.
    EXPECT_EQ(console.text(9, 15, 20), entry.text) << c.name << ": the screen shows the text";
  }
}

TEST(TextEntry, InsertLeavesTheCursorOnTheMovedCharacterWithAnUnderline) {
  ScriptedConsole console;
  std::string text = padded("ABCDEF");
  console.push({right, right, ins, key('X')});
  EXPECT_THROW(edit_text_field(console, text_spot, text), KeysExhausted);
  EXPECT_EQ(text, padded("ABXCDEF"));
  // Two steps right put the cursor on column 17; X goes in there and the cursor moves on with the
  // C to column 18.
  EXPECT_EQ(console.cursor_column(), 15 + 3);
  EXPECT_EQ(console.cell(9, 18).ch, 'C');
  EXPECT_EQ(console.cursor_shape(), CursorShape::underline);
  EXPECT_EQ(console.cell(9, 15).fg, 0);  // written in 0 on 15
  EXPECT_EQ(console.cell(9, 15).bg, 15);
  // No key is left, so this second entry stops at its first read and shows the cursor as the
  // editor sets it up.
  EXPECT_THROW(edit_text_field(console, text_spot, text), KeysExhausted);
  EXPECT_EQ(console.cursor_shape(), CursorShape::block);  // a new entry starts in overwrite mode
  EXPECT_EQ(console.cursor_column(), 15);
}

TEST(TextEntry, ExitKeys) {
  const std::vector<std::pair<DosKey, int>> exits = {
      {up, 1},  {enter, 2}, {down, 2}, {tab, 5},  {pgup, 6},    {pgdn, 7},
      {esc, 8}, {f1, 15},   {f2, 13},  {f10, 42}, {ctrl_p, 60}, {ctrl_d, 61},
  };
  for (const auto& [last, code] : exits) {
    ScriptedConsole console;
    EXPECT_EQ(code_number(enter_text(console, text_spot, padded("ABC"), last).exit), code) << int(last.code);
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
  // A text that begins with one of the known words, in upper or lower case, is stored as that word
  // alone, padded to the field width: Attached schedule becomes ATTACH. A blank field becomes NONE
  // if the four letters fit, so the relationship of 20 changes and the age of 2 stays blank.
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
    // The exit key must not matter: Esc stores the normalised word just as Enter does.
    for (const DosKey last : {enter, esc, pgdn, f1}) {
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
  // The word has to fit the width, and an exact fit is enough. The text lbunknow in a field of 8
  // is kept because LBUNKNOWN has nine letters.
  EXPECT_EQ(normalize_text_entry("notic", 5), "notic");  // NOTICE needs 6
  EXPECT_EQ(normalize_text_entry("none", 4), "NONE");
  EXPECT_EQ(normalize_text_entry("   ", 3), "   ");  // blank stays blank below 4
  EXPECT_EQ(normalize_text_entry("lbunknow", 8), "lbunknow");
  EXPECT_EQ(normalize_text_entry("notice", 6), "NOTICE");
}

}  // namespace
}  // namespace tallowmere
