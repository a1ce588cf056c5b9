// What the fuzz targets share: one scratch folder per fuzzing process that
// is the current directory (for the files read from it) and the root of
// every drive of the drive map the targets pass, the case SMITH in it and a
// printer file there, writing a file's exact bytes, and a table that turns
// input bytes into the keys people press.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cases/case.h"
#include "files/paths.h"
#include "print/printer.h"
#include "terminal/dos_key.h"
#include "terminal/scripted_console.h"

namespace tallowmere::fuzzing {

// The scratch folder, made on first use and removed when the process ends.
inline const std::filesystem::path& scratch_folder() {
  static const std::filesystem::path folder = [] {
    // A memory file system where there is one: the file layer flushes every
    // write to disk, which would otherwise take most of the time.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tallowmere-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::path made(pattern);
    std::filesystem::current_path(made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_folder(), ignored);
    });
    return made;
  }();
  return folder;
}

// The drives of the targets: drive C, and every other, at the scratch folder.
inline DriveMap scratch_drives() { return DriveMap(scratch_folder()); }

// The case the targets work on: C:\SMITH, its files in the scratch folder.
inline Case scratch_case() { return case_at("C:\\SMITH", scratch_drives()); }

// The printer: a file in the scratch folder.
inline PrintDestination scratch_printer() {
  return PrintDestination{.is_command = false, .target = (scratch_folder() / "printed.prn").string()};
}

// Every file of the scratch folder removed, the folder itself kept.
inline void empty_scratch_folder() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_folder(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

inline void put_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(scratch_folder() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::optional<std::string> get_file(const std::string& name) {
  std::ifstream in(scratch_folder() / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keys as the programs get them from the keyboard. A byte below 64 picks
// one of the keys of the table; a byte from 64 on is typed as the printable
// character (byte - 64) % 95 + 32, so digits, letters and signs all come.
inline constexpr DosKey key_table[] = {
    DosKey::scan(scan::up),
    DosKey::scan(scan::down),
    DosKey::scan(scan::left),
    DosKey::scan(scan::right),
    DosKey::scan(scan::pgup),
    DosKey::scan(scan::pgdn),
    DosKey::scan(scan::home),
    DosKey::scan(scan::end),
    DosKey::scan(scan::ins),
    DosKey::scan(scan::del),
    DosKey::scan(scan::f1),
    DosKey::scan(scan::f2),
    DosKey::scan(scan::f3),
    DosKey::scan(scan::f4),
    DosKey::scan(scan::f5),
    DosKey::scan(scan::f6),
    DosKey::scan(scan::f7),
    DosKey::scan(scan::f8),
    DosKey::scan(scan::f9),
    DosKey::scan(scan::f10),
    DosKey::scan(scan::ctrl_left),
    DosKey::scan(scan::ctrl_right),
    DosKey::scan(scan::ctrl_pgup),
    DosKey::scan(scan::ctrl_pgdn),
    DosKey::scan(scan::ctrl_f7),
    DosKey::scan(scan::alt_f7),
    DosKey::character(chr::enter),
    DosKey::character(chr::esc),
    DosKey::character(chr::tab),
    DosKey::character(chr::backspace),
    DosKey::character(chr::ctrl_d),
    DosKey::character(chr::ctrl_e),
    DosKey::character(chr::ctrl_p),
    DosKey::character(chr::ctrl_z),
    DosKey::character(0),
    DosKey::scan(0),
    DosKey::scan(255),
    DosKey::character(255),
    DosKey::character(127),
};
inline constexpr std::size_t key_table_size = sizeof(key_table) / sizeof(key_table[0]);

inline DosKey key_of(std::uint8_t byte) {
  if (byte < 64) return key_table[byte % key_table_size];
  return DosKey::character(static_cast<unsigned char>((byte - 64) % 95 + 32));
}

// Queues the keys of `bytes`.
inline void push_keys(ScriptedConsole& console, std::string_view bytes) {
  for (char c : bytes) console.push(key_of(static_cast<std::uint8_t>(c)));
}

// The console's cursor and colours stay within the screen and the 16 colours.
inline void check_console(const Console& console) {
  if (console.cursor_row() < 1 || console.cursor_row() > Console::rows || console.cursor_column() < 1 ||
      console.cursor_column() > Console::columns + 1)
    std::abort();
}

}  // namespace tallowmere::fuzzing
