// tallowmere init: the files of a new suite folder.
#include "cli/suite_init.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "cases/setup.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "settings/settings.h"

#ifndef TALLOWMERE_DATA_DIR
#define TALLOWMERE_DATA_DIR ""
#endif
#ifndef TALLOWMERE_SOURCE_DATA_DIR
#define TALLOWMERE_SOURCE_DATA_DIR ""
#endif

namespace tallowmere {
namespace {

constexpr std::string_view menu_executable = "keldramo";

// Reads the link the kernel keeps to the running executable, so the folder does not depend on the
// working directory or on how the program was started. When the link cannot be read the result is
// an empty path, not an exception.
std::filesystem::path running_program_folder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

bool holds_help_files(const std::filesystem::path& folder) {
  std::error_code error;
  for (const std::string_view name : help_file_names) {
    if (!std::filesystem::is_regular_file(folder / name, error)) return false;
  }
  return true;
}

}  // namespace

// Works from the program's own folder: run from /usr/local/bin, it looks for the help files in
// /usr/local/share/tallowmere first. The menu program is not checked here; init_suite_folder does
// that before it writes.
SuiteSources installed_suite_sources() {
  const std::filesystem::path bin = running_program_folder();
  SuiteSources sources;
  sources.menu_program = bin / menu_executable;
  const std::filesystem::path candidates[] = {
      bin.parent_path() / "share" / "tallowmere",
      std::filesystem::path(TALLOWMERE_DATA_DIR),
      std::filesystem::path(TALLOWMERE_SOURCE_DATA_DIR),
  };
  // Stands when no candidate holds every help file, so that init_suite_folder's error names a path
  // in the share folder.
  sources.help_folder = candidates[0];
  // The order matters: the first folder with the complete set wins, and one holding only some of
  // the files is passed over.
  for (const auto& candidate : candidates) {
    if (!candidate.empty() && holds_help_files(candidate)) {
      sources.help_folder = candidate;
      break;
    }
  }
  return sources;
}

bool menu_in_build_tree(const SuiteSources& sources) {
  std::error_code error;
  return std::filesystem::is_regular_file(sources.menu_program.parent_path() / "CMakeCache.txt", error);
}

void init_suite_folder(const std::filesystem::path& folder, const SuiteSources& sources) {
  std::error_code error;
  if (std::filesystem::exists(folder / "SETUP.DAT", error)) {
    throw SuiteError(folder.string() + " is a suite folder already (it holds SETUP.DAT)");
  }
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
    throw SuiteError(folder.string() + " exists and is not a folder");
  }
  if (::access(sources.menu_program.c_str(), X_OK) != 0) {
    throw file_error("run the menu program", sources.menu_program.string(), errno);
  }
  // Checked again because installed_suite_sources can return a folder that holds none of them.
  for (const std::string_view name : help_file_names) {
    if (!std::filesystem::is_regular_file(sources.help_folder / name, error)) {
      throw SuiteError("cannot find the help file " + (sources.help_folder / name).string());
    }
  }
  // A relative link target is read from the link's own folder, not the working directory:
  // build/keldramo linked from /srv/suite would point to /srv/suite/build/keldramo.
  const std::filesystem::path menu = std::filesystem::absolute(sources.menu_program, error);

  // Makes the suite folder and DATA inside it in one call; folders that exist already are no
  // error.
  std::filesystem::create_directories(folder / suite_data_folder, error);
  if (error) throw file_error("make the folder", (folder / suite_data_folder).string(), error.value());
  for (const std::string_view name : help_file_names) {
    const std::optional<std::string> content = read_whole_file(sources.help_folder / name);
    replace_file(folder / name, content.value_or(std::string()));
  }
  const std::filesystem::path link = folder / menu_program_name;
  // create_symlink fails on a name already taken, so a link left by an unfinished run goes first.
  // remove takes the link itself, not the menu it points to.
  std::filesystem::remove(link, error);
  std::filesystem::create_symlink(menu, link, error);
  if (error) throw file_error("make the link", link.string(), error.value());

  // The settings file with every key at its default, commented out; one
  // the office has written already is kept.
  if (!std::filesystem::exists(folder / settings_file_name, error)) {
    replace_file(folder / settings_file_name, default_settings_text());
  }

  SetupRecord setup = SetupRecord::from_bytes("");
  setup.data_drive = std::string(suite_data_drive);
  setup.data_directory = std::string(suite_data_directory);
  // SETUP.DAT last: a folder holding it is a finished suite folder.
  replace_file(folder / "SETUP.DAT", setup.to_bytes());
}

}  // namespace tallowmere
