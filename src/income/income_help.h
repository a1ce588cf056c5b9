// F1's help menu over the entry page: general information (the keys of the
// entry screens and ten lines from HELPGENL.OVL) and page/item information
// (texts about the current page and field from HELPSEC5.OVL).
#pragma once

#include <string_view>

#include "terminal/console.h"

namespace tallowmere {

inline constexpr std::string_view general_help_file = "HELPGENL.OVL";
inline constexpr std::string_view page_help_file = "HELPSEC5.OVL";
inline constexpr int help_record_length = 80;

// The help records about a field (3 to 93): the first, and a second one or 0.
struct FieldHelpRecords {
  int first;
  int second;
};
FieldHelpRecords field_help_records(int field);

// Opens the menu over rows 4 to 24 with the general information shown and
// returns on ESC. Leaves 15 on 0 and the cursor shown as a block.
void show_help_menu(Console& console, int page, int field);
// Rows 4 to 19: the key lines and records 1 to 10 of HELPGENL.OVL.
void show_general_help(Console& console);
// Rows 4 to 19: the page's and the field's records of HELPSEC5.OVL.
void show_page_help(Console& console, int page, int field);

}  // namespace tallowmere
