// The journal of a save of several files. Its text, written whole and
// atomically before the first file is replaced:
//
//   TALLOWMERE SAVE JOURNAL 1
//   <target file>            (a plain name when it lies beside the journal)
//   <name that keeps the old file>
//   <old: yes|no> <new size> <new content hash, 16 hex digits>
//   ... (three lines for each file)
//   END
//
// Putting back and finishing use plain renames and removals, which need no
// free space, so they work on the full disk that made a save fail.
#include "files/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "files/record_file.h"
#include "files/signal_deferral.h"
#include "platform/error.h"

namespace tallowmere {

namespace {

constexpr std::string_view journal_heading = "TALLOWMERE SAVE JOURNAL 1";
constexpr std::string_view journal_end = "END";

struct JournalEntry {
  std::filesystem::path target;
  std::filesystem::path kept;  // the old file's second name
  bool existed = false;
  std::size_t new_size = 0;
  std::uint64_t new_hash = 0;
};

// FNV-1a, 64 bits: enough to tell a file's new content from its old one.
std::uint64_t content_hash(std::string_view content) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : content) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
  return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

// A path as the journal writes it: a plain name beside the journal, else whole.
std::string journal_name_of(const std::filesystem::path& path, const std::filesystem::path& journal) {
  if (folder_of(path) == folder_of(journal)) return path.filename().string();
  return path.string();
}

std::filesystem::path path_from_journal(const std::string& text, const std::filesystem::path& journal) {
  const std::filesystem::path path(text);
  return path.has_parent_path() ? path : folder_of(journal) / path;
}

std::string journal_text(const std::vector<JournalEntry>& entries, const std::filesystem::path& journal) {
  std::string text(journal_heading);
  text += '\n';
  for (const JournalEntry& entry : entries) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%s %zu %016" PRIx64, entry.existed ? "yes" : "no", entry.new_size,
                  entry.new_hash);
    text +=
        journal_name_of(entry.target, journal) + '\n' + journal_name_of(entry.kept, journal) + '\n' + numbers + '\n';
  }
  text += journal_end;
  text += '\n';
  return text;
}

std::vector<JournalEntry> read_journal(const std::filesystem::path& journal, const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  const auto damaged = [&journal]() {
    return SuiteError("the save journal " + journal.string() +
                      " is damaged: it was left by an interrupted save; look at the plan files, then remove it");
  };
  if (!std::getline(lines, line) || line != journal_heading) throw damaged();
  std::vector<JournalEntry> entries;
  for (;;) {
    if (!std::getline(lines, line)) throw damaged();
    if (line == journal_end) return entries;
    JournalEntry entry;
    entry.target = path_from_journal(line, journal);
    if (!std::getline(lines, line)) throw damaged();
    entry.kept = path_from_journal(line, journal);
    if (!std::getline(lines, line)) throw damaged();
    char existed[4] = {};
    unsigned long long size = 0;
    std::uint64_t hash = 0;
    if (std::sscanf(line.c_str(), "%3s %llu %" SCNx64, existed, &size, &hash) != 3) throw damaged();
    entry.existed = std::string_view(existed) == "yes";
    entry.new_size = static_cast<std::size_t>(size);
    entry.new_hash = hash;
    entries.push_back(entry);
  }
}

bool exists_now(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool holds_new_content(const JournalEntry& entry) {
  const std::optional<std::string> content = read_whole_file(entry.target);
  return content && content->size() == entry.new_size && content_hash(*content) == entry.new_hash;
}

void unlink_or_throw(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw file_error("delete", path.string(), errno);
}

void sync_folders(const std::vector<JournalEntry>& entries, const std::filesystem::path& journal) {
  std::set<std::filesystem::path> folders{folder_of(journal)};
  for (const JournalEntry& entry : entries) folders.insert(folder_of(entry.target));
  for (const auto& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    ::fsync(fd);
    ::close(fd);
  }
}

// Every file back to its old content: the kept name renamed over the file
// (or just removed when it is still the same file), a file that did not
// exist before removed. A kept name that is missing was never made, so its
// file was never touched. Safe to repeat after a crash in the middle.
void roll_back(const std::vector<JournalEntry>& entries, const std::filesystem::path& journal) {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (!entry->existed) {
      unlink_or_throw(entry->target);
      continue;
    }
    if (!exists_now(entry->kept)) continue;
    if (same_file(entry->kept, entry->target)) {
      unlink_or_throw(entry->kept);
    } else if (::rename(entry->kept.c_str(), entry->target.c_str()) != 0) {
      throw file_error("put back", entry->target.string(), errno);
    }
  }
  sync_folders(entries, journal);
  unlink_or_throw(journal);
  sync_folders({}, journal);
}

// Every file holds its new content: only the kept names and the journal go.
void roll_forward(const std::vector<JournalEntry>& entries, const std::filesystem::path& journal) {
  for (const JournalEntry& entry : entries) {
    if (entry.existed) unlink_or_throw(entry.kept);
  }
  unlink_or_throw(journal);
  sync_folders({}, journal);
}

JournalOutcome finish(const std::vector<JournalEntry>& entries, const std::filesystem::path& journal) {
  bool all_new = true;
  for (const JournalEntry& entry : entries) all_new = all_new && holds_new_content(entry);
  if (all_new) {
    roll_forward(entries, journal);
    return JournalOutcome::rolled_forward;
  }
  roll_back(entries, journal);
  return JournalOutcome::rolled_back;
}

// A second name for the old file that no other file has.
std::filesystem::path free_kept_name(const std::filesystem::path& target) {
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path name = folder_of(target) / ("." + target.filename().string() + ".before" +
                                                      (attempt > 0 ? std::to_string(attempt) : ""));
    if (!exists_now(name)) return name;
  }
}

}  // namespace

JournalOutcome finish_interrupted_save(const std::filesystem::path& journal) {
  const SignalsHeldBack held_back;
  const std::optional<std::string> text = read_whole_file(journal);
  if (!text) return JournalOutcome::none;
  return finish(read_journal(journal, *text), journal);
}

void replace_files_whole(const std::filesystem::path& journal, const std::vector<FileReplacement>& files) {
  const SignalsHeldBack held_back;
  finish_interrupted_save(journal);

  std::vector<JournalEntry> entries;
  std::vector<std::optional<std::string>> old_contents;
  std::vector<const std::string*> new_contents;
  for (const FileReplacement& file : files) {
    JournalEntry entry;
    entry.target = file_replaced_by_writes_to(file.path);
    std::optional<std::string> old = read_whole_file(entry.target);
    if (old && *old == file.content) continue;
    entry.existed = old.has_value();
    entry.new_size = file.content.size();
    entry.new_hash = content_hash(file.content);
    if (entry.existed) entry.kept = free_kept_name(entry.target);
    entries.push_back(entry);
    old_contents.push_back(std::move(old));
    new_contents.push_back(&file.content);
  }
  if (entries.empty()) return;

  // From the journal on, any failure finishes the save one way or the other
  // before the error goes on (a journal that was never written is no harm:
  // nothing has been touched then).
  try {
    try {
      replace_file(journal, journal_text(entries, journal));
    } catch (const SuiteError& error) {
      // Said of the first file the save is for: the user knows that name,
      // and the reason is the same.
      const std::string message = error.what();
      const std::string prefix = journal.string() + ": ";
      const std::size_t at = message.find(prefix);
      throw SuiteError("cannot write " + file_replaced_by_writes_to(files.front().path).string() + ": " +
                       (at == std::string::npos ? message : message.substr(at + prefix.size())));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i].existed) continue;
      if (!make_hard_link(entries[i].target, entries[i].kept)) replace_file(entries[i].kept, *old_contents[i]);
    }
    sync_folder(folder_of(journal));
    for (std::size_t i = 0; i < entries.size(); ++i) replace_file(entries[i].target, *new_contents[i]);
    for (const JournalEntry& entry : entries) {
      if (entry.existed) remove_file(entry.kept);
    }
    remove_file(journal);
    sync_folder(folder_of(journal));
  } catch (const SuiteError&) {
    JournalOutcome outcome = JournalOutcome::none;
    try {
      outcome = finish(entries, journal);
    } catch (const SuiteError&) {
      // The journal stays; the next program on the case finishes it.
    }
    if (outcome != JournalOutcome::rolled_forward) throw;
  }
}

}  // namespace tallowmere
