// VELDOR's start and end: the case from SETUP.DAT, checked against the case
// folder before the editor runs, and the hand-off after it returns.
#include "editor/veldor_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cases/setup.h"
#include "platform/error.h"
#include "suite/number.h"
#include "support/scratch_folder.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

std::string setup_record(const std::string& directory, const std::string& name) {
  return "C" + left_justify(directory, 60) + std::string(8, ' ') + left_justify(name, 8) + std::string(14, ' ');
}

class StartupTest : public ::testing::Test {
 protected:
  // The case of SETUP.DAT in the suite folder, through the drive map.
  std::string current_case_path() const { return current_case(read_setup_file(suite.path()), drives).dos_path(); }

  ScratchFolder suite;  // the suite folder: SETUP.DAT, TRANSIT.DAT
  ScratchFolder drive;  // drive C's root
  DriveMap drives = [this] {
    DriveMap map(suite.path());
    map.map('C', drive.path());
    return map;
  }();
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
  finish_editor_run(console, suite.path());
  EXPECT_EQ(suite.get("TRANSIT.DAT"), "Y12");
  EXPECT_EQ(console.cursor_row(), 12);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.text(3, 5, 18), "LEFT BY THE EDITOR");
  EXPECT_EQ(console.row_text(12), std::string(80, ' '));
}

}  // namespace
}  // namespace tallowmere
