// Outputs the user names, written exactly where they are named: no other
// spelling of the name is met, a link is written through and stays a link,
// and the replacement is atomic like that of the case files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "files/record_file.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

class OutputFileTest : public ::testing::Test {
 protected:
  void TearDown() override { clear_file_fault(); }
  ScratchFolder folder;
};

std::string error_of(const std::function<void()>& write) {
  try {
    write();
  } catch (const SuiteError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(OutputFileTest, TheNameIsTakenAsWrittenNotAnotherSpelling) {
  folder.put("Table.CSV", "the other table");
  write_output_file(folder / "table.csv", "new table");
  EXPECT_EQ(folder.get("Table.CSV"), "the other table");
  EXPECT_EQ(folder.get("table.csv"), "new table");
  EXPECT_EQ(folder.listing(), "Table.CSV table.csv");
  // A folder of the path is not looked for in another spelling either.
  folder.put("Reports/keep.txt", "");
  EXPECT_EQ(error_of([&] { write_output_file(folder / "reports/out.csv", "x"); }),
            "cannot write " + (folder / "reports/out.csv").string() + ": No such file or directory");
  EXPECT_EQ(folder.get("Reports/out.csv"), std::nullopt);
  // The case files still meet the file whatever the case of its name.
  replace_file(folder / "TABLE.CSV", "a case file's write");
  EXPECT_EQ(folder.get("Table.CSV"), "a case file's write");
}

TEST_F(OutputFileTest, AnExistingOutputIsReplacedWholeWithItsPermissions) {
  folder.put("out.csv", "an older, longer table that must not show through");
  ASSERT_EQ(::chmod((folder / "out.csv").c_str(), 0640), 0);
  write_output_file(folder / "out.csv", "short");
  EXPECT_EQ(folder.get("out.csv"), "short");
  struct stat status {};
  ASSERT_EQ(::stat((folder / "out.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.listing(), "out.csv");
}

TEST_F(OutputFileTest, ALinkIsWrittenThroughAndStaysALink) {
  folder.put("shared/report.pdf", "old");
  std::filesystem::create_directories(folder / "mine");
  const struct {
    const char* link;
    std::filesystem::path points_to;
    const char* target;
  } cases[] = {
      {"mine/absolute.pdf", folder / "shared/report.pdf", "shared/report.pdf"},
      {"mine/relative.pdf", "../shared/report.pdf", "shared/report.pdf"},
      // A link to a name not there yet makes that file, as ">" does.
      {"mine/dangling.pdf", "../shared/new.pdf", "shared/new.pdf"},
      // A chain of links ends at the last one's file.
      {"mine/chain.pdf", "relative.pdf", "shared/report.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    std::filesystem::create_symlink(c.points_to, folder / c.link);
    EXPECT_EQ(output_file_target(folder / c.link).lexically_normal(), folder / c.target);
    write_output_file(folder / c.link, std::string("from ") + c.link);
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder / c.link)));
    EXPECT_EQ(folder.get(c.target), std::string("from ") + c.link);
  }
  EXPECT_EQ(output_file_target(folder / "mine/plain.pdf"), folder / "mine/plain.pdf");
}

TEST_F(OutputFileTest, ALoopOfLinksAndNoPlainFileAreRefused) {
  std::filesystem::create_symlink("b.csv", folder / "a.csv");
  std::filesystem::create_symlink("a.csv", folder / "b.csv");
  EXPECT_EQ(error_of([&] { write_output_file(folder / "a.csv", "x"); }),
            "cannot write " + (folder / "a.csv").string() + ": Too many levels of symbolic links");
  std::filesystem::create_directories(folder / "folder.csv");
  EXPECT_EQ(error_of([&] { write_output_file(folder / "folder.csv", "x", "print to"); }),
            "cannot print to " + (folder / "folder.csv").string() + ": Is a directory");
  ASSERT_EQ(::mkfifo((folder / "fifo.csv").c_str(), 0600), 0);
  EXPECT_EQ(error_of([&] { write_output_file(folder / "fifo.csv", "x"); }),
            "cannot write " + (folder / "fifo.csv").string() + ": it is a FIFO, not a regular file");
  EXPECT_EQ(folder.listing(), "a.csv b.csv fifo.csv folder.csv");
}

TEST_F(OutputFileTest, AFailureAtAnyStepLeavesTheOldOutputAndNoTemporary) {
  const std::string old_content(3 * 4096 + 100, 'A');
  const std::string new_content(3 * 4096 + 100, 'B');
  const struct {
    FileOp op;
    int at;
    int error_number;
  } faults[] = {
      {FileOp::write, 1, ENOSPC}, {FileOp::write, 3, ENOSPC}, {FileOp::fsync, 1, EIO},
      {FileOp::rename, 1, EIO},   {FileOp::fsync, 2, EIO},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(std::to_string(static_cast<int>(fault.op)) + ":" + std::to_string(fault.at));
    folder.put("report.pdf", old_content);
    set_file_fault({fault.op, fault.at, fault.error_number, false});
    EXPECT_EQ(error_of([&] { write_output_file(folder / "report.pdf", new_content); }),
              "cannot write " + (folder / "report.pdf").string() + ": " + std::strerror(fault.error_number));
    clear_file_fault();
    // A failing sync of the folder comes after the rename: the new file is
    // in place then, whole.
    const bool renamed = fault.op == FileOp::fsync && fault.at == 2;
    EXPECT_EQ(folder.get("report.pdf"), renamed ? new_content : old_content);
    EXPECT_EQ(folder.listing(), "report.pdf");
  }
}

}  // namespace
}  // namespace tallowmere
