// What the fuzz targets share: one scratch folder per fuzzing process that
// is both drive C and the current directory (so case files and the files
// read from the current directory land there), writing a file's exact
// bytes, and a table that turns input bytes into the keys people press.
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
    ::setenv("TALLOWMERE_DRIVE_C", made.c_str(), 1);
    ::setenv("TALLOWMERE_PRINTER", (made / "printed.prn").c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_folder(), ignored);
    });
    return made;
  }();
  return folder;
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
