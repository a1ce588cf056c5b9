// The prompt area, rows 21-24 of the plan editor: a reverse-video block
// that says what to enter in the place being edited.
#pragma once

#include <span>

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

}  // namespace tallowmere
