// Reading a save journal as a stranger's file: the journal is opened
// without following a link and read only up to the cap, its lines must be
// exactly what the save writes, and every name must be a file of the save
// in the journal's own folder. Names written whole by earlier versions
// (absolute paths) are taken only when they lead to that folder.
#include "files/journal_checks.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <set>

#include "files/record_file.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere::journal {

namespace {

// Turns the text of a save journal into checked entries and compares them with the files on disk.
// The text passes through read_text, parse and resolve in that order, and check_disk and all_new
// then take the resolved entries. Folder keeps one descriptor of the journal's folder open, and
// names are looked up relative to it, so the steps keep working on the same folder even if its
// path is renamed meanwhile. A journal that cannot be read or parsed is thrown as an error, while
// a bad name or a file that does not fit is returned as a Problem, with nullopt meaning that
// nothing was found.
constexpr std::string_view kept_suffix = ".before";

// Looks at the type bits of `mode` alone, so read can pass a bare S_IFLNK when the open was
// refused and there is no stat result.
SuiteError not_plain_file(const std::string& name, mode_t mode) {
  const char* kind = S_ISDIR(mode)    ? "a folder"
                     : S_ISFIFO(mode) ? "a FIFO"
                     : S_ISLNK(mode)  ? "a link"
                                      : "no plain file";
  return SuiteError("cannot read " + name + ": it is " + std::string(kind) + ", not a regular file");
}

// What a name that is there but not a plain file is, for a refusal.
std::string kind_of(mode_t mode) { return file_kind_text(mode); }

// Refuses the empty text and any sign or blank, which std::stoull would otherwise accept in front
// of a number.
bool is_digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// An empty text passes here; parse_numbers asks for exactly 16 characters before it calls this.
bool is_hex(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// "yes 1234 0123456789abcdef" exactly, as the save writes it.
bool parse_numbers(const std::string& line, RawEntry& entry) {
  // For "yes 1234 0123456789abcdef" first is 3 and second is 8, so the size is the 4 characters
  // from 4. Without a first blank, second becomes npos too, and one test covers both cases.
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
  if (second == std::string::npos) return false;
  const std::string_view mark = std::string_view(line).substr(0, first);
  const std::string_view size = std::string_view(line).substr(first + 1, second - first - 1);
  const std::string_view hash = std::string_view(line).substr(second + 1);
  // The lengths keep both std::stoull calls from throwing: 15 decimal digits fit well inside 64
  // bits and 16 hex digits fill them exactly. The hash is all that follows the second blank, so
  // anything extra at the end of the line fails here. `entry` is untouched on refusal.
  if ((mark != "yes" && mark != "no") || !is_digits(size) || size.size() > 15 || hash.size() != 16 || !is_hex(hash)) {
    return false;
  }
  entry.existed = mark == "yes";
  entry.new_size = static_cast<std::size_t>(std::stoull(std::string(size)));
  entry.new_hash = std::stoull(std::string(hash), nullptr, 16);
  return true;
}

// Needs a text that is empty or ends in '\n', which parse checks first: with no final '\n', end
// would be npos and end + 1 would wrap to 0, starting over. Empty lines are kept, so "a\n\nb\n"
// gives "a", "" and "b"; an entry without a kept file relies on that.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool allowed(const JournalScope& scope, std::string_view name) {
  for (const std::string& target : scope.allowed_targets) {
    if (same_ignoring_case(target, name)) return true;
  }
  return false;
}

// A name of the journal as a bare name of the folder: a plain name as it
// is, an absolute path (earlier versions wrote one for a file not beside
// the journal) only when it is written plainly and its folder is this one.
std::optional<Problem> bare_name(const std::string& line, const Folder& folder, std::string& name) {
  if (line.empty()) return Problem{line, "it has an empty file name"};
  if (line.front() == '/') {
    const std::filesystem::path path(line);
    // has_filename refuses a path ending in a slash, and the comparison with the normal form
    // refuses one such as "/a/../b", whose normal form is "/b".
    bool plain = path.lexically_normal() == path && path.has_filename();
    for (const auto& part : path) plain = plain && part != "." && part != "..";
    if (!plain) return Problem{line, "it names " + shown(line) + ", which is not a plain path"};
    // Compares the folders themselves, not their spelling, so another path to the same folder is
    // accepted.
    if (!folder.is(path.parent_path())) {
      return Problem{line, "it names " + shown(line) + ", outside the folder " + folder.path().string()};
    }
    name = path.filename().string();
    return std::nullopt;
  }
  // A slash would let a lookup relative to the folder leave it, and a NUL would cut the name short
  // at c_str(), so that the name opened would differ from the name checked.
  const bool plain = line != "." && line != ".." && line.find_first_of("/\\:") == std::string::npos &&
                     line.find('\0') == std::string::npos;
  if (!plain) {
    return Problem{
        line, "it names " + shown(line) + ", which is not a plain file name in the folder " + folder.path().string()};
  }
  name = line;
  return std::nullopt;
}

// ".NAME.before" or ".NAME.before<digits>", NAME the target's name.
bool is_kept_name_of(std::string_view kept, std::string_view target) {
  // Must come first: it makes sure there is a front character and that the substr calls stay in
  // range. For target "A.DAT" the shortest kept name has 5 + 1 + 7 = 13 characters;
  // ".A.DAT.before2" leaves the tail ".before2" and the digits "2".
  if (kept.size() < target.size() + 1 + kept_suffix.size() || kept.front() != '.') return false;
  if (!same_ignoring_case(kept.substr(1, target.size()), target)) return false;
  const std::string_view tail = kept.substr(1 + target.size());
  if (!tail.starts_with(kept_suffix)) return false;
  const std::string_view digits = tail.substr(kept_suffix.size());
  return digits.empty() || is_digits(digits);
}

// The entry's names on disk: only plain files, spelled as the journal has
// them (the save writes the existing spelling of each name).
std::optional<Problem> check_names_on_disk(const Entry& entry, const Folder& folder,
                                           const std::vector<std::string>& listing) {
  for (const std::string* name : {&entry.target, &entry.kept}) {
    // The kept name is empty when the target did not exist before the save.
    if (name->empty()) continue;
    if (const auto status = folder.status(*name)) {
      if (!S_ISREG(status->st_mode)) {
        return Problem{*name,
                       shown(*name) + " is " + kind_of(status->st_mode) + ", and a save leaves only plain files"};
      }
      continue;
    }
    // Reached only when the exact name is absent. An absent file is no problem in itself, but one
    // present under another case would be missed by every later lookup of the journal's spelling.
    for (const std::string& other : listing) {
      if (same_ignoring_case(other, *name)) {
        return Problem{*name,
                       shown(*name) + " is spelled " + shown(other) + " in the folder, not as the journal has it"};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The 64-bit FNV-1a hash; the multiplication wraps modulo 2^64 by design. Journals on disk hold
// these values, so a change here would make their entries stop matching the files they describe.
std::uint64_t content_hash(std::string_view content) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : content) {
    // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and
    // would alter the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

// Writes the layout parse reads: the heading, three lines for each entry, the end line. An empty
// kept name still gets its own blank line, or the count of three would break.
std::string text_of(const std::vector<Entry>& entries) {
  std::string text(heading);
  text += '\n';
  for (const Entry& entry : entries) {
    char numbers[64];
    // The zero padding gives the 16 hex digits parse_numbers insists on: a hash of 0xab is written
    // as 00000000000000ab. The longest result, with a 20-digit size, is 41 characters and fits the
    // buffer.
    std::snprintf(numbers, sizeof numbers, "%s %zu %016" PRIx64, entry.existed ? "yes" : "no", entry.new_size,
                  entry.new_hash);
    text += entry.target + '\n' + entry.kept + '\n' + numbers + '\n';
  }
  text += end_line;
  text += '\n';
  return text;
}

// Makes a name from the journal printable in a message: control bytes and bytes from 0x7F up
// become \xHH, so they cannot act on the terminal. The quote and the backslash are escaped too, so
// the closing quote and the escapes stay unambiguous.
std::string shown(std::string_view name) {
  std::string text = "'";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '\'') {
      text += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text + "'";
}

// A folder that does not exist leaves fd_ negative instead of throwing; other failures throw. The
// open uses path_, so path_ must stay declared before fd_ in the class, as members are initialised
// in that order.
Folder::Folder(const std::filesystem::path& path)
    : path_(path.empty() ? std::filesystem::path(".") : path),
      fd_(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0 && errno != ENOENT && errno != ENOTDIR) throw file_error("read", path_.string(), errno);
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

// Two paths are the same folder when device and inode agree; stat follows links, so a link to the
// folder counts. False when no folder is open or `other` cannot be looked up.
bool Folder::is(const std::filesystem::path& other) const {
  struct stat mine {};
  struct stat theirs {};
  return fd_ >= 0 && ::fstat(fd_, &mine) == 0 &&
         ::stat((other.empty() ? std::filesystem::path(".") : other).c_str(), &theirs) == 0 &&
         S_ISDIR(theirs.st_mode) && mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

// A link is described as itself, not as what it points to. Nullopt means only that the name is
// absent; any other failure throws, so it cannot be taken for a missing file.
std::optional<struct stat> Folder::status(const std::string& name) const {
  struct stat status {};
  if (::fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return status;
  if (errno == ENOENT) return std::nullopt;
  throw file_error("read", host_name(name), errno);
}

std::optional<std::string> Folder::read(const std::string& name, std::size_t limit) const {
  // O_NONBLOCK makes the open of a FIFO without a writer return at once instead of waiting; the
  // type check below then refuses it.
  const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw not_plain_file(host_name(name), S_IFLNK);
    throw file_error("read", host_name(name), errno);
  }
  // Asks the open descriptor, not the name, so the file checked is the file read even if the name
  // is replaced in between.
  struct stat status {};
  int error = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (error == 0 && !S_ISREG(status.st_mode)) {
    ::close(fd);
    throw not_plain_file(host_name(name), status.st_mode);
  }
  std::string content;
  char buffer[16384];
  // Reads up to one byte beyond `limit`, so the caller can tell a file that is too long from one
  // that just fits: with limit 10, a file of 25 bytes gives 11. The loop condition keeps the
  // requested count at 1 or more.
  while (error == 0 && content.size() <= limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error != 0) throw file_error("read", host_name(name), error);
  return content;
}

bool Folder::holds(const std::string& name, std::size_t size, std::uint64_t hash) const {
  const auto status_now = status(name);
  // The size is compared first, so a file of the wrong length is never read; a link or folder is
  // answered with false here, before read would throw on it.
  if (!status_now || !S_ISREG(status_now->st_mode) || static_cast<std::size_t>(status_now->st_size) != size) {
    return false;
  }
  // With `size` as the limit, a file that has grown since gives size + 1 bytes and fails the
  // comparison below.
  const auto content = read(name, size);
  return content && content->size() == size && content_hash(*content) == hash;
}

std::vector<std::string> Folder::names() const {
  std::vector<std::string> result;
  // closedir closes the descriptor it was given, so a copy is handed over and fd_ stays open. The
  // copy shares its read position with fd_, hence the rewind, without which a second listing would
  // start where the last one ended.
  const int copy = ::dup(fd_);
  DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
  if (dir == nullptr) {
    // Saved before close, which may overwrite errno.
    const int error = errno;
    if (copy >= 0) ::close(copy);
    throw file_error("read", path_.string(), error);
  }
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") result.push_back(name);
  }
  ::closedir(dir);
  return result;
}

// Returns 0 or the errno instead of throwing. A link is removed itself, not its target, and a
// folder is not removed.
int Folder::remove(const std::string& name) const { return ::unlinkat(fd_, name.c_str(), 0) == 0 ? 0 : errno; }

std::string Folder::link_target(const std::string& name) const {
  char target[4096];
  const ssize_t length = ::readlinkat(fd_, name.c_str(), target, sizeof target);
  // readlinkat writes no closing NUL, so the length it returns bounds the string.
  return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

// Both names are in this folder, and an existing `to` is replaced. Returns 0 or the errno.
int Folder::rename(const std::string& from, const std::string& to) const {
  return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0 ? 0 : errno;
}

// Renames and removals are entries of the folder, so it is the folder that has to be flushed for
// them to last through a power loss.
void Folder::sync() const {
  if (fd_ >= 0) ::fsync(fd_);
}

// Nullopt means there is no journal, because the folder or the file is absent; a journal that is
// there but unacceptable throws JournalRefused.
std::optional<std::string> read_text(const Folder& folder, const std::filesystem::path& journal) {
  const std::string name = journal.filename().string();
  if (folder.missing()) return std::nullopt;
  const auto status = folder.status(name);
  if (!status) return std::nullopt;
  if (S_ISLNK(status->st_mode)) {
    throw JournalRefused(journal, name,
                         "it is a symbolic link (to " + shown(folder.link_target(name)) + "), not a regular file");
  }
  if (!S_ISREG(status->st_mode)) {
    throw JournalRefused(journal, name, "it is " + kind_of(status->st_mode) + ", not a regular file");
  }
  const auto refuse_size = [&] {
    return JournalRefused(
        journal, name, "it is larger than " + std::to_string(journal_size_limit) + " bytes, more than a save writes");
  };
  if (static_cast<std::size_t>(status->st_size) > journal_size_limit) throw refuse_size();
  std::optional<std::string> text;
  try {
    text = folder.read(name, journal_size_limit);
  } catch (const SuiteError&) {
    // Swapped for a link or something else since it was looked at.
    const auto now = folder.status(name);
    // Looks again to choose the message: a changed file type becomes a refusal, while a plain or
    // vanished file lets the first error through unchanged.
    if (now && !S_ISREG(now->st_mode)) {
      throw JournalRefused(journal, name, "it is " + kind_of(now->st_mode) + ", not a regular file");
    }
    throw;
  }
  // The file may have grown after its size was looked at; read then returns one byte more than the
  // limit.
  if (text && text->size() > journal_size_limit) throw refuse_size();
  return text;
}

std::vector<RawEntry> parse(const std::string& text, const std::filesystem::path& journal) {
  const std::string name = journal.filename().string();
  const auto damaged = [&](const std::string& why) { return JournalRefused(journal, name, "it is damaged: " + why); };
  // Has to precede lines_of, which depends on the final '\n'.
  if (!text.empty() && text.back() != '\n') throw damaged("its last line is unfinished");
  const std::vector<std::string> lines = lines_of(text);
  if (lines.empty() || lines.front() != heading) {
    throw JournalRefused(journal, name,
                         "it is not a save journal (its first line is not '" + std::string(heading) + "')");
  }
  std::vector<RawEntry> entries;
  std::size_t at = 1;
  // A heading followed at once by the end line is valid and gives no entries.
  while (at < lines.size() && lines[at] != end_line) {
    if (at + 3 > lines.size()) throw damaged("it ends before its " + std::string(end_line) + " line");
    RawEntry entry;
    entry.target_line = lines[at];
    entry.kept_line = lines[at + 1];
    if (!parse_numbers(lines[at + 2], entry)) {
      throw damaged("line " + std::to_string(at + 3) + " is not 'yes' or 'no', a size and a hash");
    }
    entries.push_back(std::move(entry));
    at += 3;
  }
  if (at >= lines.size()) throw damaged("it ends before its " + std::string(end_line) + " line");
  if (at + 1 != lines.size()) throw damaged("there is more after its " + std::string(end_line) + " line");
  return entries;
}

// The target is resolved before the kept name, as is_kept_name_of compares against its bare form.
// When a Problem is returned, `entry` may be partly filled.
std::optional<Problem> resolve_one(const RawEntry& raw, const Folder& folder, const JournalScope& scope, Entry& entry) {
  entry = Entry{};
  entry.existed = raw.existed;
  entry.new_size = raw.new_size;
  entry.new_hash = raw.new_hash;
  if (auto problem = bare_name(raw.target_line, folder, entry.target)) return problem;
  if (!allowed(scope, entry.target)) {
    return Problem{raw.target_line, "it names " + shown(raw.target_line) + ", which this save does not write"};
  }
  // With no earlier file the kept line must be blank, and entry.kept stays empty as the mark for
  // that. In the other case bare_name refuses a blank line, so an entry that existed has a kept
  // name.
  if (!raw.existed) {
    if (raw.kept_line.empty()) return std::nullopt;
    return Problem{raw.kept_line, "it keeps an old " + shown(entry.target) + " as " + shown(raw.kept_line) +
                                      " but says there was none before the save"};
  }
  if (auto problem = bare_name(raw.kept_line, folder, entry.kept)) return problem;
  if (!is_kept_name_of(entry.kept, entry.target)) {
    return Problem{raw.kept_line, "it keeps the old " + shown(entry.target) + " as " + shown(raw.kept_line) +
                                      ", a name the save never makes"};
  }
  return std::nullopt;
}

// `entries` is complete only when nullopt is returned; after a Problem it holds just the entries
// before the bad one.
std::optional<Problem> resolve(const std::vector<RawEntry>& raw, const Folder& folder, const JournalScope& scope,
                               std::vector<Entry>& entries) {
  entries.clear();
  std::set<std::string> seen;  // every name, upper case
  for (const RawEntry& line : raw) {
    Entry entry;
    if (auto problem = resolve_one(line, folder, scope, entry)) return problem;
    // Targets and kept names share one set, so a kept name cannot be another entry's target
    // either. Upper case makes names that differ only in case count as the same.
    for (const std::string* name : {&entry.target, &entry.kept}) {
      if (!name->empty() && !seen.insert(upper_case(*name)).second) {
        return Problem{*name, "it names " + shown(*name) + " twice"};
      }
    }
    entries.push_back(std::move(entry));
  }
  return std::nullopt;
}

std::optional<Problem> check_disk(const std::vector<Entry>& entries, const Folder& folder) {
  if (entries.empty()) return std::nullopt;
  const std::vector<std::string> listing = folder.names();
  for (const Entry& entry : entries) {
    if (auto problem = check_names_on_disk(entry, folder, listing)) return problem;
    // A file said to be new may be absent, if the save did not get that far, or be exactly what
    // the save wrote. Anything else is a file the journal does not account for.
    if (!entry.existed && folder.status(entry.target) && !folder.holds(entry.target, entry.new_size, entry.new_hash)) {
      return Problem{entry.target, shown(entry.target) +
                                       " is there, but the journal says it was not there before the save and it "
                                       "is not what the save wrote"};
    }
  }
  return std::nullopt;
}

// True for an empty list. A file that is absent or differs gives false, but one that cannot be
// read throws.
bool all_new(const std::vector<Entry>& entries, const Folder& folder) {
  for (const Entry& entry : entries) {
    if (!folder.holds(entry.target, entry.new_size, entry.new_hash)) return false;
  }
  return true;
}

}  // namespace tallowmere::journal
