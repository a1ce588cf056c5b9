// An output checked against the files the suite relies on. The output is
// taken where the writer of outputs puts it (files/record_file.h
// output_file_target: links followed, the name as written); its folder is
// compared as the system finds it, and its name regardless of case, since
// the programs find their files whatever the case of their names.
#include "cases/protected_outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "files/record_file.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {
namespace {

// A file as the system knows it, whatever the names it goes by.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator==(const FileIdentity&) const = default;
};

std::filesystem::path here_if_empty(const std::filesystem::path& path) {
  return path.empty() ? std::filesystem::path(".") : path;
}

// The file a name stands for, through links; none when there is none.
std::optional<FileIdentity> identity_of(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(here_if_empty(path).c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

// A folder as the system finds it: absolute, links and ".." resolved as far
// as it exists.
std::filesystem::path real_folder(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(here_if_empty(folder), error);
  if (error) return here_if_empty(folder).lexically_normal();
  const std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : real;
}

bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::optional<FileIdentity> first = identity_of(a);
  const std::optional<FileIdentity> second = identity_of(b);
  if (first && second) return *first == *second;
  return real_folder(a) == real_folder(b);
}

// The file of the suite folder a name is (regardless of case), if any.
const SuiteFolderFile* suite_folder_file(std::string_view leaf) {
  for (const SuiteFolderFile& file : suite_folder_files) {
    if (same_ignoring_case(file.name, leaf)) return &file;
  }
  return nullptr;
}

// Whether a name ends in an extension of a case file (regardless of case).
bool has_case_file_extension(std::string_view leaf) {
  const std::size_t dot = leaf.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = leaf.substr(dot);
  return std::any_of(std::begin(case_file_table), std::end(case_file_table),
                     [&](const CaseFileKind& kind) { return same_ignoring_case(kind.extension, extension); });
}

// What a protected name is, for the message ("" : it is none).
std::string what_it_is(const std::filesystem::path& folder, std::string_view leaf, const ProtectedFiles& files) {
  if (same_folder(folder, files.suite_folder)) {
    if (const SuiteFolderFile* file = suite_folder_file(leaf)) return std::string(file->what);
  }
  if (!has_case_file_extension(leaf)) return {};
  for (const std::filesystem::path& case_folder : files.case_folders) {
    if (!same_folder(folder, case_folder)) continue;
    const std::string_view stem = leaf.substr(0, leaf.rfind('.'));
    if (valid_case_name(stem)) return "a file of case " + std::string(stem);
    return "named as a file of a case";
  }
  return {};
}

SuiteError refusal(const std::filesystem::path& output, bool exists, const std::string& name, const std::string& what) {
  return SuiteError("refused: " + output.string() + (exists ? " is " : " would be ") + name + ", " + what +
                    "; nothing was written");
}

// The protected names of one folder that are there, as spelled on disk.
std::vector<std::filesystem::path> protected_entries(const std::filesystem::path& folder, bool suite_folder,
                                                     bool case_folder) {
  std::vector<std::filesystem::path> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(here_if_empty(folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string leaf = it->path().filename().string();
    if ((suite_folder && suite_folder_file(leaf) != nullptr) || (case_folder && has_case_file_extension(leaf))) {
      entries.push_back(it->path());
    }
  }
  return entries;
}

// A protected file that is the same file as `identity` under another name
// (a hard link, a folder reached two ways), if any.
std::optional<std::filesystem::path> protected_file_of(const FileIdentity& identity, const ProtectedFiles& files) {
  std::vector<std::filesystem::path> candidates = protected_entries(files.suite_folder, true, false);
  for (const std::filesystem::path& folder : files.case_folders) {
    const std::vector<std::filesystem::path> more = protected_entries(folder, false, true);
    candidates.insert(candidates.end(), more.begin(), more.end());
  }
  for (const std::filesystem::path& candidate : candidates) {
    if (identity_of(candidate) == identity) return candidate;
  }
  return std::nullopt;
}

// Where an output lands: its real folder and its name as written.
struct OutputPlace {
  std::filesystem::path folder;
  std::string leaf;
  std::optional<FileIdentity> identity;
};

OutputPlace place_of(const std::filesystem::path& output) {
  const std::filesystem::path target = output_file_target(output);
  return {real_folder(target.parent_path()), target.filename().string(), identity_of(target)};
}

void check_place(const std::filesystem::path& output, const OutputPlace& place, const ProtectedFiles& files) {
  if (place.identity) {
    if (const auto found = protected_file_of(*place.identity, files)) {
      const std::string name = found->filename().string();
      throw refusal(output, true, name, what_it_is(found->parent_path(), name, files));
    }
  }
  // The name as the programs would find it, whatever its case.
  const std::filesystem::path existing = find_entry(place.folder, place.leaf);
  std::error_code error;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(existing, error));
  const std::string name = exists ? existing.filename().string() : place.leaf;
  const std::string what = what_it_is(place.folder, name, files);
  if (!what.empty()) throw refusal(output, exists, name, what);
}

bool same_place(const OutputPlace& a, const OutputPlace& b) {
  if (a.identity && b.identity) return *a.identity == *b.identity;
  return a.leaf == b.leaf && same_folder(a.folder, b.folder);
}

}  // namespace

ProtectedFiles protected_files(const std::filesystem::path& suite_folder, const DriveMap& drives) {
  ProtectedFiles files{suite_folder, {}};
  try {
    files.case_folders.push_back(data_folder(read_setup_file(suite_folder), drives));
  } catch (const SuiteError&) {
    // No setup to read: no data folder to protect beyond the case's own.
  }
  return files;
}

ProtectedFiles protected_files(const std::filesystem::path& suite_folder, const DriveMap& drives, const Case& kase) {
  ProtectedFiles files = protected_files(suite_folder, drives);
  files.case_folders.push_back(kase.folder());
  return files;
}

void check_output_path(const std::filesystem::path& output, const ProtectedFiles& files) {
  check_place(output, place_of(output), files);
}

void check_output_paths(const std::vector<std::filesystem::path>& outputs, const ProtectedFiles& files) {
  std::vector<std::pair<std::filesystem::path, OutputPlace>> checked;
  for (const std::filesystem::path& output : outputs) {
    if (output.empty()) continue;
    const OutputPlace place = place_of(output);
    check_place(output, place, files);
    for (const auto& [other, other_place] : checked) {
      if (same_place(place, other_place)) {
        throw SuiteError("refused: " + other.string() + " and " + output.string() +
                         " are the same file; nothing was written");
      }
    }
    checked.emplace_back(output, place);
  }
}

}  // namespace tallowmere
