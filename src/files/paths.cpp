// DOS paths to host paths: drive roots from the drive map, "\" to "/", and
// names matched case-insensitively against what exists.
#include "files/paths.h"

#include <cctype>
#include <string>
#include <system_error>
#include <utility>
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

char upper_letter(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

bool is_folder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The components of a DOS path after its drive, without empty ones.
std::vector<std::string> components_of(std::string_view rest) {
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
  return components;
}

}  // namespace

void DriveMap::map(char letter, std::filesystem::path root) { roots_[upper_letter(letter)] = std::move(root); }

std::filesystem::path DriveMap::root(char letter) const {
  const auto found = roots_.find(upper_letter(letter));
  return found == roots_.end() ? unmapped_root_ : found->second;
}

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

std::filesystem::path DriveMap::host_path(std::string_view dos_path) const {
  if (resolutions_ != nullptr) ++*resolutions_;
  std::filesystem::path result;
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    result = root(rest[0]);
    rest.remove_prefix(2);
  }
  bool matching = true;  // off from the first component that does not exist
  for (const auto& name : components_of(rest)) {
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
