// Editing a small text file that several commands may change at once (the
// settings file, a case's facts): the edit holds a lock beside the file from
// reading it to replacing it whole, so two edits made together both land.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tallowmere {

// The lock file of `file`: its name with ".lock" added, beside it.
std::filesystem::path edit_lock_file(const std::filesystem::path& file);

// Reads `file` ("" when it does not exist), hands the text to `edit`, and
// replaces the file whole with what `edit` returns (nothing is written when
// it returns nullopt or the text unchanged); another edit of the same file
// waits until this one is done. A file that is a symbolic link leading
// nowhere, or anything but a regular file, is refused (a SuiteError), not
// replaced. Returns whether the file was written.
bool edit_file_locked(const std::filesystem::path& file,
                      const std::function<std::optional<std::string>(const std::string& text)>& edit);

}  // namespace tallowmere
