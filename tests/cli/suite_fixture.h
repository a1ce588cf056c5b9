// A scratch suite folder for the tallowmere command's tests: the test runs
// inside a fresh folder (drive C is that folder), with a stand-in menu
// program and help files to install from.
#pragma once

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "cases/case.h"
#include "cli/suite_init.h"
#include "cli/tallowmere_cli.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere::testing {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

class SuiteFixture {
 public:
  SuiteFixture() : in_folder_(scratch_.path()), drive_c_("TALLOWMERE_DRIVE_C", std::nullopt) {
    scratch_.put("install/keldramo", "#!/bin/sh\n");
    ::chmod((scratch_ / "install/keldramo").c_str(), 0755);
    scratch_.put("install/HELPGENL.OVL", std::string(800, 'G'));
    scratch_.put("install/HELPSEC5.OVL", std::string(3600, 'S'));
    sources_ = {scratch_ / "install/keldramo", scratch_ / "install"};
  }

  CommandResult run(const std::vector<std::string>& arguments) const {
    std::ostringstream out;
    std::ostringstream err;
    CommandResult result;
    result.status = run_tallowmere(arguments, out, err, sources_);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  // Makes the suite folder "suite" and changes into it.
  void make_suite() {
    const CommandResult made = run({"init", "suite"});
    if (made.status != 0) throw std::runtime_error(made.err);
    std::filesystem::current_path(scratch_ / "suite");
  }

  const ScratchFolder& scratch() const { return scratch_; }
  // The drive map the commands use in the suite folder `suite` of the
  // scratch folder (make_suite() makes "suite"): every drive there.
  DriveMap drives(const std::string& suite = "suite") const { return DriveMap(scratch_ / suite); }
  // The case at a DOS case path, its folder resolved through drives(suite).
  Case case_of(const std::string& case_path, const std::string& suite = "suite") const {
    return case_at(case_path, drives(suite));
  }
  const SuiteSources& sources() const { return sources_; }

 private:
  ScratchFolder scratch_;
  CurrentFolderGuard in_folder_;
  EnvironmentGuard drive_c_;
  SuiteSources sources_;
};

}  // namespace tallowmere::testing
