#include "editor/veldor_start.h"

#include <filesystem>
#include <system_error>

#include "cases/setup.h"
#include "files/paths.h"
#include "platform/error.h"

namespace tallowmere {

std::string current_case_path() {
  const SetupRecord setup = read_setup_file();
  check_case_location(setup);
  std::string path = case_path(setup);
  // The case files are named case path + extension: the folder they live in
  // must exist, or every later access would fail.
  const std::filesystem::path host = host_path(path);
  const std::filesystem::path folder = host.has_parent_path() ? host.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw SuiteError("the case folder " + folder.string() + " of case " + path +
                     " (named in SETUP.DAT) does not exist");
  }
  return path;
}

void finish_editor_run(Console& console) {
  write_handoff_flag();
  console.locate(12, 1);
}

}  // namespace tallowmere
