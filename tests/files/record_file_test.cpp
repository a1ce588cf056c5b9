// Fixed-length-record files: reading by record number, writing that keeps
// every other byte, and replacement that survives a failure at any step.
#include "files/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/fault_injection.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::EnvironmentGuard;
using testing::ScratchFolder;

TEST(RecordCount, SizeOverLengthRoundedToNearest) {
  const struct {
    std::size_t size, length, count;
  } cases[] = {
      {0, 833, 0},
      {833, 833, 1},
      {416, 833, 0},
      {417, 833, 1},
      {1000, 833, 1},
      {1250, 833, 2},
      {2499, 833, 3},
      {1737, 1737, 1},
      {5, 1, 5},
      // An exact half goes to the even count.
      {313, 626, 0},
      {939, 626, 2},
      {1565, 626, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(record_count(c.size, c.length), c.count) << c.size << " / " << c.length;
}

// Records are numbered from 1, so with length 3 record 3 starts at byte 6, finds two bytes and is
// padded to "CC ". Record 4 would start at byte 9, past the 8 bytes there are, and reads as blanks
// instead of failing.
TEST(RecordAt, CutsPadsAndBlanksPastTheEnd) {
  EXPECT_EQ(record_at("AAABBBCC", 3, 1), "AAA");
  EXPECT_EQ(record_at("AAABBBCC", 3, 3), "CC ");
  EXPECT_EQ(record_at("AAABBBCC", 3, 4), "   ");
  EXPECT_EQ(record_at("", 3, 1), "   ");
}

class RecordFileTest : public ::testing::Test {
 protected:
  // The fault setting outlives a test body, so it is cleared here, which also covers a test that
  // leaves early on a failed ASSERT.
  void TearDown() override { clear_file_fault(); }
  ScratchFolder folder;
};

TEST_F(RecordFileTest, MissingFileReadsEmptyAndIsNotCreated) {
  const RecordFile file(folder / "SMITH.MAT", 626);
  EXPECT_FALSE(file.exists());
  EXPECT_EQ(file.count(), 0u);
  EXPECT_EQ(file.read(1), std::string(626, ' '));
  EXPECT_TRUE(file.read_all().empty());
  EXPECT_EQ(read_whole_file(folder / "SMITH.MAT"), std::nullopt);
  EXPECT_EQ(folder.listing(), "");
}

TEST_F(RecordFileTest, ShortFileReadsBlanksAndOddSizesRound) {
  folder.put("F.DAT", "AAAABBBBC");  // two records and a byte
  const RecordFile file(folder / "F.DAT", 4);
  // 9 / 4 = 2.25 counts as 2, yet read(3) still returns the odd byte: reading goes by position in
  // the file and is not limited by count().
  EXPECT_EQ(file.count(), 2u);
  EXPECT_EQ(file.read(2), "BBBB");
  EXPECT_EQ(file.read(3), "C   ");
  EXPECT_EQ(file.read(9), "    ");
  // The same RecordFile must see this new content, so it may not hold on to the size or bytes of
  // its earlier reads.
  folder.put("F.DAT", "AAAABBBBCCC");  // 2.75 records
  EXPECT_EQ(file.count(), 3u);
  EXPECT_EQ(file.read_all(), (std::vector<std::string>{"AAAA", "BBBB", "CCC "}));
}

TEST_F(RecordFileTest, WritingRecordsKeepsEveryOtherByte) {
  folder.put("F.DAT", "AAAABBBBCCCCxy");
  const RecordFile file(folder / "F.DAT", 4);
  // Record 2 covers bytes 4 to 7 and record 3 bytes 8 to 11. "12" is padded to the record length,
  // "123456" is cut to it, and the tail "xy", less than a record, stays.
  file.write({{2, "12"}, {3, "123456"}});
  EXPECT_EQ(folder.get("F.DAT"), "AAAA12  1234xy");
  // Beyond the end: the file grows, the gap is blanks.
  file.write(6, "ZZZZ");
  // Record 6 starts at byte (6 - 1) * 4 = 20. The file had 14 bytes, so six blanks fill the gap.
  EXPECT_EQ(folder.get("F.DAT"), "AAAA12  1234xy      ZZZZ");
  // Unlike write, write_all sets the whole content: 24 bytes shrink to two records of 4.
  file.write_all({"P", "QQQQQ"});
  EXPECT_EQ(folder.get("F.DAT"), "P   QQQQ");
  EXPECT_EQ(folder.listing(), "F.DAT");
}

TEST_F(RecordFileTest, WritesMeetTheFileWhateverTheCaseOfItsName) {
  folder.put("smith.pld", "ABC");
  const RecordFile file(folder / "SMITH.PLD", 1);
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.count(), 3u);
  EXPECT_EQ(file.read(2), "B");
  file.write(1, "Y");
  EXPECT_EQ(folder.get("smith.pld"), "YBC");
  EXPECT_EQ(folder.listing(), "smith.pld");
}

TEST_F(RecordFileTest, ReplacementKeepsPermissionsAndSymbolicLinks) {
  folder.put("F.DAT", "AAAA");
  ASSERT_EQ(::chmod((folder / "F.DAT").c_str(), 0640), 0);
  replace_file(folder / "F.DAT", "BBBB");
  struct stat status {};
  ASSERT_EQ(::stat((folder / "F.DAT").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  folder.put("real/G.DAT", "old");
  // A rename onto the link's own path would put a plain file in place of the link, so the
  // replacement has to work on the file the link points to.
  std::filesystem::create_symlink(folder / "real/G.DAT", folder / "G.DAT");
  replace_file(folder / "G.DAT", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "G.DAT"));
  EXPECT_EQ(folder.get("real/G.DAT"), "new");
}

TEST_F(RecordFileTest, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  folder.put("F.DAT", "KEEP");
  // Renaming over a file needs write permission on its folder, not on the file itself, so the
  // file's own mode has to be respected separately.
  ASSERT_EQ(::chmod((folder / "F.DAT").c_str(), 0444), 0);
  EXPECT_THROW(replace_file(folder / "F.DAT", "LOST"), SuiteError);
  EXPECT_EQ(folder.get("F.DAT"), "KEEP");
  EXPECT_EQ(folder.listing(), "F.DAT");
}

TEST_F(RecordFileTest, AMissingFolderIsAnErrorNamingTheFile) {
  const RecordFile file(folder / "NOPE/SMITH.PLD", 833);
  try {
    file.write(1, "X");
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot write " + (folder / "NOPE/SMITH.PLD").string() + ": No such file or directory");
  }
  EXPECT_EQ(folder.listing(), "");
}

// Content large enough to be written in several pieces.
std::string big_content(char fill) { return std::string(3 * 4096 + 100, fill); }

TEST_F(RecordFileTest, AFailureAtAnyStepLeavesTheOldFileAndNoTemporary) {
  // A fault is an operation, which occurrence of it fails, and the errno it fails with.
  const struct {
    FileOp op;
    int at;
    int error_number;
    const char* reason;
  } faults[] = {
      {FileOp::write, 1, ENOSPC, "No space left on device"},
      {FileOp::write, 3, ENOSPC, "No space left on device"},  // half-way
      {FileOp::fsync, 1, EIO, "Input/output error"},
      {FileOp::rename, 1, EIO, "Input/output error"},
      {FileOp::any, 2, EDQUOT, "Disk quota exceeded"},
  };
  for (const auto& fault : faults) {
    folder.put("SMITH.PL1", big_content('A'));
    set_file_fault({fault.op, fault.at, fault.error_number, false});
    try {
      RecordFile(folder / "SMITH.PL1", 833).write(2, std::string(833, 'B'));
      // ADD_FAILURE records the problem and goes on, so the checks below and the remaining faults
      // still run.
      ADD_FAILURE() << "no error for fault " << static_cast<int>(fault.op) << ":" << fault.at;
    } catch (const SuiteError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write " + (folder / "SMITH.PL1").string() + ": " + fault.reason);
    }
    EXPECT_EQ(folder.get("SMITH.PL1"), big_content('A'));
    EXPECT_EQ(folder.listing(), "SMITH.PL1");
  }
  // With the fault gone the same write goes through.
  clear_file_fault();
  RecordFile(folder / "SMITH.PL1", 833).write(2, std::string(833, 'B'));
  EXPECT_EQ(folder.get("SMITH.PL1")->substr(833, 833), std::string(833, 'B'));
}

TEST_F(RecordFileTest, FaultsComeFromTheEnvironment) {
  folder.put("F.DAT", "OLD");
  {
    // The guard's block ends before the replacements run, so the fault must act from what the load
    // call took in, not from the variable's value at the time of the write.
    EnvironmentGuard fault("TALLOWMERE_FAULT", "rename:1:ENOSPC");
    load_file_fault_from_environment();
  }
  EXPECT_THROW(replace_file(folder / "F.DAT", "NEW"), SuiteError);
  replace_file(folder / "F.DAT", "NEW");  // only the first rename fails
  EXPECT_EQ(folder.get("F.DAT"), "NEW");

  {
    // The errno may be given as a number as well as a name. The count runs on across calls: "ONE"
    // uses up fsyncs 1 and 2, "TWO" meets the third, and "THREE" still fails because of the plus
    // sign.
    EnvironmentGuard fault("TALLOWMERE_FAULT", "fsync:3+:5");  // every fsync from the third on
    load_file_fault_from_environment();
  }
  EXPECT_NO_THROW(replace_file(folder / "F.DAT", "ONE"));  // fsyncs 1 and 2: the file's and its folder's
  EXPECT_THROW(replace_file(folder / "F.DAT", "TWO"), SuiteError);
  EXPECT_THROW(replace_file(folder / "F.DAT", "THREE"), SuiteError);
  EXPECT_GT(file_operations_seen(), 0);

  // Settings with a missing field, a position that is no number or is 0, an unknown operation or
  // an unknown errno name must arm nothing. The fault left from above is cleared first, or it
  // would make these writes fail by itself.
  for (const char* nonsense : {"write", "write:x:EIO", "write:0:EIO", "copy:1:EIO", "write:1:ENOTANERRNO"}) {
    clear_file_fault();
    EnvironmentGuard fault("TALLOWMERE_FAULT", nonsense);
    load_file_fault_from_environment();
    EXPECT_NO_THROW(replace_file(folder / "F.DAT", "SAFE")) << nonsense;
  }
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// A FIFO (or a folder) where a file should be: every read and write refuses
// it at once with a message naming it, and nothing waits on it.
TEST(NotARegularFile, AFifoInPlaceOfAFileIsRefusedWithoutWaiting) {
  ScratchFolder folder;
  const std::filesystem::path fifo = folder / "SMITH.PLD";
  // Opening a FIFO for reading normally waits for a writer. There is none here, so code that
  // simply opened it would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const RecordFile file(fifo, 3);
  // Gives an empty string when nothing is thrown; the search for the expected text then finds
  // nothing and the check fails.
  const auto message_of = [](auto action) {
    try {
      action();
    } catch (const SuiteError& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  const std::string expected = "SMITH.PLD: it is a FIFO, not a regular file";
  EXPECT_NE(message_of([&] { (void)read_whole_file(fifo); }).find(expected), std::string::npos);
  EXPECT_NE(message_of([&] { (void)file.read(1); }).find(expected), std::string::npos);
  EXPECT_NE(message_of([&] { (void)file.count(); }).find(expected), std::string::npos);
  EXPECT_NE(message_of([&] { file.write(1, "1  "); }).find(expected), std::string::npos);
  EXPECT_NE(message_of([&] { replace_file(fifo, "1  "); }).find(expected), std::string::npos);
  EXPECT_NE(message_of([&] { check_regular_file(fifo); }).find(expected), std::string::npos);
  // Found whatever the case of its name, like any case file.
  EXPECT_NE(message_of([&] { (void)read_whole_file(folder / "smith.pld"); }).find(expected), std::string::npos);
  struct stat status {};
  ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));  // still the FIFO: nothing renamed over it
  // A link to a regular file is a regular file.
  folder.put("REAL.PLD", "1  ");
  std::filesystem::create_symlink(folder / "REAL.PLD", folder / "LINK.PLD");
  EXPECT_EQ(RecordFile(folder / "LINK.PLD", 3).read(1), "1  ");
  EXPECT_NO_THROW(check_regular_file(folder / "LINK.PLD"));
  // A missing file passes the check, since a write may be about to create it.
  EXPECT_NO_THROW(check_regular_file(folder / "MISSING.PLD"));
}

}  // namespace
}  // namespace tallowmere
