// DOS paths of the case files on the host. "C:\CASES\SMITH.PLD": drive C's
// root is the folder the drive map gives it (else the root for unmapped
// drives, the suite folder the program started in), backslashes become "/".
// An existing file or folder is found whatever the case of its name, since
// files copied from DOS disks come in either case; a name that does not
// exist keeps its spelling as written.
#pragma once

#include <filesystem>
#include <map>
#include <string_view>

namespace tallowmere {

// Drive letter -> host folder, and the folder of every drive it does not
// map. A value: the programs build it once at start from their settings and
// pass it to whatever names case files.
class DriveMap {
 public:
  DriveMap() = default;  // every drive at "." until a root is given
  explicit DriveMap(std::filesystem::path unmapped_root) : unmapped_root_(std::move(unmapped_root)) {}

  // Maps a drive letter (either case) to a host folder.
  void map(char letter, std::filesystem::path root);
  // The host folder of a drive letter.
  std::filesystem::path root(char letter) const;
  const std::filesystem::path& unmapped_root() const { return unmapped_root_; }

  // The host path for a DOS path (drive letter optional; a name without one
  // is relative to the current directory). Each component is matched
  // against the existing entries case-insensitively; from the first
  // component that does not exist on, the rest is taken as written.
  std::filesystem::path host_path(std::string_view dos_path) const;

  // Test seam: from now on every host_path of this map, and of every copy
  // made of it afterwards, adds one to `counter`.
  void count_resolutions_in(int& counter) { resolutions_ = &counter; }

 private:
  std::map<char, std::filesystem::path> roots_;  // by upper-case letter
  std::filesystem::path unmapped_root_ = ".";
  int* resolutions_ = nullptr;
};

// Case-insensitive lookup of one plain file name in a directory: the
// existing entry, or dir / name as written when none matches.
std::filesystem::path find_entry(const std::filesystem::path& dir, std::string_view name);

}  // namespace tallowmere
