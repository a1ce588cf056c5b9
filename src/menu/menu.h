// The suite's menu (KELDRAMO.EXE): a full-screen 80x25 menu showing the
// current case, from which the user starts the plan editor or the income
// and expenses program, chooses another case of the data folder, or quits.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "cases/case_folder.h"
#include "menu/handoff_flag.h"
#include "terminal/console.h"

namespace tallowmere {

// Screen texts of the menu.
inline constexpr std::string_view menu_title_text = "TALLOWMERE  CHAPTER 13 SUITE";
inline constexpr std::string_view menu_name_text = "MAIN MENU";
inline constexpr std::string_view chooser_name_text = "CHOOSE A CASE";
inline constexpr std::string_view current_case_label = "CURRENT CASE : ";
inline constexpr std::string_view case_files_label = "CASE FILES   : ";
inline constexpr std::string_view data_folder_label = "DATA FOLDER  : ";
inline constexpr std::string_view no_case_text = "NONE CHOSEN";
inline constexpr std::string_view menu_entry_texts[] = {
    " 1  PLAN EDITOR (VELDOR)",
    " 2  INCOME AND EXPENSES (MARDELI)",
    " 3  CHOOSE ANOTHER CASE",
    " 4  QUIT",
};
inline constexpr int menu_entry_count = 4;
inline constexpr int menu_entry_row = 9;  // entry k on row 9 + 2 (k - 1)
inline constexpr int menu_entry_column = 23;
inline constexpr int menu_entry_width = 35;
inline constexpr int menu_notice_row = 20;
inline constexpr std::string_view menu_select_text_1 = "SELECT USING ( ";
inline constexpr std::string_view menu_select_text_2 = " ) OR THE NUMBER, THEN PRESS  <ENTER>";
inline constexpr std::string_view chooser_select_text_2 = " ) THEN PRESS  <ENTER>";
inline constexpr std::string_view menu_quit_key_text = "ESC=Quit";
inline constexpr std::string_view chooser_back_key_text = "ESC=Back";
inline constexpr std::string_view chooser_new_case_text = "NEW CASES: tallowmere case new NAME --creditors FILE.csv";
inline constexpr std::string_view chooser_no_cases_text = "THE DATA FOLDER HOLDS NO CASES.";
inline constexpr std::string_view chooser_current_text = "(CURRENT)";
inline constexpr int chooser_first_row = 7;
inline constexpr int chooser_window_rows = 13;
inline constexpr int chooser_column = 35;
inline constexpr int chooser_width = 10;

inline constexpr std::string_view choose_case_first_text = "NO CASE IS CHOSEN: CHOOSE ONE WITH 3 FIRST.";
inline constexpr std::string_view program_missing_text = " IS NOT INSTALLED BESIDE THE MENU NOR ON THE PATH.";
inline constexpr std::string_view case_chosen_text = " IS NOW THE CURRENT CASE.";

// The programs the menu can start (empty when not found).
struct MenuPrograms {
  std::filesystem::path plan_editor;
  std::filesystem::path income_expenses;
};

// Runs the menu on the console until the user starts a program (the caller
// then writes the start flag and starts it) or quits. `notice` is shown on
// the notice row first (a program that did not end normally). SETUP.DAT is
// read from the suite folder each time the menu is drawn; choosing a case
// writes it.
SuiteProgramChoice run_menu(Console& console, const MenuPrograms& programs, const SuiteFolder& suite,
                            std::string notice = {});

}  // namespace tallowmere
