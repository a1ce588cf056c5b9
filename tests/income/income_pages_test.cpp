/*
 * Draws the four income pages, the header and the totals line on a scripted console and compares
 * characters and colours with fixed expectations. numbered_record derives the field values from
 * the field numbers, so a field drawn in the wrong place shows up as a wrong number. The page test
 * covers the screen with a sentinel, draws one page, then reads the rows back as text and as
 * colour letters to match them with expected_pages; cells outside the page must still hold the
 * sentinel. The frame test draws header and totals around a legend it prints itself, then erases
 * the totals.
 */
#include "income/income_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "income/income_record.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

// A record in which every field shows its own number: amounts and totals
// hold 111 times the field number, texts name their field, ages hold the
// last two digits of the field number.
IncomeExpenseRecord numbered_record() {
  IncomeExpenseRecord record = cut_income_record("");
  // Pages 1 to 4 show fields 3 to 95 and the totals line shows 96 and 97, so the loop covers what
  // the expected screens contain.
  for (int field = 3; field <= 97; ++field) {
    const auto width = static_cast<std::size_t>(field_place(field).width);
    // Fields 94 to 97 are totals and take the amount format before is_text_field is asked about
    // them. Field 94 becomes 94 * 111 = 10434, right-aligned in ten characters; that is the TOTAL
    // on page 2.
    if (field >= 94 || !is_text_field(field)) {
      record[field] = format_amount_text(field * 111);
    } else if (width == 2) {
      // The fields of width 2 are the ages on page 4, numbered 60, 63 and so on to 93, so the last
      // two digits are the whole number. The expression needs a number of at least two digits:
      // with one digit, size() - 2 would wrap round and substr would throw.
      record[field] = std::to_string(field).substr(std::to_string(field).size() - 2);
    } else {
      // The longest text, such as F92 text of field 92, has 20 characters and just fills the
      // narrowest field that gets here, so nothing is cut; resize pads the fields of 30 and 50
      // with blanks.
      std::string text = "F" + std::to_string(field) + " text of field " + std::to_string(field);
      text.resize(width, ' ');
      record[field] = text;
    }
  }
  return record;
}

// Rows 3 to 24 of a page as text, and their colours: L label 11 on 0, V
// value 15 on 0, H heading 0 on 15, "." the cleared page area 10 on 0.
struct PageSnapshot {
  // Index 0 is screen row 3, so row r is found at r - 3 and the 22 entries end with row 24. The
  // left half of row 3 is written as blanks here but is not compared, as it lies outside the page.
  std::array<const char*, 22> text;
  // Runs parallel to text, one letter per column, and catches what the text cannot show, as a
  // blank cell has a colour too. On page 4 the title MISC has four letters but six cells are H,
  // one blank on either side.
  std::array<const char*, 22> colours;
};

// Indexed by page number minus one. The amounts can be checked against numbered_record: the first
// one on page 2 is 2220, field 20 times 111. The totals are not sums of the lines above them.
// Fields 21 to 25 on page 2 add up to 12765, yet TOTAL reads 10434, the stored field 94, so
// drawing has to take the totals from the record and not work them out. In the same way page 3
// shows 10545 from field 95. Moving a label or a field means changing its text row and its colour
// row together.
const std::array<PageSnapshot, 4> expected_pages = {{
    // page 1
    {{
         "                                                                   PAGE 01 OF 04",
         "                                   INCOME  DATA                                 ",
         "                                                                        AMOUNT  ",
         "DEBTOR'S MONTHLY TAKE HOME PAY.......................................>       333",
         "SPOUSE'S MONTHLY TAKE HOME PAY.......................................>       444",
         "MONTHLY INCOME AVAILABLE FROM OPERATION OF BUSINESS OR PROFESSION....>       555",
         "AMOUNT OF MONTHLY ALIMONY OR SUPPORT PAYMENTS RECEIVED...............>       666",
         "INCOME FROM PENSION, SOCIAL SECURITY OR RETIREMENT...................>       777",
         "                                                                                ",
         "                                                                                ",
         "OTHER MONTHLY INCOME                                                            ",
         "                                                                                ",
         "   DESCRIPTION                                                          AMOUNT  ",
         "1.>F8 text of field 8                                ................>       999",
         "2.>F10 text of field 10                              ................>      1221",
         "3.>F12 text of field 12                              ................>      1443",
         "4.>F14 text of field 14                              ................>      1665",
         "5.>F16 text of field 16                              ................>      1887",
         "6.>F18 text of field 18                              ................>      2109",
         "                                                                                ",
         "                                                                                ",
         "                                                                                ",
     },
     {
         "................................................................................",
         "..................................HHHHHHHHHHHHHH................................",
         ".......................................................................HHHHHHHH.",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "................................................................................",
         "................................................................................",
         "HHHHHHHHHHHHHHHHHHHHH...........................................................",
         "................................................................................",
         "HHHHHHHHHHHHHHH........................................................HHHHHHHH.",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "................................................................................",
         "................................................................................",
         "................................................................................",
     }},
    // page 2
    {{
         "                                                                   PAGE 02 OF 04",
         "                                 BASIC EXPENSES                                 ",
         "                                                                                ",
         "RENT / MORTGAGE PAYMENT..................$>      2220                           ",
         "UTILITIES....ELECTRICITY$>      2331                                            ",
         "             WATER......$>      2442                                            ",
         "             HEAT.......$>      2553                                            ",
         "             TELEPHONE..$>      2664                                            ",
         "             OTHER......$>      2775 TOTAL>     10434                           ",
         "ROUTINE HOME MAINTENANCE.................$>      2886                           ",
         "FOOD.....................................$>      2997                           ",
         "CLOTHING.................................$>      3108                           ",
         "LAUNDRY AND CLEANING.....................$>      3219                           ",
         "NEWSPAPER / BOOKS / PERIODICALS..........$>      3330                           ",
         "DOCTOR AND MEDICAL EXPENSES..............$>      3441                           ",
         "TRANSPORTATION (NOT INCLUDING INSURANCE).$>      3552                           ",
         "RECREATION AND ENTERTAINMENT.............$>      3663                           ",
         "TAXES (NOT DEDUCTED FROM WAGES)..........$>      3774                           ",
         "ALIMONY OR SUPPORT PAYMENTS..............$>      3885                           ",
         "ADDITIONAL PAYMENTS FOR PERSONS NOT HOME.$>      3996                           ",
         "                                                                                ",
         "                                                                                ",
     },
     {
         "................................................................................",
         "................................HHHHHHHHHHHHHHHH................................",
         "................................................................................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV............................................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV............................................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV............................................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV............................................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVVLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...........................",
         "................................................................................",
         "................................................................................",
     }},
    // page 3
    {{
         "                                                                   PAGE 03 OF 04",
         "                               INSURANCE AND OTHER EXPENSES                     ",
         "                                                                                ",
         "        AUTO........................$>       4107                               ",
         "        LIFE........................$>       4218                               ",
         "        HOME........................$>       4329                               ",
         "        OTHER.F40 text of field 40..$>       4551                               ",
         "        OTHER.F42 text of field 42..$>       4773                               ",
         "        OTHER.F44 text of field 44..$>       4995                               ",
         "                                                                                ",
         "                             TOTAL..$>      10545                               ",
         "                                                                                ",
         "OTHER MONTHLY EXPENSES                                                          ",
         "                                                                                ",
         "   DESCRIPTION                                                          AMOUNT  ",
         "1.>F46 text of field 46                              ...............$>      5217",
         "2.>F48 text of field 48                              ...............$>      5439",
         "3.>F50 text of field 50                              ...............$>      5661",
         "4.>F52 text of field 52                              ...............$>      5883",
         "5.>F54 text of field 54                              ...............$>      6105",
         "6.>F56 text of field 56                              ...............$>      6327",
         "                                                                                ",
     },
     {
         "................................................................................",
         "..............................HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH....................",
         "................................................................................",
         "........LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...............................",
         "........LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...............................",
         "........LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLVVVVVVVVVV...............................",
         "........LLLLLLVVVVVVVVVVVVVVVVVVVVLLLLLVVVVVVVVVV...............................",
         "........LLLLLLVVVVVVVVVVVVVVVVVVVVLLLLLVVVVVVVVVV...............................",
         "........LLLLLLVVVVVVVVVVVVVVVVVVVVLLLLLVVVVVVVVVV...............................",
         "................................................................................",
         ".............................LLLLLLLLLLVVVVVVVVVV...............................",
         "................................................................................",
         "HHHHHHHHHHHHHHHHHHHHHHH.........................................................",
         "................................................................................",
         "HHHHHHHHHHHHHHH........................................................HHHHHHHH.",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "LLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLLLLLLLLLLLLLLVVVVVVVVVV",
         "................................................................................",
     }},
    // page 4
    {{
         "                                                                   PAGE 04 OF 04",
         "                                     MISC                                       ",
         "                                                                                ",
         "LIST NAME/RELATIONSHIP/AGE OF PERSONS FOR WHOM YOU PAY SUPPORT                  ",
         "                                                                                ",
         "                  NAME                     RELATIONSHIP        AGE              ",
         "1..> F58 text of field 58          ....F59 text of field 59....60               ",
         "2..> F61 text of field 61          ....F62 text of field 62....63               ",
         "3..> F64 text of field 64          ....F65 text of field 65....66               ",
         "4..> F67 text of field 67          ....F68 text of field 68....69               ",
         "5..> F70 text of field 70          ....F71 text of field 71....72               ",
         "6..> F73 text of field 73          ....F74 text of field 74....75               ",
         "                                                                                ",
         "LIST NAME/RELATIONSHIP/AGE OF PERSONS FOR WHOM YOU RECIEVE SUPPORT              ",
         "                                                                                ",
         "                  NAME                     RELATIONSHIP        AGE              ",
         "1..> F76 text of field 76          ....F77 text of field 77....78               ",
         "2..> F79 text of field 79          ....F80 text of field 80....81               ",
         "3..> F82 text of field 82          ....F83 text of field 83....84               ",
         "4..> F85 text of field 85          ....F86 text of field 86....87               ",
         "5..> F88 text of field 88          ....F89 text of field 89....90               ",
         "6..> F91 text of field 91          ....F92 text of field 92....93               ",
     },
     {
         "................................................................................",
         "....................................HHHHHH......................................",
         "................................................................................",
         "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH.................",
         "................................................................................",
         "..................HHHH.....................HHHHHHHHHHHH........HHH..............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "................................................................................",
         "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH.............",
         "................................................................................",
         "..................HHHH.....................HHHHHHHHHHHH........HHH..............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
         "LLLLLVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVLLLLVVVVVVVVVVVVVVVVVVVVLLLLVV...............",
     }},
}};

// Marks the screen before a page is drawn, so that cells the page leaves alone can be told from
// cells it clears. Without it an untouched blank would look like a blank drawn on purpose.
void fill_with_sentinel(ScriptedConsole& console) {
  // 7 on 1 is none of the pairs colour_codes knows, so a cell that was not redrawn comes out as ?
  // and cannot match a table.
  console.set_colour(7, 1);
  for (int row = 1; row <= 25; ++row) {
    console.locate(row, 1);
    // Row 25 stops at column 79 and the last cell of the screen stays unwritten, which is why the
    // page test compares 79 characters of that row and not 80.
    console.print(std::string(row == 25 ? 79 : 80, 'x'));
  }
}

// Turns the colours of a screen row into the letters used in expected_pages, one for each of the
// 80 columns. Column c ends up at index c - 1, so substr(40) on the result starts at column 41.
std::string colour_codes(const Console& console, int row) {
  std::string codes;
  for (int column = 1; column <= 80; ++column) {
    const Cell& cell = console.cell(row, column);
    if (cell.fg == 11 && cell.bg == 0) {
      codes += 'L';
    } else if (cell.fg == 15 && cell.bg == 0) {
      codes += 'V';
    } else if (cell.fg == 0 && cell.bg == 15) {
      codes += 'H';
    } else if (cell.fg == 10 && cell.bg == 0) {
      codes += '.';
    } else {
      // No table contains a ?, so an unexpected pair fails the comparison, and the position of the
      // ? tells the column.
      codes += '?';
    }
  }
  return codes;
}

// A new console for each page keeps the remains of one page from hiding gaps in the next. The
// order within a round matters: sentinel, then draw, then compare.
TEST(IncomePages, EachPageMatchesItsTableRowForRow) {
  const IncomeExpenseRecord record = numbered_record();
  for (int page = 1; page <= 4; ++page) {
    ScriptedConsole console;
    fill_with_sentinel(console);
    draw_income_page(console, record, page);
    const PageSnapshot& expected = expected_pages[static_cast<std::size_t>(page - 1)];
    // Row 3: only the right half belongs to the page.
    EXPECT_EQ(console.text(3, 41, 40), std::string(expected.text[0]).substr(40)) << "page " << page;
    EXPECT_EQ(colour_codes(console, 3).substr(40), std::string(expected.colours[0]).substr(40)) << "page " << page;
    // Rows 4 to 24 belong to the page over their full width, so they are compared whole, for
    // instance row 4 with entry 1. Text and colours are checked apart, so a failure tells whether
    // a wrong character or a wrong colour is the cause.
    for (int row = 4; row <= 24; ++row) {
      EXPECT_EQ(console.row_text(row), expected.text[row - 3]) << "page " << page << " row " << row;
      EXPECT_EQ(colour_codes(console, row), expected.colours[row - 3]) << "page " << page << " row " << row;
    }
    // Rows 1, 2 and 25 and the left half of row 3 stay as they were.
    for (int row : {1, 2, 25}) {
      // draw_income_header writes on row 2 and draw_totals_line on row 25, so a page that wrote
      // there would damage what those functions had drawn.
      EXPECT_EQ(console.row_text(row).substr(0, 79), std::string(79, 'x')) << "page " << page << " row " << row;
    }
    // Columns 1 to 40 of row 3 keep their x. The page clears from column 41, although its PAGE
    // text starts at column 68.
    EXPECT_EQ(console.text(3, 1, 40), std::string(40, 'x'));
    // Drawing ends with 15 on 0 as the current colour on all four pages, though it began with the
    // sentinel's 7 on 1. Code that prints after a page without setting a colour gets this pair.
    EXPECT_EQ(console.fg(), 15);
    EXPECT_EQ(console.bg(), 0);
  }
}

TEST(IncomePages, BlankAndNoneFieldsShowAsStored) {
  IncomeExpenseRecord record = cut_income_record("");
  record[8] = "NONE" + std::string(46, ' ');
  ScriptedConsole console;
  draw_income_page(console, record, 1);
  // The row adds up to 80: 3 for the number and its sign, 50 for field 8, 17 for the dots and
  // their sign, and 10 for the amount. The amount, field 9, was not set and shows as ten blanks,
  // not as a zero.
  EXPECT_EQ(console.row_text(16), "1.>NONE" + std::string(46, ' ') + "................>" + std::string(10, ' '));
  // Field 10 was not set and stays blank. NONE is put in by normalize_text_entry when an entry
  // ends; drawing does not add it.
  EXPECT_EQ(console.row_text(17), "2.>" + std::string(50, ' ') + "................>" + std::string(10, ' '));
}

TEST(IncomeFrame, HeaderAndTotalsLine) {
  IncomeExpenseRecord record = cut_income_record("");
  // Field 96 goes to TOTAL EXPENSES and field 97 to TOTAL INCOME; two different numbers make a
  // swap visible.
  record[96] = format_amount_text(2500);
  record[97] = format_amount_text(3100);
  ScriptedConsole console;
  console.set_colour(0, 15);
  console.locate(25, 74);
  // Seven characters from column 74 end exactly at column 80. The legend is on the screen before
  // the totals line is drawn, so the checks below show that neither drawing nor erasing the totals
  // damages it.
  console.print(help_legend);  // the last cell of the screen: nothing scrolls
  draw_income_header(console);
  draw_totals_line(console, record);
  EXPECT_EQ(console.row_text(2), std::string(61, ' ') + "INCOME AND EXPENSES");
  EXPECT_EQ(console.row_text(3), std::string(67, ' ') + "PAGE 01 OF 04");
  // Column 41 is blank, yet its colour is 10: the header paints the right half from there and not
  // just the letters of the title, which begin at column 62.
  EXPECT_EQ(console.cell(2, 41).fg, 10);
  EXPECT_EQ(console.cell(2, 40).fg, 7);  // the left half of row 2 is not the header's
  // The labels start at columns 15 and 45 and the amounts at 30 and 58, both ten wide. Six blanks
  // then lead from column 68 up to the legend at 74.
  EXPECT_EQ(console.row_text(25), std::string(14, ' ') + "TOTAL EXPENSES" + " " + "      2500" + "     " +
                                      "TOTAL INCOME" + " " + "      3100" + "      " + "F1=Help");
  EXPECT_EQ(console.cell(25, 15).fg, 11);
  // Columns 30 and 58 are the first cells of the two amounts. Both hold padding blanks, so
  // background 15 here shows that the padding is painted like the digits.
  EXPECT_EQ(console.cell(25, 30).bg, 15);
  EXPECT_EQ(console.cell(25, 58).bg, 15);
  EXPECT_EQ(console.cell(25, 80).ch, 'p');
  EXPECT_EQ(console.row_text(1), std::string(80, ' '));
  // Erasing has to stop at column 73, because the legend shares row 25 and is not drawn again
  // afterwards.
  erase_totals_line(console);
  EXPECT_EQ(console.row_text(25), std::string(73, ' ') + "F1=Help");
  // Column 68 lies between the income amount and the legend. It holds a blank in 11, while the
  // untouched column 40 of row 2 shows 7, so this gap belongs to the totals line as well.
  EXPECT_EQ(console.cell(25, 68).fg, 11);
}

}  // namespace
}  // namespace tallowmere
