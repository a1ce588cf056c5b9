// The PDF report read back with poppler: its text (every creditor with its
// figures, the title block, the verdict, the estimate, the comparison), its
// pages and their furniture, and the chart page rendered to pixels.
#include "reports/pdf_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <sstream>

#include "calc/plan_solver.h"
#include "casefiles/plan_files.h"
#include "reports/pdf_chart.h"
#include "reports/report_figures.h"
#include "reports/report_fixture.h"

namespace tallowmere {
namespace {

using namespace testing;

// Splits at newlines alone and reduces runs of spaces in each line, so the padding between a
// table's columns does not matter to a search. Blank lines keep their place in the result: code
// below steps from a found line to the next by index.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(single_spaced(line));
  return lines;
}

// The whole text as one line of words, for sentences a page may wrap.
std::string as_one_line(const std::string& text) {
  // A form feed becomes a space just as a newline does. Dropped instead, it would join the last
  // word of one page to the first of the next, and a search across the break would fail.
  std::string flat;
  for (const char c : text) flat += (c == '\n' || c == '\f') ? ' ' : c;
  return single_spaced(flat);
}

// Each of `words` in the line, in this order.
bool holds_in_order(const std::string& line, const std::vector<std::string>& words) {
  // The search goes on behind the last match, so a figure listed twice has to stand in the line
  // twice: {"50", "50"} is not met by a single "50". Matches are plain substrings, "100" being
  // found in "1000" too, and an empty list is held by any line.
  std::size_t at = 0;
  for (const std::string& word : words) {
    at = line.find(word, at);
    if (at == std::string::npos) return false;
    at += word.size();
  }
  return true;
}

// Stands on the demo case with two plans to compare and a budget to test them against. Tests that
// want another state change the files after this set-up and before they make the report.
class PdfReport : public DemoSuite {
 protected:
  void SetUp() override {
    DemoSuite::SetUp();
    // Slot 2 differs from plan 1 in duration (48 against 36) and percent (100 against 50) but
    // shares its dates, so the comparison table has both differing and equal rows.
    store_calculated_plan(suite_.case_of(case_path), 2, PlanTerms{"48", "100", "03/02/26", "04/01/26"});
    // 4,000 less 2,500 leaves 1,500.00 a month, which the highest payment of 1,357.84 fits with
    // 142.16 to spare.
    put_income(4000, 2500);
  }

  // Each call writes demo.pdf anew, and tests read that file again for its page count or its
  // pixels after the call. The status is held by EXPECT because gtest's ASSERT macros need a
  // function that returns void.
  std::string make_report(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments{"report", "--pdf", "demo.pdf"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const CommandResult result = suite_.run(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    return pdf_text("demo.pdf");
  }
};

TEST_F(PdfReport, EveryCreditorWithItsFiguresAsThePlanGivesThem) {
  const std::string text = make_report();
  const std::vector<std::string> lines = lines_of(text);
  const Plan plan = read_stored_plan(suite_.case_of(case_path), 1);
  // The pool is what the month totals pay to the unsecured creditors, split into one share for
  // each creditor row. The shares count from 0, while rows count from first_creditor_row(), hence
  // the subtraction where a share is looked up.
  const std::vector<double> shares = pool_shares(plan, month_total_sum(plan, mt::to_unsecureds));
  for (int r = plan.first_creditor_row(); r <= plan.last_creditor_row(); ++r) {
    const PlanRow& row = plan.row(r);
    const std::string name = trim_right(row.field(rf::name));
    // The words are gathered in the order of the table's columns, because holds_in_order takes
    // them from left to right. A word pushed out of turn would fail on a correct report.
    std::vector<std::string> words{std::string(1, row.letter(rf::debt_type)), stored_amount_text(row.field(rf::claim))};
    const std::vector<PaymentRun> runs = payment_runs(row.payments);
    // An empty reason means the plan pays this creditor. The flag picks the words expected and
    // also the layout, two lines for a paid creditor and one for a creditor left out.
    const bool paid = reason_left_out(row).empty();
    if (paid) {
      const double share = shares[static_cast<std::size_t>(r - plan.first_creditor_row())];
      words.push_back(stored_amount_text(row.field(rf::plan_amount)));
      words.push_back(trim(row.field(rf::interest_percent)));
      // A creditor paid from the pool alone may have no payment runs; its line then goes from the
      // interest straight to the share. With several runs just the first belongs to this line.
      if (!runs.empty()) {
        words.push_back(months_text(runs));
        words.push_back(amount_run_lines(runs)[0]);
      }
      if (unsecured_claim_dollars(row) > 0) words.push_back(amount_text(share));
      // Total paid is the row's own monthly payments plus its share of the pool, so a partly
      // secured creditor counts both.
      words.push_back(amount_text(row_paid_cents(row) + share));
    } else {
      // A creditor left out has its name on the same line as its figures, so the name goes in
      // front and the reason at the end.
      words.insert(words.begin(), name);
      words.push_back(reason_left_out(row));
    }
    // A creditor the plan pays: its name on a line of its own, its figures
    // on the line below; one left out: all on one line.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      // A paid creditor's name must be the whole line, since a name that merely occurs in some
      // sentence would lead to the wrong figures below it.
      return paid ? trim(line) == name : holds_in_order(line, words);
    });
    // Has to stop the test here: the next step moves the iterator on by one and reads through it,
    // which is not allowed at the end of the lines.
    ASSERT_NE(found, lines.end()) << name;
    const auto figures = paid ? found + 1 : found;
    ASSERT_NE(figures, lines.end()) << name;
    EXPECT_TRUE(holds_in_order(*figures, words)) << name << ": " << *figures;
    // Later runs stand on the lines below, in the same cell.
    for (std::size_t n = 1; paid && n < runs.size(); ++n) {
      // Run n stands n lines below the figures line. Run 0 was already checked with the words
      // above, so the loop starts at 1.
      EXPECT_NE(figures[static_cast<std::ptrdiff_t>(n)].find(amount_run_lines(runs)[n]), std::string::npos) << name;
    }
  }
  // Left out of every plan by the creditor file, and said why.
  EXPECT_NE(text.find("J. MARSH (FAMILY LOAN)"), std::string::npos);
  EXPECT_NE(as_one_line(text).find("ACME EQUIPMENT LEASING U 7,200.00 contingent or disputed (C): not calculated"),
            std::string::npos);
}

// The figures hang together and change together: 12 x 1,357.84 + 24 x 1,357.83 = 16,294.08 +
// 32,587.92 = 48,882.00 paid in, and 612.50 - 1,357.84 = -745.34 against the disposable income. In
// the comparison a star goes before a row whose two plans differ, as 36 and 48 months do.
TEST_F(PdfReport, TitleBlockVerdictEstimateAndComparison) {
  const std::string flat = as_one_line(make_report());
  for (const std::string& expected : std::vector<std::string>{
           "Chapter 13 plan of case DEMO",
           "Debtor ROSALIND K. WETHERBY",
           "Attorney HALVERSEN & PIKE, ATTORNEYS",
           "Plan plan 1 of 2 stored",
           "Duration 36 months",
           "Unsecured percent 50",
           "Filing date 03/02/26",
           "First payment 04/01/26",
           "Disposable income 612.50",
           "Total paid into the plan: 48,882.00",
           "Monthly payment: months 1\u201312 (Apr 2026 \u2013 Mar 2027): 1,357.84, months 13\u201336 (Apr 2027 \u2013 "
           "Mar 2029): 1,357.83",
           "Unsecured pool: 11,123.16 (unsecured base 22,245.00)",
           "Trustee's total: 4,443.96",
           "Trustee's fee: " + trustee_rule_text(),
           "Monthly income (income and expenses record) 4,000.00",
           "Monthly expenses (income and expenses record) 2,500.00",
           "Income less expenses 1,500.00 1,357.84 142.16",
           "Disposable income (Chapter 13 plan data) 612.50 1,357.84 -745.34",
           "Verdict: The plan needs 1,357.84 a month; income less expenses is 1,500.00: 142.16 to spare.",
           "Against the disposable income of the Chapter 13 plan data (612.50): short by 745.34.",
           "* Plan duration (months) 36 48",
           "* Unsecured percent 50 100",
           "Filing date 03/02/26 03/02/26",
           "* Monthly payment 1\u201312: 1,357.84 1\u201348: 1,298.49",
           "* Total paid into plan 48,882.00 62,327.00",
           "* Unsecured pool 11,123.16 22,246.20",
           "* Trustee total 4,443.96 5,666.40",
       }) {
    // Each text is looked for anywhere in the report, so this proves that it is printed, not where
    // or in what order.
    EXPECT_NE(flat.find(expected), std::string::npos) << expected;
  }
  // The table of the monthly payment the plan needs: 36 to 48 on the left,
  // 49 to 60 beside them, each the highest payment F7 "P" gives at 50 %.
  EXPECT_NE(flat.find("Monthly payment the plan needs for 36 to 60 months at 50 % (as F7 \"P\" calculates it)"),
            std::string::npos);
  // The expected payments come from the stored plan by way of PlanTable, the percent held at 50
  // and the duration varied, so they follow the calculation and need no list of 25 constants.
  const Plan stored = read_stored_plan(suite_.case_of(case_path), 1);
  PlanTable table(stored);
  const auto needed = [&](int n) { return amount_text(table.figures(n, 50).highest_payment); };
  for (int n = solve_first_duration; n <= 48; ++n) {
    std::string row = std::to_string(n) + " " + needed(n);
    // A printed row pairs n with n + 13: 36 with 49, 47 with 60. At 48 the partner would be 61,
    // beyond the last duration, so that row has the left half alone.
    if (n + 13 <= solve_last_duration) row += " " + std::to_string(n + 13) + " " + needed(n + 13);
    EXPECT_NE(flat.find(row), std::string::npos) << row;
  }
}

TEST_F(PdfReport, CaseNameAndPageNumberOnEveryPage) {
  const std::string text = make_report();
  const int pages = pdf_page_count("demo.pdf");
  EXPECT_EQ(pages, 6);  // the Tests section's second table on the fifth
  std::vector<std::string> page_texts;
  std::size_t start = 0;
  // pdftotext ends every page with a form feed, the last one too, so each form feed closes one
  // page and nothing is left over behind the last.
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    page_texts.push_back(text.substr(start, end - start));
  }
  // Checked before the loop, which indexes the texts by page number and would otherwise read past
  // the end if a page were missing.
  ASSERT_EQ(page_texts.size(), static_cast<std::size_t>(pages));
  for (int p = 1; p <= pages; ++p) {
    const std::string& page = page_texts[static_cast<std::size_t>(p - 1)];
    // Searched page by page, since one match in the whole text would not show that the header is
    // on every page.
    EXPECT_NE(page.find("Case DEMO \u2014 ROSALIND K. WETHERBY \u2014 plan 1"), std::string::npos) << p;
    EXPECT_NE(page.find("Page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos) << p;
  }
  const std::string info = command_output("pdfinfo demo.pdf");
  // Letter paper is 8.5 x 11 inches, at 72 points to the inch 612 x 792.
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos);
  // The run of blanks is pdfinfo's own column padding; its output is searched as it comes, not
  // single-spaced.
  EXPECT_NE(info.find("Title:           Chapter 13 plan of case DEMO, plan 1"), std::string::npos) << info;
  // Writes over demo.pdf, so the checks of the letter-size report have to come before this line.
  make_report({"--a4", "--slot", "2"});
  EXPECT_NE(command_output("pdfinfo demo.pdf").find("595.28 x 841.89 pts (A4)"), std::string::npos);
  EXPECT_NE(pdf_text("demo.pdf").find("Case DEMO \u2014 ROSALIND K. WETHERBY \u2014 plan 2"), std::string::npos);
}

// The pixels of a binary PPM ("P6 width height 255").
struct Picture {
  int width = 0;
  int height = 0;
  // Three bytes a pixel, red, green and blue, row after row from the top with no padding between
  // rows.
  std::string rgb;
  // Pixel (2, 1) of a picture 612 wide starts at byte 3 x (1 x 612 + 2) = 1842. There is no range
  // check, so callers keep x and y inside the picture.
  Rgb at(int x, int y) const {
    const std::size_t i =
        3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    // A plain char may be signed, and a byte of 200 would then read as -56; the cast keeps the
    // channels in 0 to 255.
    return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
            static_cast<unsigned char>(rgb[i + 2])};
  }
};

Picture read_ppm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int top = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> top;
  // Exactly one whitespace byte parts the header from the pixels. Skipping whitespace in the usual
  // way would also swallow leading pixel bytes that happen to have the value of a space or a
  // newline.
  in.get();
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(top, 255);
  // The stream's position is now the first pixel byte. If the header ended early the stream has
  // failed, tellg gives -1 and substr throws, so no test goes on with an empty picture.
  picture.rgb = bytes.substr(static_cast<std::size_t>(in.tellg()));
  // A short or overlong pixel block means that the offsets in at() do not fit the picture.
  EXPECT_EQ(picture.rgb.size(), 3u * static_cast<std::size_t>(picture.width * picture.height));
  return picture;
}

// Takes two colours as the same when no channel is more than 3 apart: 100 and 103 are near, 100
// and 104 are not. All three channels must agree, so one shared channel does not make a match.
bool near(const Rgb& a, const Rgb& b) {
  const auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
  return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue);
}

TEST_F(PdfReport, TheChartPageHoldsBarsOfEveryGroup) {
  make_report();
  // The place is asked for letter paper because make_report without --a4 prints on letter; the
  // page number and the box would not have to fit another size.
  const ChartPlace place = chart_place(PaperSize::letter);
  // One pixel per point.
  const Picture picture = read_ppm(command_output("pdftoppm -r 72 -f " + std::to_string(place.page) + " -l " +
                                                  std::to_string(place.page) + " demo.pdf"));
  // Guards the equation of points and pixels. At 72 dots to the inch a letter page is 612 pixels
  // wide, so the chart's box in points can serve as pixel coordinates without scaling.
  ASSERT_EQ(picture.width, 612);
  // Pixels counted for each fill, at the fill's place in chart_fills. The checks below read the
  // same array by ChartGroup, so both must keep one order.
  std::array<int, chart_group_count> found{};
  for (int y = static_cast<int>(place.top); y < static_cast<int>(place.top + place.height); ++y) {
    for (int x = static_cast<int>(place.left); x < static_cast<int>(place.left + place.width); ++x) {
      for (std::size_t g = 0; g < chart_fills.size(); ++g)
        found[g] += near(picture.at(x, y), chart_fills[g].colour) ? 1 : 0;
    }
  }
  // The demo plan pays secured and mortgage creditors, priority taxes, the
  // attorney (months 1 to 12), the pool and the trustee, and no other fixed
  // creditor.
  for (const ChartGroup g : {ChartGroup::secured, ChartGroup::priority, ChartGroup::attorney,
                             ChartGroup::unsecured_pool, ChartGroup::trustee}) {
    // More than 50 pixels asks for a real area of the colour, where a few stray pixels at the edge
    // of a line or a letter would not do.
    EXPECT_GT(found[static_cast<std::size_t>(g)], 50) << "group " << static_cast<int>(g);
  }
  EXPECT_EQ(found[static_cast<std::size_t>(ChartGroup::other_fixed)], 0);
  // The attorney's colour stands only in the first twelve bars.
  const double month_width = place.width / 36;
  for (int y = static_cast<int>(place.top); y < static_cast<int>(place.top + place.height); ++y) {
    // Starts one pixel to the right of the twelfth bar's end, so that the edge shared by months 12
    // and 13 is not read as part of month 13.
    for (int x = static_cast<int>(place.left + 12 * month_width + 1); x < static_cast<int>(place.left + place.width);
         ++x) {
      // ASSERT stops at the first wrong pixel; EXPECT would report every pixel of a misplaced bar.
      ASSERT_FALSE(near(picture.at(x, y), chart_fills[static_cast<std::size_t>(ChartGroup::attorney)].colour))
          << x << "," << y;
    }
  }
}

TEST_F(PdfReport, TheDayThePlanWasStoredAndTheDayOfTheReport) {
  // The slot's plan file last written at noon on 2 March 2026, local time.
  std::tm noon{};
  // The fields of tm count from different origins: years from 1900, so 2026 is 126, and months
  // from 0, so 2 is March, while days count from 1.
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 2;
  noon.tm_hour = 12;
  // A negative value leaves it to mktime to find out whether daylight saving time applies, so the
  // time is noon in whatever zone the test runs.
  noon.tm_isdst = -1;
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  const timespec times[2] = {{std::mktime(&noon), 0}, {std::mktime(&noon), 0}};
  // Must come before the report is made, and nothing may store plan 1 in between, as a new write
  // would move the file's time to now.
  ASSERT_EQ(::utimensat(AT_FDCWD, "DATA/DEMO.PL1", times, 0), 0);
  const std::string flat = as_one_line(make_report());
  EXPECT_NE(flat.find("Plan stored 2026-03-02"), std::string::npos);
  // The date takes ten characters and the closing zero, which fits in 16.
  char today[16];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::strftime(today, sizeof today, "%Y-%m-%d", ::localtime_r(&now, &local));
  EXPECT_NE(flat.find(std::string("Report made ") + today), std::string::npos);
  // The same date is looked for twice, in the list of the plan's facts and in the report's running
  // header.
  EXPECT_NE(flat.find(std::string("Chapter 13 plan report, made ") + today), std::string::npos);
}

TEST_F(PdfReport, APlanWithoutCreditorsStillReports) {
  // A slot whose creditor file holds only the spacer rows.
  write_slot_records(suite_.case_of(case_path), 2, std::vector<std::string>(8, std::string(833, ' ')),
                     read_plan_header(suite_.case_of(case_path), 1));
  // Slot 2 now has blank creditor rows under plan 1's header, in place of the plan that the set-up
  // stored there. One run writes both the PDF and the CSV.
  const CommandResult result = suite_.run({"report", "--slot", "2", "--pdf", "empty.pdf", "--csv", "empty.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(pdf_page_count("empty.pdf"), 5);
  const std::optional<std::string> csv = read_whole_file("empty.csv");
  ASSERT_TRUE(csv);
  // Rows of the CSV end in a carriage return and a newline, so a kind of row is searched with
  // these two in front, which pins it to the start of a line. The month totals are still written
  // when there is no creditor to add up.
  EXPECT_NE(csv->find("\r\nmonth_total,1,AVAILABLE FOR PAYMENTS,"), std::string::npos);
  EXPECT_EQ(csv->find("\r\ncreditor,"), std::string::npos);
}

TEST_F(PdfReport, ACaseWithoutIncomeRecordSaysSo) {
  // The set-up wrote this file; taking it away before the report leaves the plan and its
  // disposable income as they were.
  std::filesystem::remove("DATA/DEMO.INC");
  const std::string flat = as_one_line(make_report());
  EXPECT_NE(flat.find("Income and expenses record none"), std::string::npos);
  EXPECT_NE(flat.find("Verdict: The plan needs 1,357.84 a month; the case has no income and expenses record, "
                      "so the plan cannot be tested against the debtor's budget."),
            std::string::npos);
  EXPECT_EQ(flat.find("Income less expenses ("), std::string::npos);  // no budget line in the chart's legend
}

TEST_F(PdfReport, ABudgetShortInSomeMonths) {
  // The attorney's 6,000 dollars over 12 months outweigh the level months:
  // 550.00 a month in months 1 to 12, 191.66 after.
  suite_.scratch().put("heavy.csv", "name,claim,value,type,intent\nCAR LENDER,3600,,S,T\n");
  // The path goes one folder up because commands run in the suite folder, while the CSV file was
  // put in the scratch folder above it.
  ASSERT_EQ(suite_.run({"case", "new", "HEAVY", "--creditors", "../heavy.csv", "--attorney", "COUNSEL,6000"}).status,
            0);
  store_calculated_plan(suite_.case_of("C:\\DATA\\HEAVY"), 1, PlanTerms{"36", "0  ", "03/02/26", "04/01/26"});
  // 1,800 less 1,500 leaves 300.00 a month. Months 1 to 12 need 550.00 and are short by 250.00;
  // from month 13 on 191.66 fits, so the verdict names the first twelve months alone.
  std::ofstream("DATA/HEAVY.INC", std::ios::binary) << income_record(1800, 1500);
  // No --case is given: the report is to take HEAVY, the case just made, as the current one.
  ASSERT_EQ(suite_.run({"report", "--pdf", "heavy.pdf"}).status, 0);
  const std::string flat = as_one_line(pdf_text("heavy.pdf"));
  EXPECT_NE(flat.find("Verdict: The plan needs 550.00 a month at most; income less expenses is 300.00: short by "
                      "250.00 in months 1\u201312 (Apr 2026 \u2013 Mar 2027)."),
            std::string::npos)
      << flat;
  EXPECT_NE(flat.find("Monthly payment: months 1\u201312 (Apr 2026 \u2013 Mar 2027): 550.00, months 13\u201336 (Apr "
                      "2027 \u2013 Mar 2029): 191.66"),
            std::string::npos);
}

// The name goes in as UTF-8, where the letter is the two bytes C3 89, is stored as one byte and
// must come out as UTF-8 again. The literals break before "DIT" because D is a hexadecimal digit:
// written in one piece, the escape would run on into it.
TEST_F(PdfReport, CodePage437NamesComeOutAsTheirLetters) {
  // "CAFÉ RÉSEAU CRÉDIT" as the creditor file holds it: É is byte 144.
  suite_.scratch().put("accents.csv",
                       "name,claim,value,type,intent\nCAF\xC3\x89 R\xC3\x89SEAU CR\xC3\x89"
                       "DIT,1000,,U,C\n");
  ASSERT_EQ(suite_.run({"case", "new", "ACCENTS", "--creditors", "../accents.csv"}).status, 0);
  // Proves that the stored name really holds the single byte 0x90. Had the UTF-8 bytes been stored
  // unchanged, the checks of the output below could pass without any conversion.
  ASSERT_NE(read_whole_file("DATA/ACCENTS.MAT")
                ->find("CAF\x90 R\x90SEAU CR\x90"
                       "DIT"),
            std::string::npos);
  store_calculated_plan(suite_.case_of("C:\\DATA\\ACCENTS"), 1, PlanTerms{});
  ASSERT_EQ(suite_.run({"report", "--case", "ACCENTS", "--pdf", "accents.pdf", "--csv", "accents.csv"}).status, 0);
  EXPECT_NE(pdf_text("accents.pdf")
                .find("CAF\xC3\x89 R\xC3\x89SEAU CR\xC3\x89"
                      "DIT"),
            std::string::npos);
  // The commas on both sides make the name a whole cell of the CSV, with nothing lost or added at
  // its ends.
  EXPECT_NE(read_whole_file("accents.csv")
                ->find(",CAF\xC3\x89 R\xC3\x89SEAU CR\xC3\x89"
                       "DIT,"),
            std::string::npos);
}

TEST_F(PdfReport, AThousandCreditorsAllListed) {
  make_big_case(suite_, "BIG", 1000);
  const CommandResult result = suite_.run({"report", "--case", "BIG", "--pdf", "big.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string text = pdf_text("big.pdf");
  for (int i = 1; i <= 1000; ++i) {
    const std::string n = std::to_string(i);
    // The names must follow make_big_case, which goes round four kinds of creditor: number 1 is a
    // taxing authority, 2 a card issuer, 3 a mortgage servicer and 4 an auto lender.
    const std::string name = i % 4 == 0   ? "AUTO LENDER NUMBER " + n
                             : i % 4 == 1 ? "TAXING AUTHORITY NUMBER " + n
                             : i % 4 == 2 ? "CARD ISSUER NUMBER " + n
                                          : "MORTGAGE SERVICER NUMBER " + n;
    // The newline is part of the search, as "NUMBER 1" alone would also be found in "NUMBER 10"
    // and "NUMBER 1000". ASSERT ends the test at the first name missing.
    ASSERT_NE(text.find(name + "\n"), std::string::npos) << name;  // on a line of its own
  }
  const int pages = pdf_page_count("big.pdf");
  EXPECT_GT(pages, 10);
  // The total in the page numbers has to be the final count even when it has several digits, which
  // the demo case's six pages do not show.
  EXPECT_NE(text.find("Page " + std::to_string(pages) + " of " + std::to_string(pages)), std::string::npos);
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

using namespace testing;

// The Tests section: the lines `tallowmere check` prints and the tables of
// `solve --disposable` and `solve --budget`, figure for figure.
class PdfReportTests : public DemoSuite {
 protected:
  void SetUp() override {
    DemoSuite::SetUp();
    // 4,000 less 3,387.50 leaves 612.50, the same amount as the disposable income in the demo's
    // plan data, so both solve tables work to one limit from two sources.
    put_income(4000, 3387.50);
    // These two settings give check the figures that the case files do not supply; with 60 months
    // set, the plan of 36 months misses the commitment period.
    std::ofstream("tallowmere.toml") << "[case.DEMO]\nliquidation_value = 9000\ncommitment_months = 60\n";
  }
};

TEST_F(PdfReportTests, HoldTheCheckLinesAndTheSolveTables) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "demo.pdf"}).status, 0);
  const std::string text = pdf_text("demo.pdf");
  const std::string flat = as_one_line(text);
  // Later searches start from this place, so a figure that the earlier pages also print does not
  // count as found in the Tests section.
  const std::size_t tests_at = flat.find(" Tests ");
  ASSERT_NE(tests_at, std::string::npos);

  const CommandResult check = suite_.run({"check"});
  const std::vector<std::string> check_lines = lines_of(check.out);
  ASSERT_EQ(check_lines.size(), 7u);  // the heading and six tests
  EXPECT_EQ(check.status, 3);         // 36 months of a 60-month commitment period
  for (std::size_t i = 1; i < check_lines.size(); ++i)
    EXPECT_NE(flat.find(with_thousands_separators(check_lines[i]), tests_at), std::string::npos) << check_lines[i];

  const std::vector<std::string> lines = lines_of(text);
  for (const char* source : {"--disposable", "--budget"}) {
    // Two runs are needed for each source: the CSV gives the rows in cells that can be split, the
    // plain output gives the heading with the amount and where it comes from.
    const CommandResult solved = suite_.run({"solve", source, "--csv"});
    ASSERT_EQ(solved.status, 0) << solved.err;
    const std::vector<std::string> heading = lines_of(suite_.run({"solve", source}).out);
    // The amount and its source, on as many lines as the heading takes.
    std::string heading_text = heading[1];
    // An empty line ends the heading; what follows it is the table.
    for (std::size_t i = 2; i < heading.size() && !heading[i].empty(); ++i) heading_text += " " + heading[i];
    // "at most " has eight characters, so the text kept begins with the amount itself, as in
    // "612.50 (...)".
    const std::string amount_and_source = heading_text.substr(heading_text.find("at most ") + 8);
    EXPECT_NE(flat.find("The highest unsecured percent whose highest monthly payment is at most " + amount_and_source,
                        tests_at),
              std::string::npos)
        << amount_and_source;
    int none = 0;
    for (const std::string& row : lines_of(solved.out)) {
      // The CSV's row of column names is no duration to look for.
      if (row.starts_with("duration")) continue;
      std::vector<std::string> fields;
      std::istringstream cells(row);
      for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
      // A duration that no percent fits has an empty second cell. When nothing follows the comma
      // getline gives no second cell at all, so the size is tested before the cell is read. The
      // PDF prints "none" there.
      if (fields.size() < 2 || fields[1].empty()) {
        fields = {fields[0], "none"};
        ++none;
      }
      for (std::string& field : fields) {
        // A decimal point tells amounts from months and percents: 1298.49 becomes 1,298.49 as
        // printed, while 36 and 50 stay as they are.
        if (field.find('.') != std::string::npos) field = stored_amount_text(field);
      }
      // The line must begin with the duration and a space, so that 36 is not taken from the middle
      // of some other row; the remaining cells then follow in their order.
      const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return trim(line).starts_with(fields[0] + " ") && holds_in_order(line, fields);
      });
      EXPECT_TRUE(found) << source << ": " << row;
    }
    if (std::string(source) == "--budget") {
      EXPECT_GT(none, 0);  // 612.50 does not fit the short plans
    }
  }
}

TEST_F(PdfReportTests, WithoutTheIncomeRecordOnlyTheDisposableTable) {
  // Without the record the budget has no amount, so check's feasibility line gives the reason and
  // the budget table is left out, while the table for the disposable income needs only DEMO.I13.
  std::filesystem::remove("DATA/DEMO.INC");
  ASSERT_EQ(suite_.run({"report", "--pdf", "demo.pdf"}).status, 0);
  const std::string flat = as_one_line(pdf_text("demo.pdf"));
  EXPECT_NE(flat.find("Feasibility: not known: no income and expenses file DEMO.INC"), std::string::npos);
  EXPECT_NE(flat.find("(disposable income, DEMO.I13)"), std::string::npos);
  EXPECT_EQ(flat.find("(income less expenses (Schedule J line 23c"), std::string::npos);
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

using namespace testing;

// One word of `pdftotext -bbox`: its page (1-based), its box and its text.
struct PdfWord {
  int page;
  // Edges in points, with y growing down the page: y_min is the top of the word and y_max its
  // bottom.
  double x_min, y_min, x_max, y_max;
  std::string text;
  double height() const { return y_max - y_min; }
};

struct PdfWords {
  // Overwritten at each page tag, so after reading these hold the last page's size; they stand for
  // the whole document only when its pages are all of one size.
  double page_width = 0;
  double page_height = 0;
  std::vector<PdfWord> words;
};

// Reads the number in name="...": the 2 skips the equals sign and the opening quote, and stod
// stops by itself at the closing quote. From xMin="36.5" it takes 36.5; an attribute that is not
// there gives 0.
double attribute(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(name + "=\"");
  return at == std::string::npos ? 0 : std::stod(line.substr(at + name.size() + 2));
}

PdfWords pdf_words_with_boxes(const std::filesystem::path& pdf) {
  PdfWords result;
  // The final "-" sends the output to standard output, where command_output picks it up. The
  // reading below relies on each page tag and each word standing on one line.
  std::istringstream in(command_output("pdftotext -bbox " + quoted(pdf) + " -"));
  int page = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) {
      // Words carry no page number of their own; they belong to the page tag read last.
      ++page;
      result.page_width = attribute(line, "width");
      result.page_height = attribute(line, "height");
    } else if (const std::size_t open = line.find("<word "); open != std::string::npos) {
      // The text begins behind the > that closes the opening tag, so the attributes are not taken
      // for part of the word.
      const std::size_t text_start = line.find('>', open) + 1;
      const std::string text = line.substr(text_start, line.find("</word>") - text_start);
      result.words.push_back({page, attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"),
                              attribute(line, "yMax"), text});
    }
  }
  return result;
}

// The words from the first phrase `from` to the first phrase `to` after it.
std::vector<PdfWord> words_between(const std::vector<PdfWord>& words, const std::vector<std::string>& from,
                                   const std::vector<std::string>& to) {
  // True when the phrase stands word for word from word i on. The index is tested before the word
  // is read, so a phrase cut off by the end of the document simply does not match.
  const auto starts = [&](std::size_t i, const std::vector<std::string>& phrase) {
    for (std::size_t n = 0; n < phrase.size(); ++n) {
      if (i + n >= words.size() || words[i + n].text != phrase[n]) return false;
    }
    return true;
  };
  std::size_t first = 0;
  while (first < words.size() && !starts(first, from)) ++first;
  // The end is searched only behind the opening phrase, so the same words in an earlier section do
  // not cut the range short.
  std::size_t last = first + from.size();
  while (last < words.size() && !starts(last, to)) ++last;
  // Both phrases are left out of the result. A missing closing phrase takes the range to the end
  // of the document; a missing opening phrase puts both ends at words.size() through std::min,
  // which gives an empty range.
  return {words.begin() + static_cast<std::ptrdiff_t>(std::min(first + from.size(), words.size())),
          words.begin() + static_cast<std::ptrdiff_t>(std::min(last, words.size()))};
}

// Uses the demo case with 1,500.00 a month of income less expenses, above the disposable income of
// 612.50, so the chart has two different lines to label.
class ReadableReport : public DemoSuite {
 protected:
  void SetUp() override {
    DemoSuite::SetUp();
    put_income(4000, 2500);
  }
};

// Type sizes from the words' boxes: poppler's box of a DejaVu word is its
// font size times the family's ascent plus descent, measured here on the
// 16-point title.
TEST_F(ReadableReport, TableTextAtLeast8PointsHeadersAt7OnLetterAndA4) {
  make_big_case(suite_, "BIG", 40);
  for (const char* kase : {"DEMO", "BIG"}) {
    for (const bool a4 : {false, true}) {
      std::vector<std::string> arguments{"report", "--case", kase, "--pdf", "sizes.pdf"};
      if (a4) arguments.emplace_back("--a4");
      ASSERT_EQ(suite_.run(arguments).status, 0);
      const PdfWords pdf = pdf_words_with_boxes("sizes.pdf");
      const auto title = std::find_if(pdf.words.begin(), pdf.words.end(),
                                      [](const PdfWord& w) { return w.page == 1 && w.text == "Chapter"; });
      ASSERT_NE(title, pdf.words.end());
      // Box height for one point of type. If the title's box were 18.6 points high this would be
      // 1.1625, and a table word 9.3 high would come out at 8 points.
      const double per_point = title->height() / 16;
      // Both creditor tables, to the next section's heading.
      const std::vector<PdfWord> table = words_between(pdf.words, {"Creditors", "paid", "through", "the", "plan"},
                                                       {"Monthly", "payment", "the", "plan", "needs"});
      // A heading that is not found gives an empty range, and the loop below would then pass
      // without checking a word.
      ASSERT_GT(table.size(), 100u) << kase;
      int figures = 0;
      for (const PdfWord& w : table) {
        // The running header and the page number lie within 40 points of the top or bottom edge
        // and are set in their own size, so the limits for the table do not apply to them.
        const bool furniture = w.y_max < 40 || w.y_min > pdf.page_height - 40;
        if (furniture) continue;
        const std::string where = std::string(kase) + (a4 ? " A4 " : " Letter ") + w.text;
        // The hundredth of a point absorbs the rounding of the coordinates that pdftotext prints.
        EXPECT_GE(w.height() / per_point, 7 - 0.01) << where;
        // The table's own text, every name and every figure: 8 points.
        if (w.text.find_first_of("0123456789") != std::string::npos || w.text == "NUMBER") {
          EXPECT_GE(w.height() / per_point, 8 - 0.01) << where;
          // Counted so that the check for 8 points cannot pass merely because no word met its
          // condition.
          ++figures;
        }
        // One point of slack at each margin, as a word's box need not end exactly where its cell
        // does.
        EXPECT_LE(w.x_max, pdf.page_width - ReportPages::margin + 1) << where;  // the table fits the page
        EXPECT_GE(w.x_min, ReportPages::margin - 1) << where;
      }
      EXPECT_GT(figures, 50) << kase;
    }
  }
}

TEST_F(ReadableReport, CalendarMonthsBesideMonthNumbersFromTheFirstPayment) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "demo.pdf", "--csv", "demo.csv"}).status, 0);
  const std::string text = pdf_text("demo.pdf");
  const std::string flat = as_one_line(text);
  // The first payment 04/01/26: month 1 is April 2026, month 36 March 2029.
  EXPECT_NE(flat.find("months 1\u201312 (Apr 2026 \u2013 Mar 2027): 1,357.84"), std::string::npos);
  const std::size_t chart_page = text.find("The plan month by month");
  // Cut at the form feed that ends the chart's page, so the months searched below come from the
  // chart and not from the payment lines elsewhere.
  const std::string chart = text.substr(chart_page, text.find('\f', chart_page) - chart_page);
  EXPECT_NE(as_one_line(chart).find("month of the plan: months 1\u201336 (Apr 2026 \u2013 Mar 2029)"),
            std::string::npos)
      << chart;
  for (const char* month : {"Apr 2026", "Sep 2026", "Mar 2027", "Mar 2029"})
    EXPECT_NE(chart.find(month), std::string::npos) << month;  // under months 1, 6, 12 and 36

  // Without a usable first payment date: month numbers only, and no due row.
  store_calculated_plan(suite_.case_of(case_path), 1, PlanTerms{"36", "50 ", "03/02/26", "        "});
  // Plan 1 has been stored again with a blank first payment date, eight spaces wide; new file
  // names keep this report apart from the dated one.
  ASSERT_EQ(suite_.run({"report", "--pdf", "bare.pdf", "--csv", "bare.csv"}).status, 0);
  const std::string bare = as_one_line(pdf_text("bare.pdf"));
  EXPECT_NE(bare.find("Monthly payment: months 1\u201312: 1,357.84"), std::string::npos) << bare;
  // "Secured", the first label of the legend, follows the months directly, which shows that no
  // bracket with calendar months was printed between them.
  EXPECT_NE(bare.find("month of the plan: months 1\u201336 Secured"), std::string::npos);
  EXPECT_EQ(bare.find("Apr 2026"), std::string::npos);
  EXPECT_EQ(read_whole_file("bare.csv")->find("\r\ndue,"), std::string::npos);
}

TEST_F(ReadableReport, PlainWordsForTheDebtorFileNamesInTheNotes) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "demo.pdf"}).status, 0);
  const std::string flat = as_one_line(pdf_text("demo.pdf"));
  const std::size_t notes = flat.find(" Notes ");
  ASSERT_NE(notes, std::string::npos);
  for (const char* word : {"MARDELI", ".INC", ".I13"}) {
    // The text up to this heading is the part meant for the debtor; file and program names may
    // stand from here on.
    const std::size_t tests = flat.find(" Tests ");
    // Before the attorney's Tests section, no program or file names.
    EXPECT_EQ(flat.substr(0, tests).find(word), std::string::npos) << word;
  }
  // The same two amounts do appear in the debtor's part, named in plain words in place of the
  // files they come from.
  EXPECT_NE(flat.find("Monthly income (income and expenses record) 4,000.00"), std::string::npos);
  EXPECT_NE(flat.find("Disposable income (Chapter 13 plan data) 612.50"), std::string::npos);
  EXPECT_NE(flat.find("The income and expenses record is the case's file DEMO.INC, kept by MARDELI; the Chapter 13 "
                      "plan data (the disposable income) is its file DEMO.I13.",
                      notes),
            std::string::npos);
  EXPECT_NE(flat.find("the CSV table names the three payments_total, pool_share and total_paid", notes),
            std::string::npos);
}

TEST_F(ReadableReport, TheChartGivesTheAttorneyItsOwnLabelAndBothIncomeLines) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "demo.pdf"}).status, 0);
  const std::string flat = as_one_line(pdf_text("demo.pdf"));
  // The two lines carry their amounts in the legend, 4,000 less 2,500 for the budget and 612.50
  // from the plan data, so a swapped pair of labels would fail here.
  for (const char* label :
       {"Secured and mortgage creditors", "Priority creditors", "Attorney", "Other fixed creditors", "Unsecured pool",
        "Trustee", "Income less expenses (1,500.00)", "Disposable income (612.50)"})
    EXPECT_NE(flat.find(label), std::string::npos) << label;
}

// In grey print every fill stays apart from the others: the fills that
// share a hatch (or have none) differ in lightness by a fifth of the scale.
TEST(ChartFills, ApartInGreyPrint) {
  for (std::size_t a = 0; a < chart_fills.size(); ++a) {
    // Starting at a + 1 compares each pair once and no fill with itself.
    for (std::size_t b = a + 1; b < chart_fills.size(); ++b) {
      // Fills with different hatches can be told apart by their pattern, so their lightness may be
      // close.
      if (chart_fills[a].hatch != chart_fills[b].hatch) continue;
      // A fifth of the scale is 255 / 5 = 51 levels: greys of 100 and 151 pass, 100 and 150 do
      // not.
      EXPECT_GE(std::abs(grey_level(chart_fills[a].colour) - grey_level(chart_fills[b].colour)), 255.0 / 5)
          << a << " and " << b;
    }
  }
}

// Each document set with ReportPages names itself in the running header of
// every page.
TEST_F(ReadableReport, EachDocumentNamesItselfInItsRunningHeader) {
  ASSERT_EQ(suite_.run({"report", "--pdf", "report.pdf"}).status, 0);
  const CommandResult form = suite_.run({"plan-form", "--pdf", "form.pdf"});
  // The form is judged by the file it leaves, not by its exit status; the error text is shown if
  // there is no file.
  ASSERT_TRUE(std::filesystem::exists("form.pdf")) << form.err;
  ASSERT_EQ(suite_.run({"schedules", "--pdf", "schedules.pdf"}).status, 0);
  const std::vector<std::pair<std::string, std::string>> documents{
      {"report.pdf", "Chapter 13 plan report, made "},
      {"form.pdf", "Chapter 13 plan (Official Form 113 layout), made "},
      {"schedules.pdf", "Schedules I and J, made "},
  };
  for (const auto& [file, header] : documents) {
    const std::string text = pdf_text(file);
    int pages = 0;
    // Takes the text one form feed at a time, as every page must carry the header itself.
    for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
      ++pages;
      EXPECT_NE(text.substr(start, end - start).find(header), std::string::npos) << file << " page " << pages;
    }
    // A text without a form feed would skip the loop and pass unchecked.
    EXPECT_GT(pages, 0) << file;
    // The other two documents must not carry the report's title, which a header shared between
    // them and left unchanged would show.
    if (file != "report.pdf") {
      EXPECT_EQ(text.find("Chapter 13 plan report"), std::string::npos) << file;
    }
  }
}

}  // namespace
}  // namespace tallowmere
