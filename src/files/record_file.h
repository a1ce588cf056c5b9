// Fixed-length-record files. Record n starts at byte (n - 1) * length; the
// record count is size / length rounded to the nearest whole number; a
// record past the end reads as blanks. Writes replace the whole file
// atomically: the new content (every byte outside the changed records
// carried over) goes to a temporary file beside it, is flushed to disk and
// renamed over the old name, so a crash or a full disk leaves the old file
// or the new one, never a torn one. No file is held open between calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallowmere {

// Whole content of a file; nullopt when it does not exist. Other failures
// are a SuiteError naming the file and the reason; so is a file of more
// than `most_bytes` (what a file of its kind can hold: a file planted in
// a shared folder is not read into memory whatever its size).
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::size_t most_bytes = std::numeric_limits<std::size_t>::max());

// Replaces a file's content atomically (temp + fsync + rename + fsync of the
// directory). On failure the old file is untouched, the temporary file is
// removed and a SuiteError is thrown. Signals that end the program wait
// until it is done.
void replace_file(const std::filesystem::path& path, std::string_view content);

// Writes an output the user named (a report, a table, a printout)
// atomically like replace_file, but exactly where it is named: an output
// path is a host path, so no part of it is matched regardless of case. A
// symbolic link at the name is followed, as the shell's ">" follows it: the
// file it points to (made when missing) is replaced and the link stays a
// link. Only a regular file or a new name is written; `action` words the
// failure ("cannot write F: ...", "cannot print to F: ...").
void write_output_file(const std::filesystem::path& path, std::string_view content, std::string_view action = "write");

// The file write_output_file(path, ...) replaces: `path` itself, or for a
// symbolic link (a chain of them, a dangling one too) the name the last
// link points to, taken as written. A loop of links is a SuiteError.
std::filesystem::path output_file_target(const std::filesystem::path& path);

// The file that replace_file(path, ...) really replaces: the existing
// spelling of the name, and for a symbolic link the file it points to.
std::filesystem::path file_replaced_by_writes_to(const std::filesystem::path& path);

// Refuses a name that is there but is not a regular file (or a link to
// one), without waiting on it: a SuiteError naming the file and what it is.
// A missing file is no error.
void check_regular_file(const std::filesystem::path& path);
// What a name that is there but not a plain file is, for a refusal ("a
// symbolic link", "a folder", "a FIFO", "a device", "a socket", else "no
// plain file"), from its stat mode.
const char* file_kind_text(mode_t mode);

// ---- the single steps of a save that replaces several files ----------------
// Each asks the fault seam first, like the steps of replace_file.
// A second name for a file. False when the file system has no hard links
// (the caller keeps a copy instead); other failures are a SuiteError.
bool make_hard_link(const std::filesystem::path& existing, const std::filesystem::path& link_name);
// Removes a name; a missing one is no error.
void remove_file(const std::filesystem::path& path);
// Renames atomically over the target.
void rename_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes the folder's entries (renames, new and removed names) durable.
void sync_folder(const std::filesystem::path& folder);

// Removes what interrupted saves leave beside the files of `leaves` (plain
// file names, matched whatever their case) in a folder: the temporary files
// ".NAME.XXXXXX" and the kept old files ".NAME.before", ".NAME.before1" ...
// Only call it while no save of those files can be running. Returns how
// many were removed.
int remove_leftover_files(const std::filesystem::path& folder, const std::vector<std::string>& leaves);

// Number of records in a file of `size` bytes (size / length rounded to nearest).
std::size_t record_count(std::size_t size, std::size_t length);
// Record n (1-based) of a content, blank-padded to `length` (all blanks past the end).
std::string record_at(std::string_view content, std::size_t length, std::size_t n);

// A content with record n (1-based) replaced by `record` padded/cut to the
// length; a record beyond the end extends it (any gap filled with blanks).
std::string with_record(std::string content, std::size_t length, std::size_t n, std::string_view record);

// A record file on disk, read on each call.
class RecordFile {
 public:
  RecordFile(std::filesystem::path path, std::size_t record_length);

  const std::filesystem::path& path() const { return path_; }
  std::size_t record_length() const { return length_; }
  bool exists() const;
  // Record count of the file now (0 when missing).
  std::size_t count() const;
  // Record n, blank-padded; blanks when missing or past the end.
  std::string read(std::size_t n) const;
  // Records 1..count().
  std::vector<std::string> read_all() const;
  // Writes the given records (number, text padded/cut to the length) into the
  // file, keeping every other byte; a record beyond the end extends the file
  // (any gap is filled with blanks). Atomic, see above.
  void write(const std::vector<std::pair<std::size_t, std::string>>& records) const;
  void write(std::size_t n, std::string_view record) const { write({{n, std::string(record)}}); }
  // Replaces the file with exactly these records (1..records.size()).
  void write_all(const std::vector<std::string>& records) const;

 private:
  std::filesystem::path path_;
  std::size_t length_;
};

}  // namespace tallowmere
