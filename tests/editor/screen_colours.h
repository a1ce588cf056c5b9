// The colours of the plan editor's main screen that several editor tests
// expect, as named 25-row colour maps (letters as in support/expect_screen.h),
// and with_rows for a screen that differs from one of them in a few rows.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/expect_screen.h"

namespace tallowmere::testing {

// MAP with the rows given (numbered from 1) replaced.
inline ColourMap with_rows(ColourMap map, std::initializer_list<std::pair<int, std::string>> rows) {
  // Row numbers count from 1 as on the screen, while the container counts from 0, so an entry for
  // row 25 replaces index 24. The bounds-checked at() makes a row outside the map throw instead of
  // writing past it: row 0 becomes -1, which the cast to an unsigned type turns into a huge index
  // that at() rejects. Entries are applied in list order, so if a row is given twice the later
  // letters win. The length of the letters isn't checked here, so a replacement has to be written
  // at the full 80-column width of the rows around it.
  for (const auto& [row, letters] : rows) map.rows.at(static_cast<std::size_t>(row - 1)) = letters;
  // The parameter was taken by value, so the edits above touched only this function's own copy;
  // the shared const maps below can be passed in by many tests and stay as they are. Whatever else
  // the map holds besides its rows, such as the screen_colours it was built with, comes back
  // unchanged, and an empty list gives back a plain copy. Returning a by-value parameter moves it
  // out where the type can be moved, so the rows needn't be copied a second time.
  return map;
}

// Page 01 (the essential data) in the creditor section: the claim of the
// creditor on row 16 is the current field; the key line on row 25.
inline const ColourMap essential_page_claim_colours = {
    screen_colours,
    {
        "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRR.........RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    }};

// Page 01 in the plan section: the duration (row 1) is the current field,
// the creditor on row 16 shown whole in reverse; the section's ESC=QUIT.
inline const ColourMap essential_page_duration_colours = {
    screen_colours,
    {
        "LLLLLLLLLLLLLLLRR....LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg...",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "...............................RRRRRRRRRR.......................................",
    }};

// A month page with two creditors in the creditor section: the second
// month of the creditor on row 16 is the current field; the key line.
inline const ColourMap month_page_second_month_colours = {
    screen_colours,
    {
        "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.......RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    }};

// A month page with five creditors in the creditor section: the first
// month of the creditor on row 16 is the current field; the key line.
inline const ColourMap month_page_first_month_colours = {
    screen_colours,
    {
        "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRR.......RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    }};

// A month page with five creditors in the plan section: the amount
// available in the page's second month (row 4) is the current field, the
// creditor on row 16 shown whole in reverse; the section's ESC=QUIT.
inline const ColourMap month_totals_second_month_colours = {
    screen_colours,
    {
        "LLLLLLLLLLLLLLL......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "LLLLLLLLLLLLLL.......LLLLLLLLLLLLLL...........LLLLLLLLLLLLLLLLLLLLLLLL..........",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.........RRRRRRR.....................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "LLLLLLLLLLLLLLLLLLLLLLLLLLL.....................................................",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg.....",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "...............................RRRRRRRRRR.......................................",
    }};

}  // namespace tallowmere::testing
