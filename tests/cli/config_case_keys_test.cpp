// `tallowmere config` in a suite folder with a current case: the case's keys
// that nothing sets are listed with what holds for them, a key set is listed
// once, from the file, and the listing names `case show` for the case's facts.
#include <gtest/gtest.h>

#include "suite_fixture.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::SuiteFixture;

TEST(ConfigCaseKeys, TheCurrentCasesKeysAreListedWithTheirDefaults) {
  SuiteFixture suite;
  suite.make_suite();
  // A fresh suite folder has no current case: the folder's keys only.
  const CommandResult bare = suite.run({"config"});
  ASSERT_EQ(bare.status, 0) << bare.err;
  EXPECT_EQ(bare.out.find("case."), std::string::npos) << bare.out;

  suite.scratch().put("one.csv", "name,claim,type,intent\nSMITH BANK,5000,U,N\n");
  ASSERT_EQ(suite.run({"case", "new", "smith", "--creditors", "../one.csv"}).status, 0);
  ASSERT_EQ(suite.run({"config", "case.smith.commitment_months", "60"}).status, 0);
  const CommandResult listed = suite.run({"config"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string_view expected_lines[] = {
      "case.SMITH.trustee.percent            # default: the folder's trustee.percent\n",
      "case.SMITH.trustee.base               # default: the folder's trustee.base\n",
      "case.SMITH.liquidation_value          # default: none: the best-interest test is not known\n",
      "# the facts of case SMITH (district, debtors, creditors' treatment): tallowmere case show\n",
  };
  for (const std::string_view line : expected_lines) {
    EXPECT_NE(listed.out.find(line), std::string::npos) << line << "\nin:\n" << listed.out;
  }
  // The key set is listed once, with its value and where it comes from.
  const std::size_t set = listed.out.find("case.SMITH.commitment_months = 60");
  ASSERT_NE(set, std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("case.SMITH.commitment_months", set + 1), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("default: none: the commitment-period"), std::string::npos) << listed.out;
}

}  // namespace
}  // namespace tallowmere
