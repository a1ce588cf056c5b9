// The demo case (demo/DEMO.MAT, demo/DEMO.I13) in a suite folder made by
// `tallowmere init`, made the current case, its creditors imported into
// plan 1 as VELDOR's first start does; the test then stands in the scratch
// folder above the suite folder, so the commands name it with -C suite.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "casefiles/creditor_import.h"
#include "cases/case.h"
#include "suite_fixture.h"

namespace tallowmere::testing {

inline const std::filesystem::path demo_case_files =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "demo";

class DemoSuiteFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    suite_.make_suite();
    for (const char* name : {"DEMO.MAT", "DEMO.I13"})
      std::filesystem::copy_file(demo_case_files / name, std::filesystem::path("DATA") / name);
    ASSERT_EQ(suite_.run({"case", "use", "DEMO"}).status, 0);
    import_case_creditors(demo_case(), 1);
    std::filesystem::current_path(suite_.scratch().path());
  }

  // The demo case, its folder found through a drive map of the suite folder.
  Case demo_case() const { return case_at("C:\\DATA\\DEMO", DriveMap(suite_.scratch() / "suite")); }
  std::filesystem::path data() const { return suite_.scratch() / "suite/DATA"; }

  SuiteFixture suite_;
};

}  // namespace tallowmere::testing
