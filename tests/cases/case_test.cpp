// The case resolved once: the case file table, the files of a Case found by
// name in its folder, the folder resolved once, and resolve_case for the
// current and for a named case of SETUP.DAT.
#include "cases/case.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cases/case_folder.h"
#include "platform/error.h"
#include "suite/number.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::ScratchFolder;

TEST(CaseFileTable, EachExtensionOnceWithItsRecordLength) {
  std::set<std::string_view> extensions;
  for (const CaseFileKind& kind : case_file_table) {
    EXPECT_TRUE(extensions.insert(kind.extension).second) << kind.extension;
    EXPECT_EQ(&case_file_kind(kind.file), &kind);
  }
  EXPECT_EQ(extensions.size(), 14u);
  const struct {
    CaseFile file;
    std::string_view extension;
    std::size_t length;
  } cases[] = {
      {CaseFile::creditors, ".MAT", 626},
      {CaseFile::plan_directory, ".PLD", 3},
      {CaseFile::plan_headers, ".PLO", 2319},
      {CaseFile::plan_slot_1, ".PL1", 833},
      {CaseFile::plan_slot_2, ".PL2", 833},
      {CaseFile::plan_slot_3, ".PL3", 833},
      {CaseFile::plan_data, ".I13", 1560},
      {CaseFile::income, ".INC", 1737},
      {CaseFile::lock, ".LCK", 0},
      {CaseFile::journal, ".JNL", 0},
      {CaseFile::unsaved_plan, ".UNSAVED", 0},
      {CaseFile::kept_plans, ".KEPT", 0},
      {CaseFile::filing_facts, ".FACTS.toml", 0},
      {CaseFile::damaged_income, ".INC.DAMAGED", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(case_file_extension(c.file), c.extension);
    EXPECT_EQ(case_file_record_length(c.file), c.length) << c.extension;
  }
  EXPECT_EQ(plan_slot_file(1), CaseFile::plan_slot_1);
  EXPECT_EQ(plan_slot_file(3), CaseFile::plan_slot_3);
}

class CaseOnDisk : public ::testing::Test {
 protected:
  CaseOnDisk() { drives.map('C', drive.path()); }

  ScratchFolder drive;  // drive C
  ScratchFolder other;  // every other drive
  DriveMap drives{other.path()};
};

// A Case names each file as the drive map would name its DOS path: the
// folder found whatever its spelling, the file by name, a new one as
// written.
TEST_F(CaseOnDisk, NamesEveryFileAsTheDrivesNameItsDosPath) {
  drive.put("cases/smith.pld", "1  ");
  drive.put("cases/SMITH.MAT", "x");
  drive.put("Jones.inc", "x");
  const struct {
    std::string dos_path;
    CaseFile file;
  } cases[] = {
      {"C:\\CASES\\SMITH", CaseFile::plan_directory},
      {"C:\\CASES\\SMITH", CaseFile::creditors},
      {"C:\\CASES\\SMITH", CaseFile::plan_slot_2},  // new: as written
      {"c:\\Cases\\Smith", CaseFile::plan_directory},
      {"C:\\JONES", CaseFile::income},
      {"C:JONES", CaseFile::income},                  // no separator after the drive
      {"C:\\NEW\\FOLDER\\SMITH", CaseFile::journal},  // a missing folder: all as written
      {"D:\\DATA\\SMITH", CaseFile::plan_headers},    // an unmapped drive
  };
  for (const auto& c : cases) {
    const Case kase("SMITH", c.dos_path, drives);
    EXPECT_EQ(kase.file(c.file), drives.host_path(kase.dos_name(c.file))) << c.dos_path;
  }
  EXPECT_EQ(Case("SMITH", "C:\\CASES\\SMITH", drives).file(CaseFile::plan_directory), drive / "cases/smith.pld");
  EXPECT_EQ(Case("SMITH", "C:\\CASES\\SMITH", drives).file(CaseFile::plan_slot_2), drive / "cases/SMITH.PL2");
  EXPECT_EQ(Case("SMITH", "C:\\CASES\\SMITH", drives).folder(), drive / "cases");
}

// The folder is resolved when the case is made, and never again; a file
// that appears afterwards is still found whatever the case of its name.
TEST_F(CaseOnDisk, TheFolderOnceAndEachFileAtEveryCall) {
  drive.put("cases/x", "");
  int resolutions = 0;
  drives.count_resolutions_in(resolutions);
  const Case kase("SMITH", "C:\\CASES\\SMITH", drives);
  EXPECT_EQ(resolutions, 1);
  EXPECT_EQ(kase.file(CaseFile::income), drive / "cases/SMITH.INC");
  drive.put("cases/smith.inc", "appeared");
  EXPECT_EQ(kase.file(CaseFile::income), drive / "cases/smith.inc");
  const Case copy = kase;
  for (const CaseFileKind& kind : case_file_table) (void)copy.file(kind.file);
  EXPECT_EQ(resolutions, 1);
  EXPECT_EQ(kase.name(), "SMITH");
  EXPECT_EQ(kase.dos_path(), "C:\\CASES\\SMITH");
  EXPECT_EQ(kase.dos_name(CaseFile::plan_data), "C:\\CASES\\SMITH.I13");
  // A case made from its path alone is named by its last part.
  EXPECT_EQ(case_at("C:\\CASES\\JONES", drives).name(), "JONES");
  EXPECT_EQ(resolutions, 2);
}

std::string setup_bytes(const std::string& directory, const std::string& name) {
  return "C" + left_justify(directory, 60) + std::string(8, ' ') + left_justify(name, 8) + std::string(14, ' ');
}

class ResolveCase : public CaseOnDisk {
 protected:
  ResolveCase() {
    drive.put("DATA/Smith.MAT", "x");
    drive.put("DATA/jones.inc", "x");
  }
  SetupRecord setup_of(const std::string& directory, const std::string& name) {
    suite.put("SETUP.DAT", setup_bytes(directory, name));
    return read_setup_file(suite.path());
  }
  ScratchFolder suite;
};

TEST_F(ResolveCase, TheCurrentCaseAsSetupNamesIt) {
  int resolutions = 0;
  drives.count_resolutions_in(resolutions);
  const Case kase = resolve_case(setup_of("DATA\\", "SMITH"), drives);
  EXPECT_EQ(kase.name(), "SMITH");
  EXPECT_EQ(kase.dos_path(), "C:\\DATA\\SMITH");
  EXPECT_EQ(kase.folder(), drive / "DATA");
  EXPECT_EQ(kase.file(CaseFile::creditors), drive / "DATA/Smith.MAT");
  EXPECT_EQ(resolutions, 1);
  // The same refusals as before any case file is touched.
  EXPECT_THROW(resolve_case(setup_of("DATA\\", ""), drives), SuiteError);
  EXPECT_THROW(resolve_case(setup_of("..\\", "SMITH"), drives), SuiteError);
  EXPECT_THROW(resolve_case(setup_of("DATA\\", "A:B"), drives), SuiteError);
  EXPECT_EQ(
      resolve_case(setup_of("DATA\\", ""), drives, {.wanted = std::nullopt, .none_may_be_chosen = true}).dos_path(),
      "C:\\DATA\\");
}

TEST_F(ResolveCase, ANamedCaseAsItIsSpelledOnDisk) {
  const SetupRecord setup = setup_of("DATA\\", "SMITH");
  int resolutions = 0;
  drives.count_resolutions_in(resolutions);
  const Case jones = resolve_case(setup, drives, {.wanted = "JONES"});
  EXPECT_EQ(jones.name(), "jones");
  EXPECT_EQ(jones.dos_path(), "C:\\DATA\\jones");
  EXPECT_EQ(jones.file(CaseFile::income), drive / "DATA/jones.inc");
  EXPECT_EQ(resolutions, 1);  // the data folder is the case's folder
  try {
    resolve_case(setup, drives, {.wanted = "BROWN"});
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()), "there is no case BROWN in " + (drive / "DATA").string());
  }
}

TEST_F(ResolveCase, MessagesNameTheCaseOneWay) {
  const Case smith = resolve_case(setup_of("DATA\\", "SMITH"), drives);
  EXPECT_EQ(smith.shown(), "case SMITH");
  EXPECT_EQ(smith.shown_in_folder(), "case SMITH in " + (drive / "DATA").string());
  const Case jones = resolve_case(setup_of("DATA\\", "SMITH"), drives, {.wanted = "JONES"});
  EXPECT_EQ(jones.shown(), "case jones");  // as it is spelled on disk
  EXPECT_EQ(case_shown_in("BROWN", drive / "DATA"), "case BROWN in " + (drive / "DATA").string());
  EXPECT_EQ(Case("", "C:\\TOM", std::filesystem::path()).shown_in_folder(), "case TOM in the current folder");
}

// SETUP.DAT of a suite folder that is not the current directory.
TEST(SetupOfAFolder, ReadAndMissing) {
  ScratchFolder suite;
  try {
    read_setup_file(suite.path());
    FAIL() << "no error";
  } catch (const SuiteError& error) {
    EXPECT_EQ(std::string(error.what()), "SETUP.DAT not found in " + suite.path().string() +
                                             ": start the programs from the suite folder (tallowmere init makes one)");
  }
  suite.put("setup.dat", setup_bytes("CASES\\", "SMITH"));
  EXPECT_EQ(case_path(read_setup_file(suite.path())), "C:\\CASES\\SMITH");
  SetupRecord setup = read_setup_file(suite.path());
  make_current_case(setup, suite.path(), "JONES");
  EXPECT_EQ(suite.get("setup.dat"), setup_bytes("CASES\\", "JONES"));
  write_handoff_flag(suite.path());
  EXPECT_EQ(suite.get("TRANSIT.DAT"), "Y");
}

}  // namespace
}  // namespace tallowmere
