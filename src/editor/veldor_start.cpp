#include "editor/veldor_start.h"

#include <system_error>

#include "cases/setup.h"
#include "platform/error.h"

namespace tallowmere {

Case current_case(const SetupRecord& setup, const DriveMap& drives) {
  Case kase = resolve_case(setup, drives);
  // The case files are named case path + extension: the folder they live in
  // must exist, or every later access would fail.
  const std::filesystem::path folder = kase.folder().empty() ? std::filesystem::path(".") : kase.folder();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw SuiteError("the case folder " + folder.string() + " of case " + kase.dos_path() +
                     " (named in SETUP.DAT) does not exist");
  }
  return kase;
}

void finish_editor_run(Console& console, const std::filesystem::path& suite_folder) {
  write_handoff_flag(suite_folder);
  console.locate(12, 1);
}

}  // namespace tallowmere
