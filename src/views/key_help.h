// The F1 help screen of the plan editor: " GENERAL  INFORMATION " and the ten
// lines of movement and command keys, shown until any key is pressed.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/trustee_rule.h"
#include "terminal/console.h"

namespace tallowmere {

inline constexpr std::string_view key_help_title = " GENERAL  INFORMATION ";
inline constexpr std::string_view key_help_return_text = "PRESS ANY KEY TO RETURN TO PREVIOUS SCREEN";

// The ten key lines of rows 6-15, 80 characters each (CP437: 24-27 arrows).
const std::array<std::string, 10>& key_help_lines();

// Blanks the screen, draws the help, waits for any key (extended ones too)
// and consumes it. Leaves normal video set and the cursor hidden; the
// caller redraws its whole screen. A trustee rule other than the ten
// percent on top is named on row 17, below the key lines.
// `facts_note`, when not empty, is centred on row 19: the case's facts
// file whose rates are in force.
void show_key_help(Console& console, const TrusteeRule& rule = TrusteeRule{}, std::string_view facts_note = {});

inline constexpr int key_help_rule_row = 17;
inline constexpr int key_help_facts_row = 19;

// "RATES OF INTEREST IN FORCE FROM THE CASE'S FACTS FILE DEMO.FACTS.toml"
std::string key_help_facts_text(std::string_view facts_file);

// The title at row 4, column 30 in reverse video and the key lines from
// row 6 in yellow on black.
void draw_key_help(Console& console);

}  // namespace tallowmere
