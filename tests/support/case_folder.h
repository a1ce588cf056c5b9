// A case folder: a scratch folder that is drive C of the drive map it
// gives, holding the files of the case C:\SMITH, and that case as the
// programs resolve it.
#pragma once

#include <string>

#include "cases/case.h"
#include "files/paths.h"
#include "support/scratch_folder.h"

namespace tallowmere::testing {

class CaseFolder : public ScratchFolder {
 public:
  const std::string case_path = "C:\\SMITH";

  // The drive map with drive C here (every other drive here too).
  DriveMap drives() const {
    DriveMap drives(path());
    drives.map('C', path());
    return drives;
  }
  // The case C:\SMITH, its folder resolved through drives().
  Case smith() const { return Case("SMITH", case_path, drives()); }
};

}  // namespace tallowmere::testing
