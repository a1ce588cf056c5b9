// Drawing the menu and the case chooser, and their keys.
#include "menu/menu.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "cases/case_folder.h"
#include "cases/setup.h"
#include "platform/error.h"
#include "suite/number.h"

namespace tallowmere {
namespace {

struct Colours {
  int fg;
  int bg;
};
constexpr Colours normal{15, 0};
constexpr Colours reverse{0, 15};
constexpr Colours label{11, 0};
constexpr Colours help{14, 0};

// Codes 24 and 25 are the arrow glyphs of the DOS character set, printed here as characters.
constexpr char up_arrow = 24;
constexpr char down_arrow = 25;

void put(Console& console, int row, int column, std::string_view text, Colours colours) {
  console.set_colour(colours.fg, colours.bg);
  console.locate(row, column);
  console.print(text);
}

void put_centred(Console& console, int row, std::string_view text, Colours colours) {
  // Cutting to the screen width first keeps the unsigned subtraction below from wrapping round. A
  // 31-character text then starts at 1 + 49 / 2 = column 25.
  const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), Console::columns));
  put(console, row, 1 + static_cast<int>(Console::columns - shown.size()) / 2, shown, colours);
}

void draw_frame(Console& console, std::string_view screen_name, std::string_view key_text,
                std::string_view select_end_text) {
  // Clears the whole screen, so a caller draws its own rows and notice after this call.
  console.set_cursor_visible(false);
  console.set_colour(normal.fg, normal.bg);
  console.clear();
  put(console, 1, 1, std::string(Console::columns, ' '), reverse);
  put(console, 1, 2, menu_title_text, reverse);
  // The name ends on column 79, one short of the edge, to mirror the title's start on column 2:
  // the 9 characters of MAIN MENU begin at 80 - 9 = 71.
  put(console, 1, Console::columns - static_cast<int>(screen_name.size()), screen_name, reverse);
  std::string select(menu_select_text_1);
  select += up_arrow;
  select += ' ';
  select += down_arrow;
  select += select_end_text;
  put_centred(console, 24, select, label);
  put(console, 25, 1, key_text, reverse);
  console.set_colour(normal.fg, normal.bg);
}

void show_notice(Console& console, std::string_view notice) {
  console.set_colour(normal.fg, normal.bg);
  // Both rows are blanked even for a short or empty notice, so nothing of an earlier two-row
  // message remains.
  console.blank(menu_notice_row, 1, Console::columns);
  console.blank(menu_notice_row + 1, 1, Console::columns);
  if (notice.size() <= static_cast<std::size_t>(Console::columns)) {
    put_centred(console, menu_notice_row, notice, help);
  } else {
    // A long message (a file error naming a path) goes on two rows.
    put(console, menu_notice_row, 1, notice.substr(0, Console::columns), help);
    // The start position is valid because the notice is longer than 80 here; anything past 160
    // characters is not shown.
    put(console, menu_notice_row + 1, 1, notice.substr(Console::columns, Console::columns), help);
  }
  console.set_colour(normal.fg, normal.bg);
}

// SETUP.DAT now, or the reason it cannot be read.
std::optional<SetupRecord> current_setup(const SuiteFolder& suite, std::string& problem) {
  try {
    return read_setup_file(suite.path);
  } catch (const SuiteError& error) {
    problem = error.what();
    return std::nullopt;
  }
}

bool folder_exists(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload, a path that cannot be examined counts as no folder instead of
  // throwing.
  return std::filesystem::is_directory(folder, error);
}

// The state behind both screens. Each draw() refreshes setup_ and setup_problem_, and
// cannot_start() and choose_case() rely on that result, so neither may run before the first
// draw(). The console, programs and suite are held by reference and must outlive the object.
class Menu {
 public:
  Menu(Console& console, const MenuPrograms& programs, const SuiteFolder& suite)
      : console_(console), programs_(programs), suite_(suite) {}

  SuiteProgramChoice run(std::string notice) {
    for (;;) {
      draw();
      // An outcome of the last action takes precedence over a setup problem. draw() has to come
      // first, since it fills setup_problem_.
      show_notice(console_, notice.empty() ? setup_problem_ : notice);
      // Cleared once shown, so the redraw after the next key removes it unless that key yields a
      // new one.
      notice.clear();
      const DosKey key = console_.wait_key();
      int chosen = 0;
      if (key == DosKey::scan(scan::up)) {
        selected_ = selected_ == 1 ? menu_entry_count : selected_ - 1;
      } else if (key == DosKey::scan(scan::down)) {
        selected_ = selected_ == menu_entry_count ? 1 : selected_ + 1;
      } else if (key == DosKey::character(chr::enter)) {
        chosen = selected_;
      } else if (key == DosKey::character(chr::esc)) {
        // Esc acts as the last entry, quit, at once and wherever the highlight stands.
        chosen = menu_entry_count;
      } else if (!key.extended && key.code >= '1' && key.code < '1' + menu_entry_count) {
        // A number only moves the choice, as the prompt says: the Enter that
        // follows it starts the entry, so it never reaches the program.
        selected_ = key.code - '0';
      } else {
        console_.beep();
      }
      if (chosen == 0) continue;
      if (chosen == 4) return SuiteProgramChoice::quit;
      if (chosen == 3) {
        notice = choose_case();
        continue;
      }
      const SuiteProgramChoice program =
          chosen == 1 ? SuiteProgramChoice::plan_editor : SuiteProgramChoice::income_expenses;
      // A refusal keeps the user in the menu: the reason becomes the notice of the next pass. Only
      // an empty answer lets the choice reach the caller.
      notice = cannot_start(program);
      if (notice.empty()) return program;
      console_.beep();
    }
  }

 private:
  void draw() {
    draw_frame(console_, menu_name_text, menu_quit_key_text, menu_select_text_2);
    // current_setup() writes the text only on failure, so without this an old problem would still
    // be shown after a good read.
    setup_problem_.clear();
    setup_ = current_setup(suite_, setup_problem_);
    put(console_, 4, 20, current_case_label, label);
    put(console_, 5, 20, case_files_label, label);
    if (setup_) {
      const std::string name = current_case_name(*setup_);
      put(console_, 4, 35, name.empty() ? no_case_text : std::string_view(name), normal);
      put(console_, 5, 35, name.empty() ? data_folder_path(*setup_) : case_path(*setup_), normal);
    }
    for (int k = 1; k <= menu_entry_count; ++k) {
      // Entries land on rows 9, 11, 13 and 15; padding each to 35 characters gives the highlight
      // the same width on all of them.
      put(console_, menu_entry_row + 2 * (k - 1), menu_entry_column,
          left_justify(menu_entry_texts[k - 1], menu_entry_width), k == selected_ ? reverse : normal);
    }
    console_.set_colour(normal.fg, normal.bg);
  }

  // Why the program cannot be started now, or empty.
  std::string cannot_start(SuiteProgramChoice program) const {
    // The order matters: the setup must be present before it is dereferenced, and the first
    // obstacle found is the one reported. With no case chosen, a missing folder or program is not
    // mentioned yet.
    if (!setup_) return setup_problem_;
    if (current_case_name(*setup_).empty()) return std::string(choose_case_first_text);
    const std::filesystem::path case_folder = data_folder(*setup_, suite_.drives);
    if (!folder_exists(case_folder)) return "THE DATA FOLDER " + case_folder.string() + " DOES NOT EXIST.";
    const bool plan_editor = program == SuiteProgramChoice::plan_editor;
    if ((plan_editor ? programs_.plan_editor : programs_.income_expenses).empty()) {
      return std::string(plan_editor ? "VELDOR" : "MARDELI") + std::string(program_missing_text);
    }
    return {};
  }

  // The case chooser; returns the notice for the menu.
  std::string choose_case() {
    if (!setup_) return setup_problem_;
    const std::filesystem::path folder = data_folder(*setup_, suite_.drives);
    // Listed once on entry, so a case added while the chooser is open appears only when it is
    // opened again.
    const std::vector<std::string> cases = list_cases_in(folder);
    const std::string current = current_case_name(*setup_);
    // The highlight starts on the current case, or on the first one when the current case is not
    // in the list.
    int selected = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (same_case_name(cases[i], current)) selected = static_cast<int>(i);
    }
    int top = 0;
    for (;;) {
      draw_frame(console_, chooser_name_text, chooser_back_key_text, chooser_select_text_2);
      put(console_, 4, 20, data_folder_label, label);
      put(console_, 4, 35, data_folder_path(*setup_), normal);
      put_centred(console_, 22, chooser_new_case_text, help);
      if (!folder_exists(folder)) {
        show_notice(console_, "THE DATA FOLDER " + folder.string() + " DOES NOT EXIST.");
      } else if (cases.empty()) {
        put_centred(console_, 10, chooser_no_cases_text, normal);
      }
      const int count = static_cast<int>(cases.size());
      // Scrolls just far enough to keep the selection in view. With 13 rows, top 0 and selection
      // 15, the lower bound is 15 - 13 + 1 = 3, so indexes 3 to 15 show; moving up to index 1 then
      // pulls top back to 1.
      top = std::clamp(top, std::max(0, selected - chooser_window_rows + 1), selected);
      for (int r = 0; r < chooser_window_rows && top + r < count; ++r) {
        const int i = top + r;
        put(console_, chooser_first_row + r, chooser_column, left_justify(" " + cases[i], chooser_width),
            i == selected ? reverse : normal);
        if (same_case_name(cases[i], current)) {
          put(console_, chooser_first_row + r, chooser_column + chooser_width + 1, chooser_current_text, label);
        }
      }
      if (count > chooser_window_rows) {
        // Indexes are shown counted from 1: with top 3 and 20 cases this reads CASES 4 TO 16 OF
        // 20.
        put_centred(console_, chooser_first_row + chooser_window_rows,
                    "CASES " + std::to_string(top + 1) + " TO " +
                        std::to_string(std::min(count, top + chooser_window_rows)) + " OF " + std::to_string(count),
                    label);
      }
      console_.set_colour(normal.fg, normal.bg);

      const DosKey key = console_.wait_key();
      // Leaves the current case as it was and gives the menu no notice.
      if (key == DosKey::character(chr::esc)) return {};
      // An empty list must not get past this block: below, count - 1 would be -1 and Enter would
      // index into nothing.
      if (count == 0) {
        if (key == DosKey::character(chr::enter)) return {};
        console_.beep();
        continue;
      }
      if (key == DosKey::scan(scan::up)) {
        selected = selected == 0 ? count - 1 : selected - 1;
      } else if (key == DosKey::scan(scan::down)) {
        selected = selected == count - 1 ? 0 : selected + 1;
      } else if (key == DosKey::scan(scan::pgup)) {
        // Page keys stop at the ends of the list, whereas the arrows wrap round.
        selected = std::max(0, selected - chooser_window_rows);
      } else if (key == DosKey::scan(scan::pgdn)) {
        selected = std::min(count - 1, selected + chooser_window_rows);
      } else if (key == DosKey::scan(scan::home)) {
        selected = 0;
      } else if (key == DosKey::scan(scan::end)) {
        selected = count - 1;
      } else if (key == DosKey::character(chr::enter)) {
        try {
          make_current_case(*setup_, suite_.path, cases[static_cast<std::size_t>(selected)]);
        } catch (const SuiteError& error) {
          // A failure closes the chooser too, and its message becomes the menu's notice. Either
          // way the menu's next draw() reads the setup again.
          return error.what();
        }
        return cases[static_cast<std::size_t>(selected)] + std::string(case_chosen_text);
      } else {
        console_.beep();
      }
    }
  }

  Console& console_;
  const MenuPrograms& programs_;
  const SuiteFolder& suite_;
  std::optional<SetupRecord> setup_;
  std::string setup_problem_;
  // Counted from 1 like the digit keys, and kept across redraws and visits to the chooser.
  int selected_ = 1;
};

}  // namespace

SuiteProgramChoice run_menu(Console& console, const MenuPrograms& programs, const SuiteFolder& suite,
                            std::string notice) {
  // The temporary Menu lives until run() returns, within the lifetime of the arguments it refers
  // to.
  return Menu(console, programs, suite).run(std::move(notice));
}

}  // namespace tallowmere
