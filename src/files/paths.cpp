// DOS paths to host paths: drive roots from TALLOWMERE_DRIVE_<X>, "\" to
// "/", and names matched case-insensitively against what exists.
#include "files/paths.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace tallowmere {

namespace {

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The root directory of a drive letter: TALLOWMERE_DRIVE_<X>, else the
// current directory.
std::filesystem::path drive_root(char letter) {
  std::string variable = "TALLOWMERE_DRIVE_";
  variable.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  const char* root = std::getenv(variable.c_str());
  if (root != nullptr && *root != '\0') return std::filesystem::path(root);
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

bool is_folder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path find_entry(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path as_written = dir / std::string(name);
  std::error_code error;
  if (std::filesystem::symlink_status(as_written, error).type() != std::filesystem::file_type::not_found && !error) {
    return as_written;  // the exact spelling exists
  }
  // Several spellings of one name: take the first in sorted order, so the
  // choice does not depend on the order the directory lists them.
  std::filesystem::path found;
  std::filesystem::directory_iterator entries(dir.empty() ? std::filesystem::path(".") : dir, error);
  if (error) return as_written;
  for (const auto& entry : entries) {
    const std::string entry_name = entry.path().filename().string();
    if (same_name_ignoring_case(entry_name, name) && (found.empty() || entry_name < found.filename().string())) {
      found = dir / entry_name;
    }
  }
  return found.empty() ? as_written : found;
}

std::filesystem::path host_path(std::string_view dos_path) {
  std::filesystem::path result;
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    result = drive_root(rest[0]);
    rest.remove_prefix(2);
  }
  std::vector<std::string> components;
  std::string component;
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      if (!component.empty()) components.push_back(component);
      component.clear();
    } else {
      component.push_back(c);
    }
  }
  if (!component.empty()) components.push_back(component);

  bool matching = true;  // off from the first component that does not exist
  for (const auto& name : components) {
    if (matching && name != "." && name != ".." && (result.empty() || is_folder(result))) {
      result = find_entry(result, name);
      std::error_code error;
      matching = std::filesystem::symlink_status(result, error).type() != std::filesystem::file_type::not_found;
    } else {
      matching = matching && (name == "." || name == "..");
      result /= name;
    }
  }
  return result;
}

}  // namespace tallowmere
