/*
 * Looks for an executable file by name in a fixed order of folders and replaces the running
 * process with a given program; a miss is an empty path, which must be tested for before a start.
 */
#include "menu/program_lookup.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace tallowmere {
namespace {

bool is_program(const std::filesystem::path& path) {
  std::error_code error;
  // Folders can pass the X_OK test too, hence the regular-file check; the error_code form makes a
  // path that cannot be examined a plain no instead of an exception.
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::filesystem::path find_suite_program(std::string_view name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && is_program(self.parent_path() / name)) return self.parent_path() / name;
  const char* path = std::getenv("PATH");
  std::string_view rest = path == nullptr ? std::string_view() : std::string_view(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // With "/a:/b" the first pass takes "/a" and leaves "/b"; the second finds no colon and
    // empties rest, which ends the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;  // the current directory is never searched
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (is_program(candidate)) return candidate;
  }
  return {};
}

void start_suite_program(const std::filesystem::path& program) {
  const std::string path = program.string();
  const std::string name = program.filename().string();
  char* arguments[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), arguments);
}

}  // namespace tallowmere
