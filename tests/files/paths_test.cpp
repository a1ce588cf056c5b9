// DOS paths on the host: drive roots, backslashes, and names found
// whatever their case.
#include "files/paths.h"

#include <gtest/gtest.h>

#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::CurrentFolderGuard;
using testing::EnvironmentGuard;
using testing::ScratchFolder;

class HostPath : public ::testing::Test {
 protected:
  // Drive C in `drive`, every other drive in `unmapped_root`.
  DriveMap drives(const std::filesystem::path& unmapped_root = ".") const {
    DriveMap map(unmapped_root);
    map.map('C', drive.path());
    return map;
  }

  ScratchFolder drive;
};

TEST_F(HostPath, FindsExistingFilesAndFoldersWhateverTheirCase) {
  drive.put("cases/smith.pld", "x");
  drive.put("Cases2/Jones.MAT", "x");
  EXPECT_EQ(drives().host_path("C:\\CASES\\SMITH.PLD"), drive / "cases/smith.pld");
  EXPECT_EQ(drives().host_path("c:\\cases2\\jones.mat"), drive / "Cases2/Jones.MAT");
  EXPECT_EQ(drives().host_path("C:/CASES/SMITH.PLD"), drive / "cases/smith.pld");
}

TEST_F(HostPath, NewNamesKeepTheirSpelling) {
  drive.put("cases/smith.pld", "x");
  // An existing folder is found, the new file is named as written.
  EXPECT_EQ(drives().host_path("C:\\CASES\\SMITH.PL1"), drive / "cases/SMITH.PL1");
  // From a missing folder on, everything is as written.
  EXPECT_EQ(drives().host_path("C:\\NEW\\Cases\\SMITH.PLD"), drive / "NEW/Cases/SMITH.PLD");
  // A blank directory: the case files sit in the drive's root.
  EXPECT_EQ(drives().host_path("C:\\SMITH.PLD"), drive / "SMITH.PLD");
}

TEST_F(HostPath, TheExactSpellingWinsOverOtherCases) {
  drive.put("SMITH.PLD", "upper");
  drive.put("smith.pld", "lower");
  drive.put("Smith.Pld", "mixed");
  EXPECT_EQ(drives().host_path("C:\\SMITH.PLD"), drive / "SMITH.PLD");
  EXPECT_EQ(drives().host_path("C:\\smith.pld"), drive / "smith.pld");
  // No exact match: the first spelling in sorted order, every time.
  EXPECT_EQ(drives().host_path("C:\\sMITH.PLD"), drive / "SMITH.PLD");
}

TEST_F(HostPath, DrivesWithoutASettingAreTheCurrentFolder) {
  ScratchFolder current;
  current.put("CASES/SMITH.PLD", "x");
  current.put("setup.dat", "x");
  CurrentFolderGuard inside(current.path());
  const DriveMap drives = this->drives(std::filesystem::current_path());
  EXPECT_EQ(drives.host_path("D:\\cases\\smith.pld"), std::filesystem::current_path() / "CASES/SMITH.PLD");
  // A name without a drive is relative to the current folder.
  EXPECT_EQ(drives.host_path("SETUP.DAT"), "setup.dat");
  EXPECT_EQ(drives.host_path("TEMP.PLN"), "TEMP.PLN");
}

TEST_F(HostPath, FindEntryLooksUpOneName) {
  drive.put("HELPGENL.OVL", "x");
  EXPECT_EQ(find_entry(drive.path(), "helpgenl.ovl"), drive / "HELPGENL.OVL");
  EXPECT_EQ(find_entry(drive.path(), "HELPSEC5.OVL"), drive / "HELPSEC5.OVL");
  EXPECT_EQ(find_entry(drive / "missing", "X"), drive / "missing/X");
}

// The drive map as a value: the roots it is given, the unmapped root for
// every other drive, and nothing read from the environment.
TEST(DriveMapValue, RootsItIsGivenAndTheUnmappedRoot) {
  ScratchFolder c;
  ScratchFolder rest;
  c.put("CASES/smith.pld", "x");
  rest.put("data/JONES.MAT", "x");
  EnvironmentGuard set_elsewhere("TALLOWMERE_DRIVE_C", "/nowhere");
  DriveMap drives(rest.path());
  drives.map('c', c.path());  // either case of the letter
  EXPECT_EQ(drives.root('C'), c.path());
  EXPECT_EQ(drives.root('Q'), rest.path());
  EXPECT_EQ(drives.host_path("C:\\CASES\\SMITH.PLD"), c / "CASES/smith.pld");
  EXPECT_EQ(drives.host_path("d:\\DATA\\jones.mat"), rest / "data/JONES.MAT");
  EXPECT_EQ(drives.host_path("TEMP.PLN"), "TEMP.PLN");  // no drive: relative, as written
}

// The test seam: every resolution through the map or a copy made of it
// afterwards is counted.
TEST(DriveMapValue, CountsItsResolutions) {
  ScratchFolder c;
  DriveMap drives(c.path());
  int resolutions = 0;
  drives.count_resolutions_in(resolutions);
  (void)drives.host_path("C:\\X");
  const DriveMap copy = drives;
  (void)copy.host_path("C:\\Y");
  (void)find_entry(c.path(), "Z");  // a lookup in a folder is no resolution
  EXPECT_EQ(resolutions, 2);
}

}  // namespace
}  // namespace tallowmere
