// The fixed panel at the top of the plan editor's screen (plan values on
// rows 1-2, the reverse bars, the five month-total labels) and page 01, the
// essential-data page. Values are shown as stored; only the total paid into
// the plan is converted.
#pragma once

#include <array>
#include <string_view>

#include "plan/plan.h"
#include "terminal/console.h"

namespace tallowmere {

struct ScreenText {
  int row;
  int column;
  std::string_view text;
};

inline constexpr std::string_view total_paid_picture = "###,###";
inline constexpr int total_paid_row = 1;
inline constexpr int total_paid_column = 71;

// The eleven labels of the panel (colour 11 on 0).
inline constexpr std::array<ScreenText, 11> summary_labels{{
    {1, 1, "PLAN DURATION.."},
    {1, 22, "FILING DATE..."},
    {1, 47, "TOTAL PAID INTO PLAN...$"},
    {2, 1, "% UNSECURED..%"},
    {2, 22, "FIRST PAYMENT."},
    {2, 47, "DISPOSABLE FROM INCOME.$"},
    {4, 1, "AVAILABLE FOR PAYMENTS....."},
    {5, 1, "PAYMENT TO CREDITORS......."},
    {6, 1, "TRUSTEE ALLOCTATION........"},
    {7, 1, "TOTAL MONTHLY PAYMENT......"},
    {8, 1, "PAYMENT TO UNSECUREDS......"},
}};

// The reverse-video bars of the panel.
inline constexpr std::array<int, 8> summary_bar_rows{3, 9, 10, 11, 21, 22, 23, 24};

// The page header of the essential-data page (reverse video).
inline constexpr std::array<ScreenText, 7> essential_page_header{{
    {9, 1, "VIEW / PAGE 01 OF 11"},
    {10, 1, "ESENTIAL DATA"},
    {9, 58, " S D H T I C     D "},
    {10, 58, " T I O Y N /  %  U "},
    {11, 1, "NAME"},
    {11, 31, "CLAIM $  SECURED$ PLAN AMT$"},
    {11, 58, " S S W P T D  I  R "},
}};

// Clears the screen and draws the panel. Leaves normal video set.
void draw_plan_summary(Console& console, const Plan& plan);

// The total paid into the plan alone at row 1, column 71 ("###,###" of the
// stored value, floored), as redrawn after a calculation. Leaves normal
// video set.
void draw_total_paid(Console& console, const Plan& plan);

// Page 01: the header, the month-total amounts of rows 4-8 removed, the
// nine window rows. Leaves normal video set.
void draw_essential_page(Console& console, const Plan& plan, int window_top);

}  // namespace tallowmere
