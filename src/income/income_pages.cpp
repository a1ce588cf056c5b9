/*
 * Draws the four entry pages, the header above them and the totals line below them from constant
 * tables. Each page is a list of items giving a place, a look and either a fixed text or a field
 * number; draw_income_page blanks the page area and walks the list, fetching field texts from the
 * record. The header and the totals on row 25 lie outside that area and have their own functions,
 * so a page change rewrites only the page number there. write_field and write_total rewrite a
 * single value without redrawing the rest, in whatever colours are in force.
 */
#include "income/income_pages.h"

#include <array>
#include <span>
#include <string>

#include "suite/colours.h"

namespace tallowmere {

namespace {

// Stands for the colours in the tables; set_look turns it into the suite's video setting when the
// item is drawn.
enum class Look { label, value, heading };  // 11 on 0, 15 on 0, 0 on 15

// One thing a page shows: a text, or (field > 0) a field's stored text. An
// item with `rows` > 1 repeats on the rows below, the field number going up
// by `field_step` a row.
struct PageItem {
  int row;
  int column;
  Look look;
  std::string_view text;
  // 0 marks a text item, so a field number used in these tables must be above 0; `text` is ignored
  // when this is set.
  int field = 0;
  int rows = 1;
  // Matters only for field items with several rows; 0 would show the same field on each of them.
  int field_step = 0;
};

// The step depends on how the record interleaves its fields: 1 for consecutive fields, 2 for
// description and amount pairs, 3 for name, relationship and age.
constexpr PageItem field_item(int row, int column, int field, int rows = 1, int field_step = 0) {
  return PageItem{row, column, Look::value, {}, field, rows, field_step};
}
// With `rows` above 1 the same text is repeated on each row, which suits the dotted leaders
// between two columns of fields.
constexpr PageItem label(int row, int column, std::string_view text, int rows = 1) {
  return PageItem{row, column, Look::label, text, 0, rows, 0};
}
constexpr PageItem heading(int row, int column, std::string_view text) {
  return PageItem{row, column, Look::heading, text, 0, 1, 0};
}

// The array's length is deduced from the list, so an item can be added without changing a count.
// The last rows interleave two columns: descriptions are fields 8, 10, up to 18 on rows 16 to 21,
// and their amounts are fields 9, 11, up to 19 on the same rows.
constexpr std::array page_1_items = {
    heading(4, 35, " INCOME  DATA "),
    heading(5, 72, " AMOUNT "),
    label(6, 1, "DEBTOR'S MONTHLY TAKE HOME PAY.......................................>"),
    field_item(6, 71, 3),
    label(7, 1, "SPOUSE'S MONTHLY TAKE HOME PAY.......................................>"),
    field_item(7, 71, 4),
    label(8, 1, "MONTHLY INCOME AVAILABLE FROM OPERATION OF BUSINESS OR PROFESSION....>"),
    field_item(8, 71, 5),
    label(9, 1, "AMOUNT OF MONTHLY ALIMONY OR SUPPORT PAYMENTS RECEIVED...............>"),
    field_item(9, 71, 6),
    label(10, 1, "INCOME FROM PENSION, SOCIAL SECURITY OR RETIREMENT...................>"),
    field_item(10, 71, 7),
    heading(13, 1, "OTHER MONTHLY INCOME "),
    heading(15, 1, "   DESCRIPTION "),
    heading(15, 72, " AMOUNT "),
    label(16, 1, "1.>"),
    label(17, 1, "2.>"),
    label(18, 1, "3.>"),
    label(19, 1, "4.>"),
    label(20, 1, "5.>"),
    label(21, 1, "6.>"),
    field_item(16, 4, 8, 6, 2),
    label(16, 54, "................>", 6),
    field_item(16, 71, 9, 6, 2),
};

// The labels on rows 12 to 22 share the single field item at the end, which puts fields 26 to 36
// beside them in order. Adding or moving one of those rows therefore means changing that item as
// well. The utilities total is shown like a field, taken from the record under its own number.
constexpr std::array page_2_items = {
    heading(4, 33, " BASIC EXPENSES "),
    label(6, 1, "RENT / MORTGAGE PAYMENT..................$>"),
    field_item(6, 44, 20),
    label(7, 1, "UTILITIES....ELECTRICITY$>"),
    field_item(7, 27, 21),
    label(8, 1, "             WATER......$>"),
    field_item(8, 27, 22),
    label(9, 1, "             HEAT.......$>"),
    field_item(9, 27, 23),
    label(10, 1, "             TELEPHONE..$>"),
    field_item(10, 27, 24),
    label(11, 1, "             OTHER......$>"),
    field_item(11, 27, 25),
    label(11, 37, " TOTAL>"),
    field_item(11, 44, total_field::utilities),
    label(12, 1, "ROUTINE HOME MAINTENANCE.................$>"),
    label(13, 1, "FOOD.....................................$>"),
    label(14, 1, "CLOTHING.................................$>"),
    label(15, 1, "LAUNDRY AND CLEANING.....................$>"),
    label(16, 1, "NEWSPAPER / BOOKS / PERIODICALS..........$>"),
    label(17, 1, "DOCTOR AND MEDICAL EXPENSES..............$>"),
    label(18, 1, "TRANSPORTATION (NOT INCLUDING INSURANCE).$>"),
    label(19, 1, "RECREATION AND ENTERTAINMENT.............$>"),
    label(20, 1, "TAXES (NOT DEDUCTED FROM WAGES)..........$>"),
    label(21, 1, "ALIMONY OR SUPPORT PAYMENTS..............$>"),
    label(22, 1, "ADDITIONAL PAYMENTS FOR PERSONS NOT HOME.$>"),
    field_item(12, 44, 26, 11, 1),
};

// Both lists hold description and amount pairs: fields 40 to 45 on rows 9 to 11 and fields 46 to
// 57 on rows 18 to 23, with even numbers for descriptions and odd ones for amounts.
constexpr std::array page_3_items = {
    heading(4, 31, " INSURANCE AND OTHER EXPENSES "),
    label(6, 9, "AUTO........................$> "),
    field_item(6, 40, 37),
    label(7, 9, "LIFE........................$> "),
    field_item(7, 40, 38),
    label(8, 9, "HOME........................$> "),
    field_item(8, 40, 39),
    label(9, 9, "OTHER.", 3),
    field_item(9, 15, 40, 3, 2),
    label(9, 35, "..$> ", 3),
    field_item(9, 40, 41, 3, 2),
    label(13, 30, "TOTAL..$> "),
    field_item(13, 40, total_field::insurance),
    heading(15, 1, "OTHER MONTHLY EXPENSES "),
    heading(17, 1, "   DESCRIPTION "),
    heading(17, 72, " AMOUNT "),
    label(18, 1, "1.>"),
    label(19, 1, "2.>"),
    label(20, 1, "3.>"),
    label(21, 1, "4.>"),
    label(22, 1, "5.>"),
    label(23, 1, "6.>"),
    field_item(18, 4, 46, 6, 2),
    label(18, 54, "...............$>", 6),
    field_item(18, 71, 47, 6, 2),
};

// Page 4: two lists of six persons, each a name, a relationship and an age.
constexpr std::array page_4_items = {
    heading(4, 37, " MISC "),
    heading(6, 1, "LIST NAME/RELATIONSHIP/AGE OF PERSONS FOR WHOM YOU PAY SUPPORT "),
    heading(8, 19, "NAME"),
    heading(8, 44, "RELATIONSHIP"),
    heading(8, 64, "AGE"),
    label(9, 1, "1..> "),
    label(10, 1, "2..> "),
    label(11, 1, "3..> "),
    label(12, 1, "4..> "),
    label(13, 1, "5..> "),
    label(14, 1, "6..> "),
    field_item(9, 6, 58, 6, 3),
    label(9, 36, "....", 6),
    field_item(9, 40, 59, 6, 3),
    label(9, 60, "....", 6),
    field_item(9, 64, 60, 6, 3),
    heading(16, 1, "LIST NAME/RELATIONSHIP/AGE OF PERSONS FOR WHOM YOU RECIEVE SUPPORT "),
    heading(18, 19, "NAME"),
    heading(18, 44, "RELATIONSHIP"),
    heading(18, 64, "AGE"),
    label(19, 1, "1..> "),
    label(20, 1, "2..> "),
    label(21, 1, "3..> "),
    label(22, 1, "4..> "),
    label(23, 1, "5..> "),
    label(24, 1, "6..> "),
    field_item(19, 6, 76, 6, 3),
    label(19, 36, "....", 6),
    field_item(19, 40, 77, 6, 3),
    label(19, 60, "....", 6),
    field_item(19, 64, 78, 6, 3),
};

// Spans let lists of different lengths share one table. The order is the page order, because the
// table is indexed with the page number less one.
constexpr std::array<std::span<const PageItem>, income_page_count> page_items = {
    std::span<const PageItem>(page_1_items), std::span<const PageItem>(page_2_items),
    std::span<const PageItem>(page_3_items), std::span<const PageItem>(page_4_items)};

// Each text is 13 characters long, so from column 68 it ends exactly at column 80.
constexpr std::array<std::string_view, income_page_count> page_number_texts = {"PAGE 01 OF 04", "PAGE 02 OF 04",
                                                                               "PAGE 03 OF 04", "PAGE 04 OF 04"};

// 19 characters, which end at column 80 when written from column 62.
constexpr std::string_view program_title = "INCOME AND EXPENSES";
constexpr std::string_view total_expenses_label = "TOTAL EXPENSES";
constexpr std::string_view total_income_label = "TOTAL INCOME";

// The places of the two totals on row 25.
constexpr int totals_row = 25;
// These leave one blank column after each label as draw_totals_line places them: the labels end at
// columns 28 and 56.
constexpr int total_expenses_column = 30;
constexpr int total_income_column = 58;

void write_at(Console& console, int row, int column, std::string_view text) {
  console.locate(row, column);
  console.print(text);
}

void set_look(Console& console, Look look) {
  switch (look) {
    case Look::label: set_video(console, label_video); break;
    case Look::value: set_video(console, normal_video); break;
    case Look::heading: set_video(console, reverse_video); break;
  }
}

}  // namespace

// Touches only columns 41 to 80 of rows 2 and 3 and starts with the number of page 1;
// draw_income_page puts in the right one. Leaves the label colours in force, not the normal ones.
void draw_income_header(Console& console) {
  set_video(console, title_video);
  write_at(console, 2, 41, std::string(40, ' '));
  write_at(console, 2, 62, program_title);
  write_at(console, 3, 41, std::string(40, ' '));
  write_at(console, 3, 68, page_number_texts[0]);
  set_video(console, label_video);
}

// Anything other than the expenses total goes to the income total's place, so `total` must be one
// of those two. The caller sets the colours; draw_totals_line uses reverse video.
void write_total(Console& console, const IncomeExpenseRecord& record, int total) {
  write_at(console, totals_row, total == total_field::expenses ? total_expenses_column : total_income_column,
           record[total]);
}

void draw_totals_line(Console& console, const IncomeExpenseRecord& record) {
  set_video(console, label_video);
  write_at(console, totals_row, 15, total_expenses_label);
  write_at(console, totals_row, 45, total_income_label);
  set_video(console, reverse_video);
  write_total(console, record, total_field::expenses);
  write_total(console, record, total_field::income);
  set_video(console, normal_video);
}

// Blanks columns 15 to 68, from the first label through 11 columns for the income total; a wider
// total or a label moved outside that range would leave remains. The label colours stay in force
// afterwards.
void erase_totals_line(Console& console) {
  set_video(console, label_video);
  write_at(console, totals_row, 15, std::string(54, ' '));
}

// The place comes from field_place, not from the page tables above, so the two must agree: a field
// moved in only one of them would be drawn in one spot and rewritten in another.
void write_field(Console& console, const IncomeExpenseRecord& record, int field) {
  const IncomeFieldPlace& place = field_place(field);
  write_at(console, place.row, place.column, record[field]);
}

// `page` must be 1 to 4, as it is used as an index without a check. Ends with the normal colours
// in force.
void draw_income_page(Console& console, const IncomeExpenseRecord& record, int page) {
  set_video(console, title_video);
  write_at(console, 3, 41, std::string(40, ' '));
  write_at(console, 3, 68, page_number_texts[static_cast<std::size_t>(page - 1)]);
  // Removes what the previous page or the help menu left behind, and must come before the items
  // are drawn. Stopping at row 24 keeps the totals line on row 25.
  for (int row = 4; row <= 24; ++row) write_at(console, row, 1, std::string(80, ' '));
  for (const PageItem& item : page_items[static_cast<std::size_t>(page - 1)]) {
    set_look(console, item.look);
    for (int k = 0; k < item.rows; ++k) {
      if (item.field > 0) {
        // For page 4's first list of names, starting at field 58 with a step of 3, the third row
        // (k = 2) shows field 64.
        write_at(console, item.row + k, item.column, record[item.field + k * item.field_step]);
      } else {
        write_at(console, item.row + k, item.column, item.text);
      }
    }
  }
  set_video(console, normal_video);
}

}  // namespace tallowmere
