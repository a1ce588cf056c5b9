// A case folder: a scratch folder that is drive C for the test's lifetime,
// holding the files of the case C:\SMITH, and that case as the programs
// resolve it.
#pragma once

#include <cstdlib>
#include <string>

#include "cases/case.h"
#include "files/paths.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere::testing {

class CaseFolder : public ScratchFolder {
 public:
  CaseFolder() : drive_c_("TALLOWMERE_DRIVE_C", path().string()) {}

  const std::string case_path = "C:\\SMITH";

  // The drive map with drive C here (every other drive here too).
  DriveMap drives() const {
    DriveMap drives(path());
    drives.map('C', path());
    return drives;
  }
  // The case C:\SMITH, its folder resolved through drives().
  Case smith() const { return Case("SMITH", case_path, drives()); }

 private:
  EnvironmentGuard drive_c_;
};

// The case at a DOS case path, drive C where the test's TALLOWMERE_DRIVE_C
// puts it (a CaseFolder sets it), every other drive in the current folder.
inline Case case_of_test_drive(const std::string& case_path) {
  DriveMap drives(std::filesystem::current_path());
  if (const char* root = std::getenv("TALLOWMERE_DRIVE_C")) drives.map('C', root);
  return case_at(case_path, drives);
}

}  // namespace tallowmere::testing
