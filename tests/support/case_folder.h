// A case folder: a scratch folder that is drive C for the test's lifetime,
// holding the files of the case C:\SMITH. Uses nothing of the programs.
#pragma once

#include <string>

#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere::testing {

class CaseFolder : public ScratchFolder {
 public:
  CaseFolder() : drive_c_("TALLOWMERE_DRIVE_C", path().string()) {}

  const std::string case_path = "C:\\SMITH";

 private:
  EnvironmentGuard drive_c_;
};

}  // namespace tallowmere::testing
