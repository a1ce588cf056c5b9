// DOS paths of the case files on the host. "C:\CASES\SMITH.PLD": drive C's
// root is the directory in TALLOWMERE_DRIVE_C (else the current directory),
// backslashes become "/". An existing file or folder is found whatever the
// case of its name, since files copied from DOS disks come in either case;
// a name that does not exist keeps its spelling as written.
#pragma once

#include <filesystem>
#include <string_view>

namespace tallowmere {

// The host path for a DOS path (drive letter optional; a name without one is
// relative to the current directory). Each component is matched against the
// existing entries case-insensitively; from the first component that does
// not exist on, the rest is taken as written.
std::filesystem::path host_path(std::string_view dos_path);

// Case-insensitive lookup of one plain file name in a directory: the
// existing entry, or dir / name as written when none matches.
std::filesystem::path find_entry(const std::filesystem::path& dir, std::string_view name);

}  // namespace tallowmere
