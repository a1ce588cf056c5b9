// tallowmere report and compare: what they write and say, and how they
// fail (a clear message, status 1, no file touched).
#include <gtest/gtest.h>

#include <sstream>

#include "casefiles/plan_files.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "reports/report_case.h"
#include "reports/report_fixture.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using namespace testing;

// Runs the report and compare commands against the demo case and checks status, standard output,
// error text and the files left in the current folder. The fixture tests go through suite_.run,
// first shaping the case with helpers that mark, store or erase a plan slot. Those slot changes
// last until undone, so the order of steps within a test matters. The final test needs no demo
// case: it calls the slot chooser directly on an empty scratch folder.
class ReportCommand : public DemoSuite {};

TEST_F(ReportCommand, FailuresSayWhyAndWriteNothing) {
  // Put under suite/ but read back below as plain old.pdf, because the tests run with the suite
  // folder as the current one.
  suite_.scratch().put("suite/old.pdf", "the old report");
  mark_plan_slot(suite_.case_of(case_path), 3, true);  // in use, but its files are gone
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Status 2 marks a command line that is wrong in itself, and its message ends with a pointer to
  // --help. Status 1 marks a well-formed command that the stored data cannot satisfy. The last two
  // rows depend on slot 3 having been marked above; compare meets it without naming a slot.
  const std::vector<Case> cases{
      {{"report"},
       2,
       "tallowmere: give --pdf FILE, --csv FILE or both\nTry 'tallowmere report --help' for more information.\n"},
      {{"report", "--pdf", "old.pdf", "--slot", "4"},
       2,
       "tallowmere: --slot wants 1, 2 or 3\nTry 'tallowmere report --help' for more information.\n"},
      {{"report", "--csv", "x.csv", "--a4"},
       2,
       "tallowmere: --a4 belongs to --pdf\nTry 'tallowmere report --help' for more information.\n"},
      {{"report", "--pdf", "old.pdf", "--slot", "2"}, 1, "tallowmere: plan 2 of case DEMO is empty\n"},
      {{"report", "--pdf", "old.pdf", "--case", "NOPE"},
       1,
       "tallowmere: there is no case NOPE in " + (std::filesystem::current_path() / "DATA").string() + "\n"},
      {{"report", "--pdf", "old.pdf", "--slot", "3"},
       1,
       "tallowmere: plan 3 of case DEMO is marked in use but its file C:\\DATA\\DEMO.PL3 is missing or "
       "empty\n"},
      {{"compare"},
       1,
       "tallowmere: plan 3 of case DEMO is marked in use but its file C:\\DATA\\DEMO.PL3 is missing or "
       "empty\n"},
  };
  for (const Case& c : cases) {
    const CommandResult result = suite_.run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments.back();
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(read_whole_file("old.pdf"), "the old report");
  EXPECT_FALSE(std::filesystem::exists("x.csv"));

  // A folder that cannot take the file: neither file is written.
  mark_plan_slot(suite_.case_of(case_path), 3, false);
  // Only the PDF's folder is missing; r.csv could be written where it is. Its absence afterwards
  // shows that one bad output holds back the other.
  const CommandResult result = suite_.run({"report", "--pdf", "no-such-folder/r.pdf", "--csv", "r.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("tallowmere: cannot write ")) << result.err;
  EXPECT_TRUE(result.err.ends_with("/no-such-folder/r.pdf: No such file or directory\n")) << result.err;
  EXPECT_FALSE(std::filesystem::exists("r.csv"));
  // An existing report is replaced whole.
  ASSERT_EQ(suite_.run({"report", "--pdf", "old.pdf"}).status, 0);
  EXPECT_TRUE(read_whole_file("old.pdf")->starts_with("%PDF-"));
  // directory_iterator skips "." and "..", so a name with a leading dot here is a real entry, such
  // as a temporary file left by one of the runs above.
  std::vector<std::string> leftovers;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename().string().starts_with(".")) leftovers.push_back(entry.path().string());
  }
  EXPECT_TRUE(leftovers.empty());
}

TEST_F(ReportCommand, AFullDiskLeavesTheOldFilesWhole) {
  suite_.scratch().put("suite/r.pdf", "the old report");
  suite_.scratch().put("suite/r.csv", "the old table");
  for (const FileOp op : {FileOp::write, FileOp::fsync, FileOp::rename}) {
    for (const std::string option : {"--pdf", "--csv"}) {
      // The fault is cleared straight after the run, before anything is checked, so it cannot
      // reach the next round or the reads at the end.
      set_file_fault({op, 1, ENOSPC, false});
      const CommandResult result = suite_.run({"report", option, "r." + option.substr(2)});
      clear_file_fault();
      EXPECT_EQ(result.status, 1) << option;
      EXPECT_TRUE(result.err.ends_with("r." + option.substr(2) + ": No space left on device\n")) << result.err;
    }
  }
  // Compared once, after all six runs (three operations times two options), so damage done by any
  // of them shows here.
  EXPECT_EQ(read_whole_file("r.pdf"), "the old report");
  EXPECT_EQ(read_whole_file("r.csv"), "the old table");
}

TEST_F(ReportCommand, CompareShowsThePlansSideBySideIn80Columns) {
  // Slot 2 stays empty, so the table must keep a blank column between two filled ones. Duration
  // (36 against 60) and percent (50 against 100) differ and get the star; the dates and income
  // agree and do not.
  store_calculated_plan(suite_.case_of(case_path), 3, PlanTerms{"60", "100", "03/02/26", "04/01/26"});
  const CommandResult result = suite_.run({"compare", "--case", "demo"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream in(result.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    lines.push_back(line);
  }
  // Labels take 26 characters and each plan 18, so three plans fill 26 + 3 * 18 = 80 columns.
  const std::vector<std::string> expected{
      "Plans of case DEMO side by side (* marks a figure in which they differ)",
      "",
      "                          PLAN 1            PLAN 2 (empty)    PLAN 3",
      "* Plan duration (months)  36                                  60",
      "* Unsecured percent       50                                  100",
      "  Filing date             03/02/26                            03/02/26",
      "  First payment date      04/01/26                            04/01/26",
      "  Disposable income       612.5                               612.5",
  };
  // Stops the test if the output is too short, since the iterator range below would otherwise run
  // past the end of lines.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // The figures agree with each other: 12 * 1357.84 + 24 * 1357.83 = 16294.08 + 32587.92 = 48,882.
  // The leading newline ties each match to the start of a line, and the second payment range
  // continues without a label or star.
  EXPECT_NE(result.out.find("\n* Monthly payment         1-12: 1357.84"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n                          13-36: 1357.83"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n* Total paid into plan    48,882"), std::string::npos) << result.out;

  // With plan 3 gone only plan 1 is left, so there is nothing to differ from and no star may
  // appear.
  erase_stored_plan(suite_.case_of(case_path), 3);
  const CommandResult one = suite_.run({"compare"});
  EXPECT_TRUE(one.out.starts_with("Plans of case DEMO side by side: only one plan is stored\n")) << one.out;
  EXPECT_EQ(one.out.find("* "), std::string::npos);
}

TEST_F(ReportCommand, ReportWritesBothFilesAndSaysWhere) {
  // Gives one option as two words and the other with an equals sign, so both spellings are
  // covered.
  const CommandResult result = suite_.run({"report", "--slot", "1", "--pdf", "r.pdf", "--csv=r.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "plan 1 of case DEMO: report written to r.pdf, table written to r.csv\n");
  EXPECT_TRUE(read_whole_file("r.pdf")->starts_with("%PDF-"));
  EXPECT_TRUE(read_whole_file("r.csv")->starts_with("kind,row,name,"));
}

TEST_F(ReportCommand, HelpDescribesReportAndCompare) {
  const std::string main_help = suite_.run({"--help"}).out;
  EXPECT_NE(main_help.find("  report [--slot N] [--case NAME] --pdf FILE --csv FILE [--a4]\n"), std::string::npos);
  EXPECT_NE(main_help.find("  compare [--case NAME]\n"), std::string::npos);
  // Both commands share one help text, so compare --help also opens with the usage line of report.
  for (const std::string command : {"report", "compare"}) {
    const CommandResult help = suite_.run({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tallowmere report [--case NAME] [--slot N] [--pdf FILE] [--csv FILE]"));
    EXPECT_NE(help.out.find("compare prints the stored plans side by side"), std::string::npos);
  }
  EXPECT_NE(suite_.run({"synopsis", "--help"}).out.find("--pdf FILE"), std::string::npos);
}

// A case with no stored plan is named with the folder its plan files are
// looked for in.
TEST(ReportSlot, ACaseWithoutAStoredPlanIsNamedWithItsFolder) {
  const ScratchFolder folder;
  const Case kase("DEMO", "C:\\DATA\\DEMO", folder.path());
  try {
    // Slot 0 lies outside the 1 to 3 that --slot accepts, yet the error expected is about the
    // missing plan, not the number.
    chosen_report_slot(kase, 0);
    // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
    // below does not see it.
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    // The message carries the scratch folder's own path, not the C:\DATA\DEMO name the case was
    // also given.
    EXPECT_EQ(std::string(error.what()),
              "case DEMO in " + folder.path().string() + " has no stored plan: make one in the plan editor first");
  }
}

}  // namespace
}  // namespace tallowmere
