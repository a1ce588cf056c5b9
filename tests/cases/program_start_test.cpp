// Starting the menu program in place of the running one.
#include "cases/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

// Both tests start the menu program in a child process made by EXPECT_EXIT, so neither the folder
// change nor the replacement reaches the test runner.
TEST(StartMenuProgram, ReplacesTheProgramFoundWhateverItsCase) {
  ScratchFolder folder;
  // Status 7 and the text show that the script itself ran; it writes to standard error because
  // that is the stream EXPECT_EXIT matches.
  folder.put("keldramo.exe", "#!/bin/sh\necho menu started >&2\nexit 7\n");
  ASSERT_EQ(::chmod((folder / "keldramo.exe").c_str(), 0755), 0);
  EXPECT_EXIT(
      {
        if (::chdir(folder.path().c_str()) != 0) std::_Exit(99);
        start_menu_program({});
      },
      ::testing::ExitedWithCode(7), "menu started");
}

TEST(StartMenuProgram, AMissingMenuProgramEndsWithAMessage) {
  ScratchFolder folder;
  EXPECT_EXIT(
      {
        if (::chdir(folder.path().c_str()) != 0) std::_Exit(99);
        start_menu_program({});
      },
      ::testing::ExitedWithCode(1), "^test_cases: cannot start \\./KELDRAMO\\.EXE: No such file or directory\n$");
}

}  // namespace
}  // namespace tallowmere
