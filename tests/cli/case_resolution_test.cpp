// A command finds its case once: the demo case's report (PDF and CSV) and
// its other commands resolve the case's folder through the command's drive
// map exactly once, with -C as without it, and -C leaves the working folder
// and the place of the files named on the command line as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/calculate_command.h"
#include "casefiles/plan_files.h"
#include "demo_suite.h"
#include "files/record_file.h"
#include "support/pdf_text.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::pdf_text;
using testing::SuiteFixture;

// The demo case with its plan calculated in slot 1.
class CaseResolution : public testing::DemoSuiteFolder {
 protected:
  void SetUp() override {
    DemoSuiteFolder::SetUp();
    Plan plan = read_stored_plan(demo_case(), 1);
    plan.value(pv::plan_duration) = "36";
    plan.value(pv::unsecured_percent) = "50 ";
    calculate_whole_plan(plan);
    write_stored_plan(demo_case(), 1, plan);
  }

  // Runs the command and gives how often its drive map resolved a path.
  int resolutions(const std::vector<std::string>& arguments) const {
    int count = 0;
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_tallowmere(arguments, out, err, suite_.sources(), &count);
    EXPECT_EQ(status, 0) << arguments[2] << ": " << err.str();
    return count;
  }
};

TEST_F(CaseResolution, TheReportResolvesTheCaseFolderOnce) {
  EXPECT_EQ(resolutions({"-C", "suite", "report", "--pdf", "report.pdf", "--csv", "table.csv"}), 1);
  // The files named on the command line are taken from where tallowmere was
  // started, as they were when -C changed into the suite folder.
  EXPECT_TRUE(std::filesystem::exists(suite_.scratch() / "report.pdf"));
  EXPECT_TRUE(std::filesystem::exists(suite_.scratch() / "table.csv"));
  EXPECT_FALSE(std::filesystem::exists(suite_.scratch() / "suite/report.pdf"));
  EXPECT_EQ(std::filesystem::current_path(), suite_.scratch().path());

  // The same from inside the suite folder, and with the case named.
  std::filesystem::current_path(suite_.scratch() / "suite");
  EXPECT_EQ(resolutions({"report", "--pdf", "r.pdf", "--csv", "r.csv", "--case", "demo"}), 1);
  EXPECT_TRUE(std::filesystem::exists(suite_.scratch() / "suite/r.pdf"));
  // The same report either way, the excluded creditor's type and claim
  // included.
  EXPECT_EQ(read_whole_file(suite_.scratch() / "suite/r.csv"), read_whole_file(suite_.scratch() / "table.csv"));
  const std::string text = pdf_text(suite_.scratch() / "report.pdf");
  EXPECT_EQ(text, pdf_text(suite_.scratch() / "suite/r.pdf"));
  std::string spaced;  // every run of blanks one blank
  for (const char c : text) {
    if (c != ' ' || spaced.empty() || spaced.back() != ' ') spaced += c;
  }
  if (!text.empty()) {
    EXPECT_NE(spaced.find("J. MARSH (FAMILY LOAN) E 2,000.00 marked excluded"), std::string::npos) << text;
  }
}

TEST_F(CaseResolution, EveryCaseCommandResolvesTheCaseFolderOnce) {
  const std::vector<std::vector<std::string>> commands{
      {"synopsis"},
      {"estimate", "--slot", "1"},
      {"compare"},
      {"solve", "--payment", "500"},
      {"solve", "--disposable", "--csv"},
      {"solve", "--payment", "1000", "--duration", "48", "--store", "3"},
      {"case", "list"},
  };
  for (std::vector<std::string> arguments : commands) {
    arguments.insert(arguments.begin(), {"-C", "suite"});
    EXPECT_EQ(resolutions(arguments), 1) << arguments[2];
  }
  // check ends with the tests' status; its case is found once all the same.
  int count = 0;
  std::ostringstream out;
  std::ostringstream err;
  run_tallowmere({"-C", "suite", "check"}, out, err, suite_.sources(), &count);
  EXPECT_EQ(count, 1) << err.str();
  EXPECT_TRUE(out.str().starts_with("Case DEMO, plan 1:\n")) << out.str();
}

}  // namespace
}  // namespace tallowmere
