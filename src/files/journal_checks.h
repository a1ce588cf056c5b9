// The save journal's text and the checks a journal passes before anything
// it says is done: read without following a link and within a size cap,
// parsed strictly, every name a bare name of the save's folder that the
// save may write, and the files it names as a save would have left them.
// Used by save_journal.cpp only.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/save_journal.h"

namespace tallowmere::journal {

inline constexpr std::string_view heading = "TALLOWMERE SAVE JOURNAL 1";
inline constexpr std::string_view end_line = "END";

// One file of a save, by bare names in the journal's folder.
struct Entry {
  std::string target;
  std::string kept;  // the old file's second name; "" when there was none
  bool existed = false;
  std::size_t new_size = 0;
  std::uint64_t new_hash = 0;
};

// FNV-1a, 64 bits: enough to tell a file's new content from its old one.
std::uint64_t content_hash(std::string_view content);

// The journal as the save writes it (bare names only).
std::string text_of(const std::vector<Entry>& entries);

// A name as a message shows it: quoted, every byte that is not printable
// ASCII written as \xNN (a journal may hold any bytes).
std::string shown(std::string_view name);

// The folder a journal and its files are in, opened once: every look-up
// and step goes through its descriptor and never follows a link in the
// folder.
class Folder {
 public:
  explicit Folder(const std::filesystem::path& path);  // missing() when there is no such folder
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  bool missing() const { return fd_ < 0; }
  const std::filesystem::path& path() const { return path_; }
  std::string host_name(std::string_view name) const { return (path_ / std::string(name)).string(); }
  // Whether `other` is this very folder (whatever path leads to it).
  bool is(const std::filesystem::path& other) const;

  // The entry's own status (a link is not followed); nullopt when absent.
  std::optional<struct stat> status(const std::string& name) const;
  // At most limit + 1 bytes of a regular file (a link is not followed);
  // nullopt when absent. Anything but a regular file is a SuiteError.
  std::optional<std::string> read(const std::string& name, std::size_t limit) const;
  // Whether the name is a regular file of exactly this size and hash.
  bool holds(const std::string& name, std::size_t size, std::uint64_t hash) const;
  // The folder's entry names.
  std::vector<std::string> names() const;

  // Where a link points ("" when it is none).
  std::string link_target(const std::string& name) const;

  // The steps of finishing: 0 or the errno (ENOENT for a name not there).
  int remove(const std::string& name) const;
  int rename(const std::string& from, const std::string& to) const;
  void sync() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// The journal's text; nullopt when there is none. Refuses (JournalRefused)
// a link, anything but a regular file, and one over journal_size_limit.
std::optional<std::string> read_text(const Folder& folder, const std::filesystem::path& journal);

// A journal line that is not a sound journal (JournalRefused), or the
// entries with the names as the journal writes them.
struct RawEntry {
  std::string target_line;
  std::string kept_line;
  bool existed = false;
  std::size_t new_size = 0;
  std::uint64_t new_hash = 0;
};
std::vector<RawEntry> parse(const std::string& text, const std::filesystem::path& journal);

// What is wrong with an entry, or with the journal as a whole: the name it
// is about (as the journal has it) and why.
struct Problem {
  std::string file;
  std::string reason;
};

// The entries with bare names checked against the scope: the first
// problem found, or none (then `entries` holds them all).
std::optional<Problem> resolve(const std::vector<RawEntry>& raw, const Folder& folder, const JournalScope& scope,
                               std::vector<Entry>& entries);
// The problem of one entry's names, when it has one (`entry` filled in
// when not).
std::optional<Problem> resolve_one(const RawEntry& raw, const Folder& folder, const JournalScope& scope, Entry& entry);

// Whether the files on disk are as a save of these entries leaves them:
// only plain files, spelled as the journal spells them, and no target
// marked as not there before the save that holds anything but the save's
// content.
std::optional<Problem> check_disk(const std::vector<Entry>& entries, const Folder& folder);

// Whether every target holds its new content (then finishing goes forward).
bool all_new(const std::vector<Entry>& entries, const Folder& folder);

}  // namespace tallowmere::journal
