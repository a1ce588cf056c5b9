// VELDOR's start and end: the case path from SETUP.DAT, checked against the
// case folder before the editor runs, and the hand-off after it returns.
#include "editor/veldor_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "suite/number.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::CurrentFolderGuard;
using testing::EnvironmentGuard;
using testing::ScratchFolder;

std::string setup_record(const std::string& directory, const std::string& name) {
  return "C" + left_justify(directory, 60) + std::string(8, ' ') + left_justify(name, 8) + std::string(14, ' ');
}

class StartupTest : public ::testing::Test {
 protected:
  ScratchFolder suite;  // the current directory: SETUP.DAT, TRANSIT.DAT
  ScratchFolder drive;  // drive C's root
  EnvironmentGuard drive_c{"TALLOWMERE_DRIVE_C", drive.path().string()};
  CurrentFolderGuard inside{suite.path()};
};

TEST_F(StartupTest, CasePathNeedsAnExistingCaseFolder) {
  suite.put("SETUP.DAT", setup_record("CASES\\", "SMITH"));
  try {
    current_case_path();
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_NE(std::string(error.what()).find("C:\\CASES\\SMITH"), std::string::npos) << error.what();
  }
  EXPECT_EQ(drive.listing(), "");  // nothing is created on the data drive
  EXPECT_EQ(suite.listing(), "SETUP.DAT");

  std::filesystem::create_directory(drive / "cases");  // found whatever the case of its name
  EXPECT_EQ(current_case_path(), "C:\\CASES\\SMITH");
  suite.put("SETUP.DAT", setup_record("", "JONES"));
  EXPECT_EQ(current_case_path(), "C:\\JONES");
}

TEST_F(StartupTest, FinishWritesTheFlagAndPutsTheCursorOnRowTwelve) {
  ScriptedConsole console;
  console.locate(3, 5);
  console.print("LEFT BY THE EDITOR");
  suite.put("TRANSIT.DAT", "N12");
  finish_editor_run(console);
  EXPECT_EQ(suite.get("TRANSIT.DAT"), "Y12");
  EXPECT_EQ(console.cursor_row(), 12);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.text(3, 5, 18), "LEFT BY THE EDITOR");
  EXPECT_EQ(console.row_text(12), std::string(80, ' '));
}

}  // namespace
}  // namespace tallowmere
