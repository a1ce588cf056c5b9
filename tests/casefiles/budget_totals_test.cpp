// The two totals of the case's income and expenses record, read from the
// places where MARDELI keeps them (characters 1718-1727 total expenses,
// 1728-1737 total income); the case's budget readers, which give a figure
// only from a sound record and else say why it is not known.
#include "casefiles/budget_totals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "casefiles/case_budget.h"
#include "cases/income_record_layout.h"
#include "cases/plan_data_layout.h"
#include "platform/error.h"
#include "platform/text.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

TEST(BudgetTotals, ReadWhereMardeliKeepsTheTotals) {
  // The rest of the record is filled with nines, so a field read one character too early or too
  // late would pick up a 9 and give a wrong total. Offsets count from 0, so offset 1717 is
  // character 1718.
  std::string record(static_cast<std::size_t>(income_record_length), '9');
  record.replace(1717, 10, "      3237");
  record.replace(1727, 10, "      3850");
  const BudgetTotals totals = budget_totals_of(record);
  EXPECT_EQ(totals.income, 3850);
  EXPECT_EQ(totals.expenses, 3237);
  EXPECT_EQ(budget_totals_of("").income, 0);  // a record not yet written reads as blanks
  EXPECT_EQ(budget_totals_of("").expenses, 0);
}

// The numbers are written out so that a change to the layout shows up here: 1717 + 10 = 1727 is
// where income starts, and 1727 + 10 = 1737 is the end of the record.
TEST(BudgetTotals, TheTotalsAreTheLastTwoFieldsOfTheRecord) {
  EXPECT_EQ(income_record_length, 1737);
  EXPECT_EQ(income_field_offset(total_field::expenses), 1717u);
  EXPECT_EQ(income_field_offset(total_field::income), 1727u);
  EXPECT_EQ(field_place(total_field::income).width, amount_text_width);
}

// A record of blanks with the given totals in fields 96 and 97.
std::string income_record(const std::string& expenses, const std::string& income) {
  // Expenses come before income in the record. 1717 blanks and two fields of ten make exactly 1737
  // characters, the length a sound record must have; a longer text passed in would have to fit its
  // ten places.
  return std::string(1717, ' ') + right_justify(expenses, 10) + right_justify(income, 10);
}

// The figure takes the last ten places, characters 1551-1560, after 1550 blanks. The half-record
// case below relies on this length: cutting off the first 780 characters leaves 780.
std::string plan_data_record(const std::string& disposable) {
  return std::string(plan_data_disposable_offset, ' ') + right_justify(disposable, 10);
}

// The case C:\DATA\DEMO in a scratch suite folder (drive C is the suite
// folder).
class CaseBudget : public ::testing::Test {
 protected:
  void put(const std::string& name, const std::string& bytes) const { scratch_.put("DATA/" + name, bytes); }

  // The case, its folder resolved now.
  Case kase() const { return case_at(case_path, DriveMap(scratch_.path())); }

  // The test framework builds a new fixture object for each test, so each one starts with its own
  // scratch folder and no files from another.
  testing::ScratchFolder scratch_;
  const std::string case_path = "C:\\DATA\\DEMO";
};

TEST_F(CaseBudget, EachStateOfTheIncomeFileSaysItself) {
  // The folder is made before the loop, so that in the first case it is the file that is missing
  // and not the folder around it.
  std::filesystem::create_directory(scratch_.path() / "DATA");
  // Cents are expected just for a sound record: (3000 - 2388) x 100 = 61200, and (2000 - 1387.5) x
  // 100 = 61250. In the other states the figure is empty and the reason says why. For damage the
  // reason names the field and quotes what it holds, without the leading blanks and with NUL bytes
  // written as \x00.
  const struct {
    const char* what;
    std::optional<std::string> content;  // nullopt: no file
    RecordState state;
    std::optional<double> cents;
    std::string reason;
  } cases[] = {
      {"no file", std::nullopt, RecordState::missing, std::nullopt, "no income and expenses file DEMO.INC"},
      {"an empty file", "", RecordState::no_record, std::nullopt, "DEMO.INC holds no record yet"},
      {"a sound record", income_record("2388", "3000"), RecordState::sound, 61200, ""},
      {"a total with cents", income_record("1387.5", "2000"), RecordState::sound, 61250, ""},
      {"letters in an amount", income_record("x1", "3000"), RecordState::damaged, std::nullopt,
       "DEMO.INC is damaged (field 96 holds 'x1')"},
      {"NUL bytes", std::string(1737, '\0'), RecordState::damaged, std::nullopt,
       "DEMO.INC is damaged (field 3 holds '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00')"},
      {"short", std::string(100, ' '), RecordState::damaged, std::nullopt,
       "DEMO.INC is damaged (100 bytes, not one record of 1737)"},
  };
  for (const auto& c : cases) {
    // Clears away the file of the case before; without this the case with no file could read an
    // old one if the table were put in another order. Removing a file that does not exist is no
    // error.
    std::filesystem::remove(scratch_.path() / "DATA" / "DEMO.INC");
    if (c.content) put("DEMO.INC", *c.content);
    const BudgetReading reading = read_income_less_expenses(kase());
    EXPECT_EQ(reading.state, c.state) << c.what;
    EXPECT_EQ(reading.cents, c.cents) << c.what;
    EXPECT_EQ(reading.unknown_reason, c.reason) << c.what;
    // A second reading must agree with the first, so a reading may not change what the next one
    // finds.
    EXPECT_EQ(read_income_less_expenses(kase()).cents, c.cents) << c.what;
    // The two readers share their states and reasons: the totals are present exactly where the
    // difference in cents is.
    const BudgetTotalsReading totals = read_case_budget_totals(kase());
    EXPECT_EQ(totals.state, c.state) << c.what;
    EXPECT_EQ(totals.totals.has_value(), c.cents.has_value()) << c.what;
    EXPECT_EQ(totals.unknown_reason, c.reason) << c.what;
    EXPECT_EQ(read_case_budget_totals(kase()).totals.has_value(), c.cents.has_value()) << c.what;
  }
  // The loop leaves a file of 100 bytes behind, which this empties. The text for display is the
  // reason with "not known: " before it.
  put("DEMO.INC", "");
  EXPECT_EQ(read_income_less_expenses(kase()).not_known_text(), "not known: DEMO.INC holds no record yet");
}

TEST_F(CaseBudget, TotalsThatDisagreeWithTheirItemsAreTakenAsStored) {
  // Food 450 and nothing else, but the stored totals say 3237 and 3850:
  // MARDELI keeps running totals, so the record is sound and the totals rule.
  std::string record = income_record("3237", "3850");
  // Ten characters replace ten, so the record keeps its length and is not taken for damaged. The
  // expected difference comes from the stored totals: (3850 - 3237) x 100 = 61300.
  record.replace(income_field_offset(27), 10, "       450");
  put("DEMO.INC", record);
  const BudgetTotalsReading reading = read_case_budget_totals(kase());
  ASSERT_TRUE(reading.totals) << reading.unknown_reason;
  EXPECT_EQ(reading.totals->income, 3850);
  EXPECT_EQ(reading.totals->expenses, 3237);
  EXPECT_EQ(read_income_less_expenses(kase()).cents, 61300);
}

TEST_F(CaseBudget, EachStateOfThePlanDataFileSaysItself) {
  std::filesystem::create_directory(scratch_.path() / "DATA");
  // A blank figure in a full record is a known 0, unlike an empty file, which gives no figure. The
  // line end and end-of-file mark add three bytes after the 1560 without making the record
  // damaged.
  const struct {
    const char* what;
    std::optional<std::string> content;
    RecordState state;
    std::optional<double> cents;
    std::string reason;
  } cases[] = {
      {"no file", std::nullopt, RecordState::missing, std::nullopt, "no Chapter 13 income file DEMO.I13"},
      {"an empty file", "", RecordState::no_record, std::nullopt, "DEMO.I13 holds no record yet"},
      {"a sound record", plan_data_record("612.50"), RecordState::sound, 61250, ""},
      {"with a DOS line end and end-of-file mark", plan_data_record("845.25") + "\r\n\x1a", RecordState::sound, 84525,
       ""},
      {"a blank disposable income", plan_data_record(""), RecordState::sound, 0, ""},
      {"NUL bytes", std::string(1560, '\0'), RecordState::damaged, std::nullopt,
       "DEMO.I13 is damaged (characters 1551-1560 hold "
       "'\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00')"},
      {"half a record", plan_data_record("612.50").substr(780), RecordState::damaged, std::nullopt,
       "DEMO.I13 is damaged (780 bytes, not one record of 1560)"},
  };
  for (const auto& c : cases) {
    // As with the income file, the case before must not leave its file for this one.
    std::filesystem::remove(scratch_.path() / "DATA" / "DEMO.I13");
    if (c.content) put("DEMO.I13", *c.content);
    const BudgetReading reading = read_plan_data_disposable(kase());
    EXPECT_EQ(reading.state, c.state) << c.what;
    EXPECT_EQ(reading.cents, c.cents) << c.what;
    EXPECT_EQ(reading.unknown_reason, c.reason) << c.what;
    EXPECT_EQ(read_plan_data_disposable(kase()).cents, c.cents) << c.what;
  }
}

TEST_F(CaseBudget, AHugeIncomeFileIsDamagedBySize) {
  // The file starts with a sound record, so nothing but its size can make it damaged.
  put("DEMO.INC", income_record("2388", "3000"));
  // Opened without O_TRUNC, so the record stays in place. ftruncate then lengthens the file with
  // zero bytes to 300 x 1024 x 1024 = 314,572,800, the size quoted in the reason, and the test
  // need not write them itself.
  const int fd = ::open((scratch_.path() / "DATA" / "DEMO.INC").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 300LL * 1024 * 1024), 0);
  ::close(fd);
  const BudgetReading reading = read_income_less_expenses(kase());
  EXPECT_EQ(reading.cents, std::nullopt);
  EXPECT_EQ(reading.unknown_reason, "DEMO.INC is damaged (314572800 bytes, not one record of 1737)");
}

// A path that exists but is no file is neither missing nor damaged: the readers throw and return
// no state, so a caller must be ready for the exception.
TEST_F(CaseBudget, AFolderInThePlaceOfTheFileIsAnError) {
  std::filesystem::create_directories(scratch_.path() / "DATA" / "DEMO.INC");
  std::filesystem::create_directories(scratch_.path() / "DATA" / "DEMO.I13");
  EXPECT_THROW(read_income_less_expenses(kase()), SuiteError);
  EXPECT_THROW(read_plan_data_disposable(kase()), SuiteError);
}

// The name begins after the last backslash or, where there is none, after the colon of the drive,
// as in D:JONES.
TEST(CaseFileShownName, TheCaseNameAndTheExtension) {
  EXPECT_EQ(case_file_shown_name("C:\\DATA\\DEMO", ".INC"), "DEMO.INC");
  EXPECT_EQ(case_file_shown_name("C:\\SMITH", ".I13"), "SMITH.I13");
  EXPECT_EQ(case_file_shown_name("D:JONES", ".INC"), "JONES.INC");
}

}  // namespace
}  // namespace tallowmere
