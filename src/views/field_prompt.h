// The prompt area, rows 21-24 of the plan editor: a reverse-video block
// that says what to enter in the place being edited.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "views/summary_panel.h"

namespace tallowmere {

inline constexpr int prompt_first_row = 21;
inline constexpr int prompt_last_row = 24;

// The texts shown for a prompt id (a field number 2..12 or 15..74, or 101
// to 104); empty for an id with no texts.
std::span<const ScreenText> field_prompt_texts(int prompt_id);

// Blanks rows 21-24 in reverse video and writes the texts of the prompt id.
// Leaves reverse video set.
void show_field_prompt(Console& console, int prompt_id);

// Blanks rows 21-24 in reverse video. Leaves reverse video set.
void clear_prompt_area(Console& console);

// A creditor's rate in force (a rate with decimals from the case's facts
// file, used in place of its interest field) is told on the prompt area's
// last row, under the prompts that leave that row blank.
inline constexpr int rate_in_force_row = 24;
bool prompt_leaves_rate_row(int prompt_id);

// "INTEREST IN FORCE 9.50 % FROM THE CASE'S FACTS FILE DEMO.FACTS.toml"
std::string rate_in_force_text(std::string_view rate, std::string_view facts_file);

// Blanks the rate row in reverse video and writes `text` centred on it
// (nothing for ""). Leaves reverse video set.
void show_rate_line(Console& console, std::string_view text);

}  // namespace tallowmere
