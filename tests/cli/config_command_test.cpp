// tallowmere config on a suite folder made by init: set, get and unset
// round trips that keep the file's comments, the environment over the file,
// a per-case trustee rule used for that case only, and the reports under a
// rule.
#include <gtest/gtest.h>

#include <sstream>

#include "calc/calculate_command.h"
#include "casefiles/creditor_import.h"
#include "casefiles/plan_files.h"
#include "files/record_file.h"
#include "settings/settings.h"
#include "suite_fixture.h"
#include "support/pdf_text.h"
#include "views/synopsis.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::EnvironmentGuard;
using testing::SuiteFixture;

// The working folder is part of the state these tests share: after SetUp it is the suite folder,
// which is why the tests name tallowmere.toml and the PDF files without a path. A test that moves
// elsewhere has to allow for that in what it reads afterwards.
class TallowmereConfig : public ::testing::Test {
 protected:
  void SetUp() override { suite_.make_suite(); }
  // A file that can't be read gives "(missing)", so a comparison fails with a readable text
  // instead of an exception from an empty optional.
  std::string settings_text() const { return read_whole_file("tallowmere.toml").value_or("(missing)"); }
  CommandResult run(const std::vector<std::string>& arguments) const { return suite_.run(arguments); }

  SuiteFixture suite_;
  // The guards start each test without these variables, since the environment wins over the file:
  // a percent set in the developer's shell would change the listings and figures expected below.
  EnvironmentGuard no_percent_{"TALLOWMERE_TRUSTEE_PERCENT", std::nullopt};
  EnvironmentGuard no_base_{"TALLOWMERE_TRUSTEE_BASE", std::nullopt};
  EnvironmentGuard no_printer_{"TALLOWMERE_PRINTER", std::nullopt};
  EnvironmentGuard no_delay_{"TALLOWMERE_ESCDELAY", std::nullopt};
};

TEST_F(TallowmereConfig, InitWritesTheCommentedFileWithEveryKey) {
  EXPECT_EQ(settings_text(), default_settings_text());
  const CommandResult listing = run({"config"});
  ASSERT_EQ(listing.status, 0) << listing.err;
  // The listing pads the key, or key and value, so that the # stands at one column; the blanks in
  // the expected strings are part of the check.
  EXPECT_NE(
      listing.out.find("trustee.percent                       # default: none: ten percent added to every payment\n"),
      std::string::npos)
      << listing.out;
  EXPECT_NE(listing.out.find("keys.escape_delay_ms                  # default: 100\n"), std::string::npos);
}

TEST_F(TallowmereConfig, SetGetUnsetRoundTripsKeepTheComments) {
  const std::string original = settings_text();
  struct Case {
    std::string key;
    std::string value;
    std::string shown;  // what `config KEY` prints afterwards
  };
  // The shown column differs from the value where the command normalises it: a percent gets at
  // least one decimal, so 8 reads back as 8.0 while 6.5 stays. The last key is given with a
  // lower-case case name, and the file and the listing have it as SMITH.
  const Case cases[] = {
      {"trustee.percent", "8", "8.0"},
      {"trustee.base", "payments", "payments"},
      {"printer", "|lp -d office", "|lp -d office"},
      {"drives.c", "/srv/cases", "/srv/cases"},
      {"keys.escape_delay_ms", "150", "150"},
      {"case.smith.trustee.percent", "6.5", "6.5"},
  };
  // The keys pile up: each row starts from the file the rows before it left, so the last one also
  // shows that the five earlier settings survive the making of a new table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string before = settings_text();
    const CommandResult set = run({"config", c.key, c.value});
    ASSERT_EQ(set.status, 0) << set.err;
    const std::string after = settings_text();
    // One line more; every line of the file before is still there, in order.
    std::istringstream old_lines(before);
    // The search goes on from the end of the line found last and never back, so a line that was
    // kept but moved up fails just as a lost one does.
    std::size_t at = 0;
    for (std::string line; std::getline(old_lines, line);) {
      at = after.find(line + "\n", at);
      ASSERT_NE(at, std::string::npos) << "lost: " << line;
      at += line.size() + 1;
    }
    EXPECT_EQ(run({"config", c.key}).out, c.shown + "\n");
  }
  // The listing says where each value comes from.
  const CommandResult listing = run({"config"});
  // The expected text stops before the line number, so that a change in the length of the default
  // file doesn't break the test.
  EXPECT_NE(listing.out.find("trustee.percent = 8.0                 # file tallowmere.toml, line "), std::string::npos)
      << listing.out;
  EXPECT_NE(listing.out.find("case.SMITH.trustee.percent = 6.5      # file tallowmere.toml, line "), std::string::npos);
  // Setting a key again replaces its value on its own line.
  ASSERT_EQ(run({"config", "trustee.percent", "9.25"}).status, 0);
  // The neighbouring lines are spelled out to pin the place: a set key stands right under its
  // commented default, and the 8.0 from before is gone, not followed by a second percent line.
  EXPECT_NE(settings_text().find("# percent = 10.0\npercent = 9.25\n# base = \"receipts\"\nbase = \"payments\"\n"),
            std::string::npos)
      << settings_text();
  EXPECT_EQ(run({"config", "trustee.percent"}).out, "9.25\n");

  // Unsetting every key gives the file back as init wrote it, but for the
  // table the per-case key made.
  for (const Case& c : cases) ASSERT_EQ(run({"config", "--unset", c.key}).status, 0) << c.key;
  // Unset takes out the key's line alone. The header of the table made for SMITH stays behind,
  // with the blank line before it.
  EXPECT_EQ(settings_text(), original + "\n[case.SMITH.trustee]\n");
  EXPECT_EQ(run({"config", "trustee.percent"}).status, 1);  // not set, no default value
  // Unlike the percent, the base has a default value, so reading it works again once the key is
  // unset.
  EXPECT_EQ(run({"config", "trustee.base"}).out, "receipts\n");
}

TEST_F(TallowmereConfig, ABadKeyOrValueIsRefusedAndTheFileStays) {
  const std::string original = settings_text();
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Status 1 goes with a key or value the settings refuse, status 2 with a wrongly formed command
  // line, whose message adds the pointer to --help. Each row needs at least two arguments, as the
  // failure message below prints the second.
  const Case cases[] = {
      {{"config", "trustee.percent", "12"},
       1,
       "tallowmere: trustee.percent: '12' is not a percent from 0 to 10 with at most two decimals\n"},
      {{"config", "trustee.base", "gross"},
       1,
       "tallowmere: trustee.base: 'gross' is not \"receipts\" or \"payments\"\n"},
      {{"config", "keys.escape_delay_ms", "0"},
       1,
       "tallowmere: keys.escape_delay_ms: '0' is not whole milliseconds from 10 to 10000\n"},
      {{"config", "colour", "blue"},
       1,
       "tallowmere: no such setting: colour ('tallowmere config --help' lists them)\n"},
      {{"config", "--unset"},
       2,
       "tallowmere: --unset takes one KEY\nTry 'tallowmere config --help' for more information.\n"},
      {{"config", "a", "b", "c"},
       2,
       "tallowmere: unexpected argument 'c'\nTry 'tallowmere config --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    const CommandResult result = run(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments[1];
    EXPECT_EQ(result.err, c.err);
    // Compared after every row, so a refused change that still touched the file shows up at the
    // row that did it.
    EXPECT_EQ(settings_text(), original);
  }
}

TEST_F(TallowmereConfig, ChangesAreMadeInASuiteFolderOnly) {
  std::filesystem::create_directory("elsewhere");
  // The new folder lies inside the suite folder, so ".." in the -C call below is the suite folder
  // again.
  std::filesystem::current_path("elsewhere");
  const CommandResult result = run({"config", "trustee.percent", "8"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("is not a suite folder (it holds no SETUP.DAT)"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists("tallowmere.toml"));
  EXPECT_EQ(run({"-C", "..", "config", "trustee.percent", "8"}).status, 0);
  // -C named the suite folder; the working folder stays.
  EXPECT_FALSE(std::filesystem::exists("tallowmere.toml"));
  // The leading line break matters: without it the commented "# percent" line could satisfy a
  // search for the same ending. A missing file reads as empty and fails.
  EXPECT_NE(read_whole_file("../tallowmere.toml").value_or("").find("\npercent = 8.0\n"), std::string::npos);
}

TEST_F(TallowmereConfig, TheEnvironmentOverridesTheFile) {
  ASSERT_EQ(run({"config", "trustee.percent", "8"}).status, 0);
  // Made only after the file holds 8, and alive to the end of the test, so both listings and the
  // later set run with 7 in force. The value from the environment is shown in the same form as one
  // from the file, 7.0.
  const EnvironmentGuard percent("TALLOWMERE_TRUSTEE_PERCENT", "7");
  EXPECT_EQ(run({"config", "trustee.percent"}).out, "7.0\n");
  EXPECT_NE(run({"config"}).out.find("trustee.percent = 7.0                 # environment TALLOWMERE_TRUSTEE_PERCENT"),
            std::string::npos);
  // Setting the key says the environment still decides.
  const CommandResult set = run({"config", "trustee.percent", "6"});
  EXPECT_EQ(set.err, "tallowmere: note: TALLOWMERE_TRUSTEE_PERCENT is set and overrides trustee.percent while it is\n");
}

TEST_F(TallowmereConfig, ABadSettingsFileStopsTheCommandsThatReadCases) {
  // The bad value stands on the second line, which is the 2 in the expected message. A known key
  // out of range ends the command with status 1.
  replace_file("tallowmere.toml", "[trustee]\npercent = 12.5\n");
  const CommandResult result = run({"case", "list"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "tallowmere: tallowmere.toml:2: trustee.percent: out of range: must be a percent from 0 to 10 with at "
            "most two decimals\n");
  // The key has to stay misspelt: an unknown key is only warned about, and the command goes on to
  // status 0.
  replace_file("tallowmere.toml", "[trustee]\npercnt = 8\n");
  const CommandResult warned = run({"case", "list"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err, "tallowmere: warning: tallowmere.toml:2: trustee.percnt: unknown key, ignored\n");
}

TEST_F(TallowmereConfig, TheFilesDriveRootReachesTheCasePathsUnlessTheEnvironmentSetsIt) {
  // This folder must not be created. The failure that names its DATA folder is the proof that
  // C:\DATA was looked up under the root from the file.
  const std::filesystem::path elsewhere = suite_.scratch() / "elsewhere";
  ASSERT_EQ(run({"config", "drives.C", elsewhere.string()}).status, 0);
  const CommandResult moved = run({"case", "list"});
  EXPECT_EQ(moved.status, 1);
  EXPECT_EQ(moved.err, "tallowmere: the data folder " + (elsewhere / "DATA").string() + " does not exist\n");
  // The environment's root wins over the file's.
  const EnvironmentGuard drive("TALLOWMERE_DRIVE_C", std::filesystem::current_path().string());
  EXPECT_EQ(run({"case", "list"}).status, 0);
}

// Two cases with the worked example's plan in slot 1, calculated with the
// ten percent on top.
class TallowmereCaseRules : public TallowmereConfig {
 protected:
  void SetUp() override {
    // The suite folder must exist and be the working folder before the cases are made; the CSV
    // goes into the scratch folder above it, hence "../example.csv".
    TallowmereConfig::SetUp();
    suite_.scratch().put("example.csv",
                         "name,claim,value,type,intent\n"
                         "CAR LENDER,10000,6000,S,T\n"
                         "CARD BANK,9000,,U,N\n");
    // Both cases are calculated before a test sets a trustee rule, so their stored figures carry
    // ten percent added to the payments. The tests rely on this when they set a rule and compare.
    // Within a case the order counts too: slot 1 is filled by the import, read, calculated and
    // written back for the commands to find.
    for (const char* name : {"OTHER", "EXAMPLE"}) {
      ASSERT_EQ(run({"case", "new", name, "--creditors", "../example.csv", "--attorney", "COUNSEL,1200"}).status, 0);
      const std::string path = std::string("C:\\DATA\\") + name;
      import_case_creditors(suite_.case_of(path), 1);
      Plan plan = read_stored_plan(suite_.case_of(path), 1);
      plan.value(pv::plan_duration) = "36";
      plan.value(pv::unsecured_percent) = "50 ";
      calculate_whole_plan(plan);
      write_stored_plan(suite_.case_of(path), 1, plan);
    }
  }
  // Blank lines are kept as empty strings, so an index is a line's position in the output. The
  // status is checked with EXPECT because ASSERT can't be used in a function that returns a value.
  std::vector<std::string> estimate_lines(const std::string& name) const {
    const CommandResult estimate = run({"estimate", "--case", name});
    EXPECT_EQ(estimate.status, 0) << estimate.err;
    std::vector<std::string> lines;
    std::istringstream in(estimate.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(TallowmereCaseRules, ThePerCaseRuleHoldsForThatCaseOnly) {
  ASSERT_EQ(run({"config", "case.EXAMPLE.trustee.percent", "10"}).status, 0);
  const std::vector<std::string> example = estimate_lines("EXAMPLE");
  // The count is asserted first because the lines below are taken by index.
  ASSERT_EQ(example.size(), 18U);
  // Ten percent of receipts leaves 90 of every 100 paid in, so the fee is 10 / 90 = 11.11% on top
  // of the rest.
  EXPECT_EQ(example[1], "TRUSTEE FEE: 10.00% OF RECEIPTS (11.11% ADDED)");
  // A payment of about 407.48 before the fee gives 407.48 / 0.9 = 452.76 here, and 407.48 x 1.1 =
  // 448.23 for the other case, which has no rule.
  EXPECT_EQ(example[5].substr(0, 26), " 36                 452.76");
  const std::vector<std::string> other = estimate_lines("OTHER");
  ASSERT_EQ(other.size(), 18U);
  // Without a rule the fee line is left blank, not dropped, so both estimates have 18 lines and
  // the same indexes.
  EXPECT_EQ(other[1], "");
  EXPECT_EQ(other[5].substr(0, 26), " 36                 448.23");
}

TEST_F(TallowmereCaseRules, TheSynopsisKeepsItsBytesAndSaysWhichRuleTheStoredFiguresFollow) {
  const std::string printed = synopsis_printout(read_stored_plan(suite_.case_of("C:\\DATA\\EXAMPLE"), 1));
  const CommandResult plain = run({"synopsis", "--case", "EXAMPLE"});
  EXPECT_EQ(plain.out, printed);
  EXPECT_EQ(plain.err, "");

  // Setting the rule recalculates nothing: the stored plan still has the old figures. The remark
  // about it goes to the error stream, which keeps the printout equal byte for byte.
  ASSERT_EQ(run({"config", "trustee.percent", "8"}).status, 0);
  const CommandResult under_rule = run({"synopsis", "--case", "EXAMPLE"});
  EXPECT_EQ(under_rule.status, 0);
  EXPECT_EQ(under_rule.out, printed);
  EXPECT_EQ(under_rule.err,
            "tallowmere: note: STORED TRUSTEE FIGURES: 10% ADDED TO EVERY PAYMENT, NOT THE RULE IN FORCE\n");
}

// The text of a PDF as pdftotext reads it, on one line.
std::string pdf_words(const std::string& file) {
  std::string text = testing::command_output("pdftotext " + testing::quoted(file) + " -");
  // A sentence in the report may wrap at any word, so line breaks become blanks and the searches
  // can use whole phrases.
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

TEST_F(TallowmereCaseRules, ThePdfReportNamesTheRuleAndWhichRuleTheStoredFiguresFollow) {
  ASSERT_EQ(run({"config", "case.EXAMPLE.trustee.percent", "8"}).status, 0);
  const CommandResult made = run({"report", "--case", "EXAMPLE", "--pdf", "example.pdf"});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string words = pdf_words("example.pdf");
  // Only the percent is set, so the base is the default, receipts, and the wording is a share of
  // what is paid in.
  EXPECT_NE(words.find("The trustee receives 8.00% of what the debtor pays in"), std::string::npos) << words;
  EXPECT_NE(words.find("The stored figures follow another rule, ten percent added to every payment"),
            std::string::npos);
  ASSERT_EQ(run({"report", "--case", "OTHER", "--pdf", "other.pdf"}).status, 0);
  EXPECT_NE(pdf_words("other.pdf")
                .find("The trustee receives ten percent of every payment, added to it (half a cent rounded up each"),
            std::string::npos);
  // With no rule set, the stored figures already follow what is in force and the remark must be
  // absent. The search just before has to find its sentence, so an empty text can't pass this
  // test.
  EXPECT_EQ(pdf_words("other.pdf").find("stored figures"), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
