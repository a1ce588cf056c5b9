// Ctrl+P to a ".pdf" print destination and `tallowmere synopsis --pdf`: the
// printed text typeset page by page, read back with pdftotext; every other
// destination still gets the printer's bytes.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "casefiles/plan_files.h"
#include "editor/synopsis_printing.h"
#include "pdf/pdf_document.h"
#include "print/printer.h"
#include "print/typesetter_module.h"
#include "reports/report_fixture.h"
#include "terminal/scripted_console.h"
#include "views/synopsis.h"

namespace tallowmere {
namespace {

using namespace testing;

using Pages = std::vector<std::vector<std::string>>;

// The lines of each page as pdftotext lays them out with the typesetter's
// pitch: the left margin and trailing blanks removed, blank lines at a
// page's end dropped.
Pages pages_read_back(const std::filesystem::path& pdf, const std::string& printed) {
  // pdftotext -fixed sets the text on a grid of one character width in points, so the pitch has to
  // come from the same text and paper size as the PDF; another width could shift the columns and
  // spoil the comparison.
  const PrintedTextPitch pitch = printed_text_pitch(printed, PaperSize::letter);
  std::ostringstream fixed;
  fixed << std::fixed;
  fixed.precision(6);
  fixed << pitch.character_width;
  const std::string text = pdf_text(pdf, "-fixed " + fixed.str());
  Pages pages(1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::size_t feed = 0;
    // pdftotext ends a page with a form feed, which getline delivers at the front of the next
    // page's first line. The new page is therefore opened before the line is stored.
    while ((feed = line.find('\f')) != std::string::npos) {
      pages.emplace_back();
      line.erase(feed, 1);
    }
    pages.back().push_back(line);
  }
  // The feed after the last page has opened one page too many, holding a single empty line. With
  // no output at all, the first page still has no lines and goes too.
  if (pages.back().empty() || (pages.back().size() == 1 && pages.back()[0].empty())) pages.pop_back();
  const std::string margin(static_cast<std::size_t>(pitch.left_margin_characters), ' ');
  for (auto& page : pages) {
    for (std::string& line : page) {
      EXPECT_TRUE(line.empty() || line.starts_with(margin)) << line;
      // A failed expectation does not stop the loop, and substr throws when its start lies past
      // the end, so the cut is held to the line's own length.
      line = trim_right(line.substr(std::min(line.size(), margin.size())));
    }
    while (!page.empty() && page.back().empty()) page.pop_back();
  }
  return pages;
}

// The expected side of the comparison gets the same trimming as pages_read_back, so blanks at the
// end of a line or page cannot make the two differ.
Pages pages_printed(const std::string& printed) {
  Pages pages = printed_pages(printed);
  for (auto& page : pages) {
    for (std::string& line : page) line = trim_right(line);
    while (!page.empty() && page.back().empty()) page.pop_back();
  }
  return pages;
}

// A PDF's bytes without the moment cairo wrote into it.
std::string without_creation_date(const std::string& pdf) {
  return std::regex_replace(pdf, std::regex(R"(/CreationDate \([^)]*\))"), "/CreationDate ()");
}

class PrintToPdf : public DemoSuite {};

TEST_F(PrintToPdf, CtrlPPrintsTheDemoPlanPageByPage) {
  const Plan plan = read_stored_plan(suite_.case_of(case_path), 1);
  const std::string printed = synopsis_printout(plan);
  const std::string pdf = (std::filesystem::current_path() / "synopsis.pdf").string();
  ScriptedConsole console({DosKey::character(chr::enter)});
  const PrintOutcome outcome = print_synopsis(console, plan, printer_destination(pdf, std::nullopt));
  EXPECT_TRUE(outcome.printed);
  EXPECT_EQ(outcome.message, "PRINTED TO " + pdf);

  const Pages expected = pages_printed(printed);
  ASSERT_EQ(expected.size(), 2u);  // seven sets of six months: a form feed after the first page
  EXPECT_EQ(pdf_page_count(pdf), 2);
  EXPECT_EQ(pages_read_back(pdf, printed), expected);
  EXPECT_TRUE(expected[0][0].starts_with("       S Y N O P S I S"));

  // The command line's PDF is the same text.
  const CommandResult result = suite_.run({"synopsis", "--pdf", "command.pdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "synopsis of case DEMO written to command.pdf\n");
  EXPECT_EQ(pages_read_back("command.pdf", printed), expected);
  ASSERT_EQ(suite_.run({"synopsis", "--pdf", "a4.pdf", "--a4"}).status, 0);
  EXPECT_NE(command_output("pdfinfo a4.pdf").find("(A4)"), std::string::npos);
}

// The printer typesets through the module it loads when it prints (veldor
// links no cairo): the same document, byte for byte but the date, as the
// typesetter the command line links gives, on both papers; the module is
// the one beside the program.
TEST_F(PrintToPdf, ThePrintersModuleTypesetsTheSameDocumentAsTheLinkedTypesetter) {
  const std::string printed = synopsis_printout(read_stored_plan(suite_.case_of(case_path), 1));
  for (const PaperSize paper : {PaperSize::letter, PaperSize::a4}) {
    const std::string linked = typeset_printed_text(printed, paper);
    const std::string loaded = typeset_with_module(printed, paper);
    ASSERT_TRUE(loaded.starts_with("%PDF-"));
    EXPECT_EQ(without_creation_date(loaded), without_creation_date(linked));
  }
  EXPECT_EQ(send_to_printer(printed, printer_destination("veldor.pdf", std::nullopt)), "PRINTED TO veldor.pdf");
  EXPECT_EQ(without_creation_date(*read_whole_file("veldor.pdf")),
            without_creation_date(typeset_printed_text(printed, PaperSize::letter)));
  EXPECT_EQ(pages_read_back("veldor.pdf", printed), pages_printed(printed));

  const std::vector<std::string> places = typesetter_module_places();
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.front(),
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / typesetter_module_file).string());
}

TEST_F(PrintToPdf, EveryOtherDestinationGetsThePrintersBytes) {
  const std::string printed = synopsis_printout(read_stored_plan(suite_.case_of(case_path), 1));
  for (const std::string name : {"synopsis.prn", "synopsis.pdf.txt", "synopsispdf"}) {
    EXPECT_EQ(send_to_printer(printed, printer_destination(name, std::nullopt)), "PRINTED TO " + name);
    EXPECT_EQ(read_whole_file(name), printed) << name;
  }
  send_to_printer(printed, printer_destination("SYNOPSIS.PDF", std::nullopt));
  EXPECT_TRUE(read_whole_file("SYNOPSIS.PDF")->starts_with("%PDF-"));
}

TEST_F(PrintToPdf, AFolderThatCannotTakeThePdfIsReportedAndLeavesNothing) {
  ScriptedConsole console({DosKey::character(chr::enter)});
  const PrintOutcome outcome = print_synopsis(console, read_stored_plan(suite_.case_of(case_path), 1),
                                              printer_destination("no-such-folder/synopsis.pdf", std::nullopt));
  EXPECT_FALSE(outcome.printed);
  EXPECT_TRUE(outcome.message.starts_with("NOT PRINTED: ")) << outcome.message;
  EXPECT_NE(outcome.message.find("no-such-folder/synopsis.pdf"), std::string::npos) << outcome.message;
  EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

}  // namespace
}  // namespace tallowmere
