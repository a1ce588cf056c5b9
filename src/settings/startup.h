// What a program of the suite is started with, read in one place: the
// folder it was started in, the process environment (TALLOWMERE_PRINTER,
// TALLOWMERE_DRIVE_<X>, TALLOWMERE_ESCDELAY, TALLOWMERE_TRUSTEE_PERCENT,
// TALLOWMERE_TRUSTEE_BASE, PATH) and the suite folder's settings file. The
// code below gets what it needs from here as values.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/paths.h"
#include "settings/settings.h"

namespace tallowmere {

struct ProgramStart {
  std::filesystem::path start_folder;      // where the program was started, absolute
  SuiteSettings settings;                  // the file's keys, the environment over them
  DriveMap drives;                         // the settings' drives; unmapped drives: the start folder
  std::optional<std::string> search_path;  // PATH (nullopt: unset), where lp and the suite's programs are looked for
};

// The drive map of the settings: each drive they map (the environment's
// TALLOWMERE_DRIVE_<X> over the file's drives.X) at its folder (a relative
// folder taken in `suite_folder`, "" the current directory), every other
// drive at `unmapped_root`.
DriveMap settings_drive_map(const SuiteSettings& settings, const std::filesystem::path& unmapped_root,
                            const std::filesystem::path& suite_folder = {});

// The folder the program was started in (the current directory, absolute).
std::filesystem::path start_folder();

// What read_program_start reads, without telling: the settings' warnings
// and errors stay in `settings` for the caller to tell (the tallowmere
// command tells them on its own stream). The settings' messages name their
// file `settings_shown_as` ("": its path).
ProgramStart program_start(const std::filesystem::path& suite_folder = {},
                           const std::filesystem::path& unmapped_root = {}, std::string_view settings_shown_as = {});

// Reads everything at start: the settings of `suite_folder`/tallowmere.toml
// ("" : the start folder) under the process environment, their warnings and
// errors written to stderr prefixed by `program`; nullopt when an error
// stops the program. The drives the settings do not map lie at
// `unmapped_root` ("" : the start folder).
std::optional<ProgramStart> read_program_start(std::string_view program, const std::filesystem::path& suite_folder = {},
                                               const std::filesystem::path& unmapped_root = {});

}  // namespace tallowmere
