#include "menu/program_lookup.h"

#include <unistd.h>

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

std::filesystem::path find_suite_program(std::string_view name, const std::optional<std::string>& search_path) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && is_program(self.parent_path() / name)) return self.parent_path() / name;
  std::string_view rest = search_path ? std::string_view(*search_path) : std::string_view();
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;  // the current directory is never searched
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (is_program(candidate)) return candidate;
  }
  return {};
}

void start_suite_program(const std::filesystem::path& program, const std::filesystem::path& suite_folder) {
  // Named from where the menu started, before it goes into the suite folder.
  const std::string path = suite_folder.empty() ? program.string() : std::filesystem::absolute(program).string();
  const std::string name = program.filename().string();
  char* arguments[] = {const_cast<char*>(name.c_str()), nullptr};
  // The started program finds SETUP.DAT where it starts: in the suite folder.
  if (!suite_folder.empty() && ::chdir(suite_folder.c_str()) != 0) return;
  ::execv(path.c_str(), arguments);
}

}  // namespace tallowmere
