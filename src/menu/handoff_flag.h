// The menu's side of TRANSIT.DAT: before it starts a program it writes that
// program's letter there ("V" VELDOR, "M" MARDELI); a program that ends
// normally writes "Y" over it before it starts the menu again. A letter
// still there when the menu starts means the program did not end normally.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tallowmere {

enum class SuiteProgramChoice { quit, plan_editor, income_expenses };

inline constexpr char plan_editor_started = 'V';
inline constexpr char income_expenses_started = 'M';

// Writes the started program's letter into record 1 of TRANSIT.DAT in the
// suite folder (any further bytes stay).
void write_start_flag(const std::filesystem::path& suite_folder, SuiteProgramChoice program);

// Reads record 1 of TRANSIT.DAT: when it holds a start letter, the notice
// for the menu naming the program that did not end normally, and the flag
// is set back to "Y" so that the notice is shown once. Empty otherwise (no
// file, "Y", anything else).
std::string take_unfinished_notice(const std::filesystem::path& suite_folder);

inline constexpr std::string_view unfinished_plan_editor_text =
    "THE PLAN EDITOR DID NOT END NORMALLY: ITS MESSAGE IS IN THE TERMINAL.";
inline constexpr std::string_view unfinished_income_expenses_text =
    "INCOME AND EXPENSES DID NOT END NORMALLY: ITS MESSAGE IS IN THE TERMINAL.";

}  // namespace tallowmere
