// Fixed-length-record files. Record n starts at byte (n - 1) * length; the
// record count is size / length rounded to the nearest whole number; a
// record past the end reads as blanks. Writes replace the whole file
// atomically: the new content (every byte outside the changed records
// carried over) goes to a temporary file beside it, is flushed to disk and
// renamed over the old name, so a crash or a full disk leaves the old file
// or the new one, never a torn one. No file is held open between calls.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallowmere {

// Whole content of a file; nullopt when it does not exist. Other failures
// are a SuiteError naming the file and the reason.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// Replaces a file's content atomically (temp + fsync + rename + fsync of the
// directory). On failure the old file is untouched, the temporary file is
// removed and a SuiteError is thrown.
void replace_file(const std::filesystem::path& path, std::string_view content);

// Number of records in a file of `size` bytes (size / length rounded to nearest).
std::size_t record_count(std::size_t size, std::size_t length);
// Record n (1-based) of a content, blank-padded to `length` (all blanks past the end).
std::string record_at(std::string_view content, std::size_t length, std::size_t n);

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
