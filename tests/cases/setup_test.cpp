// SETUP.DAT, the case path built from it, and the TRANSIT.DAT hand-off.
#include "cases/setup.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "suite/number.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::CurrentFolderGuard;
using testing::ScratchFolder;

// Pads the directory and the name with blanks to their widths in the record, 60 and 8, so the
// tests see fields as they come from a file and case_path has to drop the padding.
SetupRecord setup_of(const std::string& drive, const std::string& directory, const std::string& name) {
  SetupRecord setup;
  setup.data_drive = drive;
  setup.data_directory = left_justify(directory, 60);
  setup.case_name = left_justify(name, 8);
  return setup;
}

TEST(CasePath, DriveDirectoryAndNameRunTogether) {
  const struct {
    const char* drive;
    const char* directory;
    const char* name;
    const char* path;
  } cases[] = {
      {"C", "", "SMITH", "C:\\SMITH"},
      {"C", "CASES\\", "SMITH   ", "C:\\CASES\\SMITH"},
      {"C", "CASES", "SMITH", "C:\\CASESSMITH"},  // no separator is added
      {"D", "  CASES\\", "  SMITH", "D:\\  CASES\\  SMITH"},
      {"C", "LAW\\1990\\", "JONES", "C:\\LAW\\1990\\JONES"},
  };
  // The parts are joined as they stand: only trailing blanks are dropped, so "  CASES\" keeps its
  // leading ones, and "CASES" with "SMITH" runs together as CASESSMITH.
  for (const auto& c : cases) EXPECT_EQ(case_path(setup_of(c.drive, c.directory, c.name)), c.path) << c.path;
}

TEST(SetupRecordLayout, FieldsAtTheirOffsets) {
  // Each field has its own filler so that a shifted offset shows. The drive is at 0, the directory
  // at 1, reserved_a at 61, the case name at 69, reserved_b at 77 and reserved_c at 79, which
  // makes 1 + 60 + 8 + 8 + 2 + 12 = 91 bytes.
  const std::string bytes = "C" + left_justify("CASES\\", 60) + "AAAAAAAA" + "SMITH   " + "BB" + "CCCCCCCCCCCC";
  ASSERT_EQ(bytes.size(), 91u);
  const SetupRecord setup = SetupRecord::from_bytes(bytes);
  EXPECT_EQ(setup.data_drive, "C");
  EXPECT_EQ(setup.data_directory, left_justify("CASES\\", 60));
  EXPECT_EQ(setup.reserved_a, "AAAAAAAA");
  EXPECT_EQ(setup.case_name, "SMITH   ");
  EXPECT_EQ(setup.reserved_b, "BB");
  EXPECT_EQ(setup.reserved_c, "CCCCCCCCCCCC");
  EXPECT_EQ(setup.to_bytes(), bytes);
  // A short record is filled with blanks to the full 91 bytes: C becomes the drive and X the start
  // of the directory.
  EXPECT_EQ(SetupRecord::from_bytes("CX").to_bytes(), left_justify("CX", 91));
}

class SetupFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  // Declared after folder because members are built in order and this one needs its path. It makes
  // the scratch folder current, which is where read_setup_file({}) looks.
  CurrentFolderGuard inside{folder.path()};
};

TEST_F(SetupFileTest, ReadsRecordOneOnly) {
  const std::string record1 =
      "C" + left_justify("CASES\\", 60) + std::string(8, ' ') + "SMITH   " + std::string(14, ' ');
  // The second record names drive D, so the path would change if anything but the first 91 bytes
  // were used.
  folder.put("SETUP.DAT", record1 + "D" + std::string(90, 'x'));
  EXPECT_EQ(case_path(read_setup_file({})), "C:\\CASES\\SMITH");
  // Whatever the case of its name, and short records padded with blanks.
  std::filesystem::remove(folder / "SETUP.DAT");
  // The record ends right after the name, at 1 + 60 + 8 + 5 = 74 bytes, and is still read in full.
  folder.put("setup.dat", "C" + left_justify("", 60) + std::string(8, ' ') + "JONES");
  EXPECT_EQ(case_path(read_setup_file({})), "C:\\JONES");
  EXPECT_EQ(folder.get("setup.dat"), "C" + left_justify("", 60) + std::string(8, ' ') + "JONES");  // never written
}

TEST_F(SetupFileTest, MissingOrEmptyIsAnErrorAndNothingIsCreated) {
  // The expected messages use the path the system reports, since folder.path() may spell the same
  // folder differently, for instance through a link.
  const std::string here = std::filesystem::current_path().string();
  try {
    read_setup_file({});
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()), "SETUP.DAT not found in " + here +
                                             ": start the programs from the suite folder (tallowmere init makes one)");
  }
  EXPECT_EQ(folder.listing(), "");

  // A folder under that name is found but cannot be read, which must give the system's reason and
  // not the "not found" message.
  std::filesystem::create_directory(folder / "SETUP.DAT");
  try {
    read_setup_file({});
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot read " + here + "/SETUP.DAT: Is a directory");
  }
  std::filesystem::remove(folder / "SETUP.DAT");

  // An empty file is neither missing nor unreadable: it counts as a record without a drive, which
  // has a message of its own.
  folder.put("SETUP.DAT", "");
  try {
    read_setup_file({});
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()),
              "SETUP.DAT in " + here + " names no data drive: choose the case again in the suite's menu");
  }
  EXPECT_EQ(folder.get("SETUP.DAT"), "");
}

TEST_F(SetupFileTest, HandoffFlagWritesOnlyTheFirstByte) {
  write_handoff_flag(folder.path());
  EXPECT_EQ(folder.get("TRANSIT.DAT"), "Y");
  // Longer contents show that only byte 0 is replaced and the file is not cut: NXYZ becomes YXYZ.
  folder.put("TRANSIT.DAT", "NXYZ");
  write_handoff_flag(folder.path());
  EXPECT_EQ(folder.get("TRANSIT.DAT"), "YXYZ");
  std::filesystem::remove(folder / "TRANSIT.DAT");
  folder.put("transit.dat", "");
  write_handoff_flag(folder.path());
  EXPECT_EQ(folder.get("transit.dat"), "Y");
  // The lower-case file was reused; a second TRANSIT.DAT beside it would appear in this listing.
  EXPECT_EQ(folder.listing(), "transit.dat");
}

}  // namespace
}  // namespace tallowmere

namespace tallowmere {
namespace {

// What check_case_location refuses and lets through: a directory part "."
// or "..", a case name with a separator, a colon or "..", a blank name.
TEST(CaseLocation, PathsOutsideTheDriveAndMissingNamesAreRefused) {
  const struct {
    const char* directory;
    const char* name;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"CASES\\", "SMITH", nullptr},
      {"", "SMITH", nullptr},
      {"LAW\\1990\\", "O'NEIL", nullptr},
      {"..\\..\\..\\..\\..\\etc\\", "DEMO", "which holds a \"..\" part"},
      {"CASES\\..\\", "SMITH", "which holds a \"..\" part"},
      {".\\CASES\\", "SMITH", "which holds a \".\" part"},
      {"CASES/../../", "SMITH", "which holds a \"..\" part"},
      {"CASES\\...\\", "SMITH", nullptr},  // three dots name a folder on Linux
      {"CASES\\", "..", "a path separator, a drive colon or \"..\""},
      {"CASES\\", "A..B", "a path separator, a drive colon or \"..\""},
      {"CASES\\", "X\\ETC", "a path separator, a drive colon or \"..\""},
      {"CASES\\", "X/ETC", "a path separator, a drive colon or \"..\""},
      {"CASES\\", "D:SMITH", "a path separator, a drive colon or \"..\""},
      {"CASES\\", "", "no case is chosen"},
      {"CASES\\", "        ", "no case is chosen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + " | " + c.name);
    std::string refusal;
    try {
      check_case_location(setup_of("C", c.directory, c.name));
    } catch (const SuiteError& error) {
      refusal = error.what();
    }
    if (c.refusal == nullptr) {
      // An empty string means that nothing was thrown. For the refused rows only a part of the
      // message is compared.
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
  }
  // The tallowmere command names a case on its command line instead.
  EXPECT_NO_THROW(check_case_location(setup_of("C", "CASES\\", ""), true));
}

// Cut SETUP.DAT records (1, 45, 47 bytes) name no case.
TEST(CaseLocation, ShortSetupRecordsNameNoCase) {
  for (const std::size_t size : {1u, 45u, 47u}) {
    // A full record of 6 + 85 = 91 bytes. The case name starts at offset 69, so each cut ends
    // before it: 1 byte leaves just the drive, 45 and 47 end inside the directory.
    const std::string record = std::string("CDATA\\") + std::string(85, ' ');
    const SetupRecord setup = SetupRecord::from_bytes(record.substr(0, size));
    EXPECT_THROW(check_case_location(setup), SuiteError) << size;
  }
}

}  // namespace
}  // namespace tallowmere
