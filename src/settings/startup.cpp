// The one reader of the process's start: its working folder and its
// environment, taken once and handed on as values.
#include "settings/startup.h"

#include <cstdio>
#include <system_error>

namespace tallowmere {

DriveMap settings_drive_map(const SuiteSettings& settings, const std::filesystem::path& unmapped_root,
                            const std::filesystem::path& suite_folder) {
  DriveMap drives(unmapped_root);
  for (const auto& [letter, folder] : settings.drives) {
    const std::filesystem::path root(folder);
    // With a suite folder of "/srv/suite", "cases" becomes "/srv/suite/cases" while "/data" stays
    // as it is. With none, a relative folder is kept relative.
    drives.map(letter, suite_folder.empty() || root.is_absolute() ? root : suite_folder / root);
  }
  return drives;
}

std::filesystem::path start_folder() {
  // The error_code overload does not throw; if the current folder cannot be told, "." stands in
  // for it.
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

ProgramStart program_start(const std::filesystem::path& suite_folder, const std::filesystem::path& unmapped_root,
                           std::string_view settings_shown_as) {
  const Environment environment = process_environment();
  ProgramStart start;
  // Must come before the drives are built, since start_folder is their root when no unmapped_root
  // is given. The settings likewise precede the drives made from them.
  start.start_folder = start_folder();
  start.settings = read_suite_settings(suite_folder.empty() ? std::filesystem::path(".") : suite_folder, environment,
                                       settings_shown_as);
  start.drives =
      settings_drive_map(start.settings, unmapped_root.empty() ? start.start_folder : unmapped_root, suite_folder);
  start.search_path = environment("PATH");
  return start;
}

std::optional<ProgramStart> read_program_start(std::string_view program, const std::filesystem::path& suite_folder,
                                               const std::filesystem::path& unmapped_root) {
  ProgramStart start = program_start(suite_folder, unmapped_root);
  for (const std::string& warning : start.settings.warnings) {
    // A string_view need not end in a null character, so its length is passed along with its data.
    std::fprintf(stderr, "%.*s: warning: %s\n", static_cast<int>(program.size()), program.data(), warning.c_str());
  }
  for (const std::string& error : start.settings.errors) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), error.c_str());
  }
  // Tested only after the loop, so the user sees all errors at once; warnings alone do not stop
  // the program.
  if (!start.settings.errors.empty()) return std::nullopt;
  return start;
}

}  // namespace tallowmere
