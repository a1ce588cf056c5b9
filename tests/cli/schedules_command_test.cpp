// tallowmere schedules: the case's income and expenses record on stdout, as
// JSON and as PDF, no dependent's name in any of them; a missing, empty or
// damaged record refused with the reason and nothing written.
#include <gtest/gtest.h>

#include <map>

#include "cases/income_record_layout.h"
#include "suite_fixture.h"
#include "support/income_records.h"
#include "support/pdf_text.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::record_with;
using testing::SuiteFixture;

// Take-home pay 2,500 and 1,800, rent 900, food 450, a dependent named
// ZEBULON; the stored totals 4,300 and 1,350 agree with the items.
const std::map<int, std::string> budget{{3, "2500"},      {4, "1800"}, {20, "900"},  {27, "450"}, {58, "ZEBULON"},
                                        {59, "DAUGHTER"}, {60, "9"},   {96, "1350"}, {97, "4300"}};

class SchedulesCommand : public ::testing::Test {
 protected:
  void SetUp() override { suite_.make_suite(); }
  // The bytes are written as given, so a test can also put an empty or damaged record in place.
  void put_record(const std::string& bytes) const { suite_.scratch().put("suite/DATA/DEMO.INC", bytes); }
  CommandResult run(std::vector<std::string> arguments) const {
    // The command and case go in front, leaving each test to name just the options it is about.
    arguments.insert(arguments.begin(), {"schedules", "--case", "DEMO"});
    return suite_.run(arguments);
  }
  SuiteFixture suite_;
};

TEST_F(SchedulesCommand, LaysTheRecordOutOnStdout) {
  put_record(record_with(budget));
  const CommandResult result = run({});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("Schedules I and J of case DEMO, from its income and expenses record DEMO.INC"),
            std::string::npos);
  // The two earners' pay stands in separate columns, and the line below names the record field
  // behind each.
  EXPECT_NE(result.out.find("  7      Take-home pay                                      2,500       1,800\n"
                            "         from field 3 / field 4\n"),
            std::string::npos)
      << result.out;
  // Income 2,500 + 1,800 = 4,300 less expenses 900 + 450 = 1,350 leaves 2,950.
  EXPECT_NE(result.out.find("  23c    Monthly net income                                 2,950\n"), std::string::npos);
  // The dependent is identified by relationship and age, fields 59 and 60. The name in field 58
  // must not get through, as the last check shows.
  EXPECT_NE(result.out.find("1. DAUGHTER, age 9; lives with you: not recorded"), std::string::npos);
  EXPECT_NE(result.out.find("agree with their items"), std::string::npos);
  EXPECT_EQ(result.out.find("ZEBULON"), std::string::npos);
}

TEST_F(SchedulesCommand, WritesJsonAndPdfWithoutAName) {
  std::map<int, std::string> fields = budget;
  fields[96] = "1000";
  put_record(record_with(fields));
  const CommandResult result = run({"--json", "s.json", "--pdf", "s.pdf", "--a4"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "schedules of case DEMO: JSON written to s.json, PDF written to s.pdf\n");
  // The disagreement is a note on stderr, not a failure: the status is 0 and both files are
  // written.
  EXPECT_NE(result.err.find("note: The record's total expenses (field 96) is 1,000 but its items add up to 1,350 "
                            "(350 more): line J 22 uses the items."),
            std::string::npos)
      << result.err;
  const std::string json = suite_.scratch().get("suite/s.json").value_or("");
  EXPECT_NE(json.find("\"23c\": 2950"), std::string::npos) << json;
  EXPECT_NE(json.find("\"relationship\": \"DAUGHTER\""), std::string::npos);
  EXPECT_EQ(json.find("ZEBULON"), std::string::npos);
  const std::string pdf = testing::pdf_text(suite_.scratch() / "suite/s.pdf");
  EXPECT_NE(pdf.find("DAUGHTER, age 9"), std::string::npos);
  EXPECT_NE(pdf.find("2,950"), std::string::npos);
  EXPECT_EQ(pdf.find("ZEBULON"), std::string::npos);

  // With `-` the JSON itself is the whole of stdout, byte for byte what the file received; the
  // summary line must not be mixed in.
  const CommandResult to_stdout = run({"--json", "-"});
  ASSERT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_stdout.out, json);
}

TEST_F(SchedulesCommand, RefusesARecordThatGivesNoSchedules) {
  struct Case {
    // No value means that the file doesn't exist, whereas an empty string means a file of no
    // bytes; the two give different reasons.
    std::optional<std::string> bytes;
    std::string reason;
  };
  std::string damaged = record_with(budget);
  // The replacement is ten characters for ten, so the record keeps its length and the fault is
  // found in field 27, not in the file's size.
  damaged.replace(income_field_offset(27), 10, "       x45");
  const std::vector<Case> cases{
      {std::nullopt, "tallowmere: no schedules of case DEMO: no income and expenses file DEMO.INC\n"},
      {"", "tallowmere: no schedules of case DEMO: DEMO.INC holds no record yet\n"},
      {std::string(1000, ' '), "tallowmere: no schedules of case DEMO: DEMO.INC is damaged (1000 bytes"},
      {damaged, "tallowmere: no schedules of case DEMO: DEMO.INC is damaged (field 27 holds"},
  };
  // A case file beside it, so that the case exists without the record.
  suite_.scratch().put("suite/DATA/DEMO.I13", std::string(1560, ' '));
  for (const Case& c : cases) {
    // The record of the previous pass is removed first, so the case without one really has none.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(suite_.scratch() / "suite/DATA/DEMO.INC");
    if (c.bytes) put_record(*c.bytes);
    const CommandResult result = run({"--json", "s.json", "--pdf", "s.pdf"});
    EXPECT_EQ(result.status, 1) << c.reason;
    EXPECT_EQ(result.out, "");
    // Searching backwards from position 0 can match nowhere but at the start, so this tests that
    // the message begins with the reason.
    EXPECT_EQ(result.err.rfind(c.reason, 0), 0U) << result.err;
    // Both outputs were asked for and neither may appear. Nothing deletes them between passes, so
    // one written wrongly would fail the later passes too.
    EXPECT_FALSE(std::filesystem::exists(suite_.scratch() / "suite/s.json"));
    EXPECT_FALSE(std::filesystem::exists(suite_.scratch() / "suite/s.pdf"));
  }
}

TEST_F(SchedulesCommand, UsageFaults) {
  // A good record is in place, so status 2 comes from the arguments: --a4 with no PDF to apply to,
  // a PDF sent to stdout, and a stray word.
  put_record(record_with(budget));
  EXPECT_EQ(run({"--a4"}).status, 2);
  EXPECT_EQ(run({"--pdf", "-"}).status, 2);
  EXPECT_EQ(run({"extra"}).status, 2);
  // Help is asked for without going through run(), so it has to work with no case named.
  const CommandResult help = suite_.run({"schedules", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tallowmere schedules"), std::string::npos);
  EXPECT_NE(help.out.find("\"totals_disagree\""), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
