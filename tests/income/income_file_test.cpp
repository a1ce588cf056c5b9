/*
 * Checks how the income file is found, tested for writing, read and written, and how the program
 * around the editor starts. The check made before any typing must refuse a place that cannot take
 * the file, give the path and the system's reason, and leave nothing behind. Reading fills up to
 * 1737 bytes with blanks, and writing replaces just those bytes. The program test runs the whole
 * way from the legend to the saved record with a single key.
 */
#include "income/income_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "income/income_case.h"
#include "income/income_program.h"
#include "platform/error.h"
#include "support/scratch_folder.h"
#include "terminal/scripted_console.h"

namespace tallowmere {
namespace {

using testing::IncomeCase;
using testing::ScratchFolder;

// Turns the outcome of the check into a text: empty when the path passes, the message when it is
// refused. An exception of another type is not caught and fails the test.
std::string failure_of(const std::filesystem::path& path) {
  try {
    check_income_file(path);
  } catch (const SuiteError& error) {
    return error.what();
  }
  return "";
}

TEST(IncomeFileCheck, AWritableFolderPassesAndNothingIsCreated) {
  IncomeCase income_case;
  const auto path = income_case.income_file();
  EXPECT_EQ(path, income_case.folder() / "SMITH.INC");
  EXPECT_EQ(failure_of(path), "");
  EXPECT_EQ(income_case.folder().listing(), "");
  income_case.folder().put("smith.inc", "x");  // an existing file is found whatever its case
  // The path is asked for again because it depends on what the folder holds: without a file it is
  // SMITH.INC, and now it is the name as it is spelled on disk.
  EXPECT_EQ(income_case.income_file(), income_case.folder() / "smith.inc");
  EXPECT_EQ(failure_of(income_case.income_file()), "");
  EXPECT_EQ(income_case.folder().listing(), "smith.inc");
}

TEST(IncomeFileCheck, AFolderThatCannotTakeTheFileIsNamedWithTheReason) {
  ScratchFolder folder;
  folder.put("PLAIN", "not a folder");
  ::mkdir((folder / "SMITH.INC").c_str(), 0700);
  // PLAIN is a file used as a folder and SMITH.INC is a folder used as a file, so each path fails
  // for a reason of its own.
  const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
      {folder / "MISSING" / "SMITH.INC", "No such file or directory"},
      {folder / "PLAIN" / "SMITH.INC", "Not a directory"},
      {folder / "SMITH.INC", "Is a directory"},
  };
  for (const auto& [path, reason] : cases) {
    const std::string message = failure_of(path);
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
  }
}

TEST(IncomeFileCheck, ReadOnlyFolderAndFileAreRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ScratchFolder folder;
  ::mkdir((folder / "RO").c_str(), 0700);
  // The files are put before the modes are taken away, since a folder with mode 0500 takes no new
  // file.
  folder.put("RO/SMITH.INC", std::string(1737, ' '));
  folder.put("SMITH.INC", std::string(1737, ' '));
  ::chmod((folder / "SMITH.INC").c_str(), 0444);
  ::chmod((folder / "RO").c_str(), 0500);
  EXPECT_NE(failure_of(folder / "RO" / "SMITH.INC").find("cannot write"), std::string::npos);
  // The folder here is writable, and a rename could replace a read-only file in it, so the check
  // has to look at the file's own mode too.
  EXPECT_NE(failure_of(folder / "SMITH.INC").find("Permission denied"), std::string::npos);
}

TEST(IncomeFile, ARecordNotInTheFileReadsAsBlanksAndTheSaveKeepsFurtherBytes) {
  IncomeCase income_case;
  const auto path = income_case.income_file();
  EXPECT_EQ(read_income_record(path), std::string(1737, ' '));
  income_case.put_record("  12");  // a short file
  EXPECT_EQ(read_income_record(path), "  12" + std::string(1733, ' '));
  income_case.put_record(std::string(1737, 'a') + "tail");
  write_income_record(path, std::string(1737, 'b'));
  EXPECT_EQ(*income_case.stored(), std::string(1737, 'b') + "tail");
}

// One Esc is enough, as the editor opens on its first field and saves at once.
TEST(IncomeProgram, LegendOnRowTwentyFiveThenTheEditor) {
  IncomeCase income_case;
  ScriptedConsole console;
  // White on blue is set first, so that the 15 on 0 found at the end must come from the program's
  // own clearing.
  console.set_colour(7, 1);
  console.clear();
  console.push(DosKey::character(chr::esc));
  run_income_program(console, income_case.smith());
  EXPECT_EQ(console.row_text(25), "ESC=Quit" + std::string(65, ' ') + "F1=Help");
  EXPECT_EQ(console.cell(25, 1).bg, 15);
  EXPECT_EQ(console.cell(25, 80).bg, 15);
  EXPECT_EQ(console.cell(25, 80).fg, 0);
  // Only the two ends of the legend are reversed: columns 1 to 8 and 74 to 80, with 65 plain
  // columns between them.
  EXPECT_EQ(console.cell(25, 10).bg, 0);
  EXPECT_EQ(console.row_text(1), std::string(80, ' '));
  EXPECT_EQ(console.cell(1, 1).fg, 15);  // cleared in 15 on 0
  EXPECT_EQ(console.cell(1, 1).bg, 0);
  EXPECT_EQ(income_case.stored()->size(), 1737u);
}

}  // namespace
}  // namespace tallowmere
