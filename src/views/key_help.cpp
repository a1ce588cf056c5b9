// The F1 help screen.
#include "views/key_help.h"

#include <string>

#include "views/video.h"

namespace tallowmere {

namespace {

// Ten lines from here fill rows 6 to 15, which keeps them clear of the notes on rows 17 and 19.
inline constexpr int key_help_first_row = 6;

// The parts of a key line: text, an optional CP437 arrow, text.
struct KeyHelpLine {
  std::string_view first;
  // A zero must not be appended, as it would become a real character in the string and make the
  // line one too long.
  char arrow;  // 0: none
  std::string_view rest;
};

// These codes are control characters in ASCII (27 is Esc), so they give arrows only where the
// console draws them as CP437 glyphs.
constexpr char arrow_up = 24, arrow_down = 25, arrow_right = 26, arrow_left = 27;

// Each entry makes one full row holding both columns of keys. When a wording changes, the dots
// have to make up the difference, or the right-hand column moves and the row is no longer 80
// characters.
constexpr std::array<KeyHelpLine, 10> key_help_parts{{
    {"<", arrow_up, ">MOVES TO PREVIOUS CREDITOR OR FIELD <F1>.................................HELP"},
    {"<", arrow_down, ">....MOVES TO NEXT CREDITOR OR FIELD <F2>..........................SAVE A PLAN"},
    {"<", arrow_left, ">..................MOVES CURSOR LEFT <F3>..........................LOAD A PLAN"},
    {"<", arrow_right, ">.................MOVES CURSOR RIGHT <F4>................CREATE A DEFAULT PLAN"},
    {"<(CTRL)- ", arrow_left, ">.....MOVE TO NEXT PAGE LEFT <F5>........COPY A PAYMENT TO OTHER CELLS"},
    {"<(CTRL)- ", arrow_right, ">....MOVE TO NEXT PAGE RIGHT <F6>........................DELETE A PLAN"},
    {"<(CTRL)-E>....PRNT AN EST. OF PAYMENTS <F7>........CALULATE A CREDITOR OR A PLAN", 0, ""},
    {"<(CTRL)-P>..HARD COPY OF PLAN SYNOPSIS <F8>.TYPE REMARK ABOUT A CREDITOR OR PLAN", 0, ""},
    {"<ESC>.........RETURN TO VIEW/EDIT MENU <F9>..........TYPE COLLATERAL INFORMATION", 0, ""},
    {"<TAB>......CHANGE ACTIVE DATA SECTIONS <F0>..............RESET STATUS INDICATORS", 0, ""},
}};

// Joins the parts in order: the first line becomes "<", the code 24, then ">MOVES TO PREVIOUS
// CREDITOR..." in one string.
std::array<std::string, 10> build_key_help_lines() {
  std::array<std::string, 10> lines;
  for (std::size_t i = 0; i < key_help_parts.size(); ++i) {
    const KeyHelpLine& part = key_help_parts[i];
    lines[i] = std::string(part.first);
    if (part.arrow != 0) lines[i] += part.arrow;
    lines[i] += part.rest;
  }
  return lines;
}

void print_centred(Console& console, int row, std::string_view text) {
  const std::string_view shown = text.substr(0, Console::columns);
  print_in_row(console, row, 1 + static_cast<int>(Console::columns - shown.size()) / 2, shown);
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::array<std::string, 10>& key_help_lines() {
  static const std::array<std::string, 10> lines = build_key_help_lines();
  return lines;
}

// The fixed words take 54 characters. show_key_help cuts its note to the row, so on 80 columns a
// file name longer than 26 characters loses its end.
std::string key_help_facts_text(std::string_view facts_file) {
  return "RATES OF INTEREST IN FORCE FROM THE CASE'S FACTS FILE " + std::string(facts_file);
}

void show_key_help(Console& console, const TrusteeRule& rule, std::string_view facts_note) {
  set_video(console, normal_video);
  console.set_cursor_visible(false);
  for (int r = 1; r <= Console::rows; ++r) console.blank(r, 1, Console::columns);
  // Printed before draw_key_help changes the video, so this line stays in normal video.
  print_in_row(console, 24, 20, key_help_return_text);
  // Returns with help_video set, which the rule and facts notes below then take on.
  draw_key_help(console);
  if (!rule.is_ten_percent_on_top()) {
    const std::string text = rule.describe();
    print_in_row(console, key_help_rule_row, 1 + static_cast<int>(Console::columns - text.size()) / 2, text);
  }
  if (!facts_note.empty()) print_centred(console, key_help_facts_row, facts_note);
  (void)console.wait_key();
  // The help colours are still set at this point and would otherwise run into whatever the caller
  // draws next.
  set_video(console, normal_video);
}

// Writes only its own rows: it neither blanks the screen nor touches the cursor, so the caller
// prepares both.
void draw_key_help(Console& console) {
  set_video(console, reverse_video);
  print_in_row(console, 4, 30, key_help_title);
  set_video(console, help_video);
  int row = key_help_first_row;
  for (const std::string& line : key_help_lines()) print_in_row(console, row++, 1, line);
}

}  // namespace tallowmere
