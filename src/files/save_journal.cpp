// The journal of a save of several files. Its text, written whole and
// atomically before the first file is replaced:
//
//   TALLOWMERE SAVE JOURNAL 1
//   <target file>            (its bare name in the journal's folder)
//   <name that keeps the old file>   (".<target>.before[N]"; empty when none)
//   <old: yes|no> <new size> <new content hash, 16 hex digits>
//   ... (three lines for each file)
//   END
//
// Earlier versions wrote a file not beside the journal as an absolute path;
// such a name is still read when it leads into the journal's folder. Before
// a journal is obeyed it is checked (journal_checks.h); every step goes
// through the folder's descriptor. Putting back and finishing use plain
// renames and removals, which need no free space, so they work on the full
// disk that made a save fail.
#include "files/save_journal.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

#include "files/journal_checks.h"
#include "files/record_file.h"
#include "files/signal_deferral.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {

namespace {

using journal::Entry;
using journal::Folder;

// The plan files today's slot save writes (transitional_scope).
constexpr std::string_view slot_save_extensions[] = {".PL1", ".PL2", ".PL3", ".PLO", ".PLD"};

std::filesystem::path folder_of(const std::filesystem::path& path) {
  return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

std::string refusal_text(const std::filesystem::path& journal, const std::string& reason) {
  return journal.string() + ": " + reason +
         "; the save journal is refused and nothing was changed. 'tallowmere recover' shows the journal; removing " +
         journal.filename().string() + " by hand keeps the files as they are";
}

// The steps of finishing a journal. A first step that the folder refuses
// because it cannot be written means a read-only folder: nothing has been
// changed then.
class Steps {
 public:
  Steps(const Folder& folder, const std::filesystem::path& journal) : folder_(folder), journal_(journal) {}
  void remove(const std::string& name) { done(folder_.remove(name), "delete", name); }
  void rename(const std::string& from, const std::string& to) { done(folder_.rename(from, to), "put back", to); }

 private:
  void done(int error, const char* action, const std::string& name) {
    if (error == 0) {
      changed_ = true;
      return;
    }
    if (error == ENOENT && std::string_view(action) == "delete") return;
    if (!changed_ && (error == EROFS || error == EACCES)) throw JournalFolderReadOnly(journal_, folder_.path(), error);
    throw file_error(action, folder_.host_name(name), error);
  }

  const Folder& folder_;
  const std::filesystem::path& journal_;
  bool changed_ = false;
};

bool same_file(const Folder& folder, const std::string& a, const std::string& b) {
  const auto first = folder.status(a);
  const auto second = folder.status(b);
  return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

// Every file back to its old content: the kept name renamed over the file
// (or just removed when it is still the same file), a file that did not
// exist before removed. A kept name that is missing was never made, so its
// file was never touched. Safe to repeat after a crash in the middle.
void roll_back(const std::vector<Entry>& entries, const Folder& folder, Steps& steps) {
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (!entry->existed) {
      steps.remove(entry->target);
    } else if (!folder.status(entry->kept)) {
      continue;
    } else if (same_file(folder, entry->kept, entry->target)) {
      steps.remove(entry->kept);
    } else {
      steps.rename(entry->kept, entry->target);
    }
  }
  folder.sync();
}

JournalOutcome obey(const std::vector<Entry>& entries, const Folder& folder, const std::filesystem::path& journal) {
  Steps steps(folder, journal);
  JournalOutcome outcome = JournalOutcome::removed_empty;
  if (!entries.empty() && journal::all_new(entries, folder)) {
    // Every file holds its new content: only the kept names and the journal go.
    for (const Entry& entry : entries) {
      if (entry.existed) steps.remove(entry.kept);
    }
    outcome = JournalOutcome::rolled_forward;
  } else if (!entries.empty()) {
    roll_back(entries, folder, steps);
    outcome = JournalOutcome::rolled_back;
  }
  steps.remove(journal.filename().string());
  folder.sync();
  return outcome;
}

// The journal's entries once it has passed every check; nullopt when there
// is none.
std::optional<std::vector<Entry>> trusted_entries(const JournalScope& scope, const Folder& folder,
                                                  const std::filesystem::path& journal) {
  if (folder.missing()) return std::nullopt;
  if (!folder.is(folder_of(journal))) {
    throw JournalRefused(journal, journal.filename().string(),
                         "it is not in the folder " + folder.path().string() + " of the files its save writes");
  }
  const std::optional<std::string> text = journal::read_text(folder, journal);
  if (!text) return std::nullopt;
  std::vector<Entry> entries;
  std::optional<journal::Problem> problem = journal::resolve(journal::parse(*text, journal), folder, scope, entries);
  if (!problem) problem = journal::check_disk(entries, folder);
  if (problem) throw JournalRefused(journal, problem->file, problem->reason);
  return entries;
}

// A second name for the old file that no other file has.
std::string free_kept_name(const Folder& folder, const std::string& target) {
  for (int attempt = 0;; ++attempt) {
    std::string name = "." + target + ".before" + (attempt > 0 ? std::to_string(attempt) : "");
    if (folder.missing() || !folder.status(name)) return name;
  }
}

bool allowed(const JournalScope& scope, std::string_view name) {
  for (const std::string& target : scope.allowed_targets) {
    if (same_ignoring_case(target, name)) return true;
  }
  return false;
}

// The bare name under which a file of the save is journalled: the file it
// replaces must be in the journal's folder under a name the scope allows.
std::string saved_name(const FileReplacement& file, const Folder& folder, const JournalScope& scope) {
  const std::filesystem::path target = file_replaced_by_writes_to(file.path);
  std::string name = target.filename().string();
  if (folder.missing()) return name;  // the journal cannot be written: the save fails before it touches anything
  if (!folder.is(folder_of(target))) {
    throw SuiteError("cannot write " + file.path.string() + ": it leads to " + target.string() +
                     ", outside the folder " + folder.path().string() + " where its save is journalled");
  }
  if (!allowed(scope, name)) {
    throw SuiteError("cannot write " + file.path.string() + ": it leads to " + target.string() +
                     ", which is not a file this save may write");
  }
  return name;
}

void write_journal(const std::filesystem::path& journal, const std::vector<Entry>& entries,
                   const std::filesystem::path& first_file) {
  try {
    replace_file(journal, journal::text_of(entries));
  } catch (const SuiteError& error) {
    // Said of the first file the save is for: the user knows that name,
    // and the reason is the same.
    const std::string message = error.what();
    const std::string prefix = journal.string() + ": ";
    const std::size_t at = message.find(prefix);
    throw SuiteError("cannot write " + file_replaced_by_writes_to(first_file).string() + ": " +
                     (at == std::string::npos ? message : message.substr(at + prefix.size())));
  }
}

// The journalled steps of the save, once the entries are known.
void replace_journalled(const std::filesystem::path& journal, const std::vector<Entry>& entries,
                        const std::vector<std::optional<std::string>>& old_contents,
                        const std::vector<const std::string*>& new_contents, const std::filesystem::path& first_file) {
  const std::filesystem::path folder = folder_of(journal);
  write_journal(journal, entries, first_file);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].existed) continue;
    if (!make_hard_link(folder / entries[i].target, folder / entries[i].kept)) {
      replace_file(folder / entries[i].kept, *old_contents[i]);
    }
  }
  sync_folder(folder);
  for (std::size_t i = 0; i < entries.size(); ++i) replace_file(folder / entries[i].target, *new_contents[i]);
  for (const Entry& entry : entries) {
    if (entry.existed) remove_file(folder / entry.kept);
  }
  remove_file(journal);
  sync_folder(folder);
}

std::string entry_description(const Entry& entry, const Folder& folder) {
  using journal::shown;
  std::string text = "  " + shown(entry.target) + ": ";
  if (entry.existed) {
    text += "there before the save, its old content kept as " + shown(entry.kept) +
            (folder.status(entry.kept) ? " (there)" : " (not there)");
  } else {
    text += "not there before the save";
  }
  text += "; the save writes " + std::to_string(entry.new_size) + " bytes; the file ";
  if (!folder.status(entry.target)) return text + "is not there";
  return text + (folder.holds(entry.target, entry.new_size, entry.new_hash) ? "holds them now" : "holds other content");
}

std::string verdict(const std::vector<Entry>& entries, const Folder& folder) {
  if (entries.empty()) return "it names no file: finishing it only removes it";
  if (journal::all_new(entries, folder)) return "finishing it completes the save: every file keeps its new content";
  return "finishing it undoes the save: every file goes back to its content from before";
}

}  // namespace

JournalRefused::JournalRefused(const std::filesystem::path& journal, std::string file, std::string reason)
    : SuiteError(refusal_text(journal, reason)), file_(std::move(file)), reason_(std::move(reason)) {}

JournalFolderReadOnly::JournalFolderReadOnly(const std::filesystem::path& journal, const std::filesystem::path& folder,
                                             int error_number)
    : SuiteError("an interrupted save could not be finished because the folder " + folder.string() + " is read-only (" +
                 std::strerror(error_number) + "): its journal " + journal.filename().string() +
                 " stays until a program that may write the folder finishes it, and nothing was changed") {}

JournalOutcome finish_interrupted_save(const JournalScope& scope, const std::filesystem::path& journal) {
  const SignalsHeldBack held_back;
  const Folder folder(scope.folder);
  const std::optional<std::vector<Entry>> entries = trusted_entries(scope, folder, journal);
  if (!entries) return JournalOutcome::none;
  return obey(*entries, folder, journal);
}

JournalScope transitional_scope(const std::filesystem::path& journal) {
  JournalScope scope{folder_of(journal), {}};
  const std::string stem = journal.stem().string();
  for (const std::string_view extension : slot_save_extensions)
    scope.allowed_targets.push_back(stem + std::string(extension));
  return scope;
}

std::string removed_empty_journal_note(const std::filesystem::path& journal) {
  return "the save journal " + journal.string() + " named no file and has been removed: no file was changed";
}

std::optional<JournalStanding> files_as_journal_stands(const JournalScope& scope,
                                                       const std::filesystem::path& journal) {
  const Folder folder(scope.folder);
  const std::optional<std::vector<Entry>> entries = trusted_entries(scope, folder, journal);
  if (!entries) return std::nullopt;
  JournalStanding standing;
  standing.complete = journal::all_new(*entries, folder);
  constexpr std::size_t no_limit = std::numeric_limits<std::size_t>::max() / 2;
  for (const Entry& entry : *entries) {
    StandingFile file{entry.target, std::nullopt, entry.target};
    if (standing.complete) {
      file.content = folder.read(entry.target, entry.new_size);
    } else if (entry.existed) {
      // The kept name holds the old content until it is put back; without
      // it the file itself was never touched (or is back already).
      if (folder.status(entry.kept)) file.read_from = entry.kept;
      file.content = folder.read(file.read_from, no_limit);
    }
    standing.files.push_back(std::move(file));
  }
  return standing;
}

std::string describe_journal(const JournalScope& scope, const std::filesystem::path& journal) {
  const Folder folder(scope.folder);
  const std::string advice = "removing " + journal.filename().string() + " by hand keeps the files as they are";
  std::vector<journal::RawEntry> raw;
  try {
    const std::optional<std::string> text = folder.missing() ? std::nullopt : journal::read_text(folder, journal);
    if (!text) return "";
    raw = journal::parse(*text, journal);
  } catch (const JournalRefused& refused) {
    return journal.string() + ": " + refused.reason() + "\nfinishing it is refused; " + advice + "\n";
  }
  std::string text = journal.string() + ": left by a save that was cut short; it names " + std::to_string(raw.size()) +
                     (raw.size() == 1 ? " file" : " files") + "\n";
  std::optional<journal::Problem> problem;
  std::vector<Entry> entries;
  for (const journal::RawEntry& line : raw) {
    Entry entry;
    if (auto wrong = journal::resolve_one(line, folder, scope, entry)) {
      text += "  " + journal::shown(line.target_line) + ": " + wrong->reason + "\n";
      if (!problem) problem = wrong;
      continue;
    }
    text += entry_description(entry, folder) + "\n";
  }
  if (!problem) problem = journal::resolve(raw, folder, scope, entries);
  if (!problem) problem = journal::check_disk(entries, folder);
  if (problem) return text + "finishing it is refused: " + problem->reason + "; " + advice + "\n";
  return text + verdict(entries, folder) + "\n";
}

void replace_files_whole(const JournalScope& scope, const std::filesystem::path& journal,
                         const std::vector<FileReplacement>& files) {
  const SignalsHeldBack held_back;
  finish_interrupted_save(scope, journal);

  const Folder folder(scope.folder);
  if (!folder.missing() && !folder.is(folder_of(journal))) {
    throw SuiteError("cannot write the save journal " + journal.string() + ": it is not in the folder " +
                     scope.folder.string() + " of the files it saves");
  }
  std::vector<Entry> entries;
  std::vector<std::optional<std::string>> old_contents;
  std::vector<const std::string*> new_contents;
  for (const FileReplacement& file : files) {
    Entry entry;
    entry.target = saved_name(file, folder, scope);
    std::optional<std::string> old = read_whole_file(folder_of(journal) / entry.target);
    if (old && *old == file.content) continue;
    entry.existed = old.has_value();
    entry.new_size = file.content.size();
    entry.new_hash = journal::content_hash(file.content);
    if (entry.existed) entry.kept = free_kept_name(folder, entry.target);
    entries.push_back(entry);
    old_contents.push_back(std::move(old));
    new_contents.push_back(&file.content);
  }
  if (entries.empty()) return;

  // From the journal on, any failure finishes the save one way or the other
  // before the error goes on (a journal that was never written is no harm:
  // nothing has been touched then).
  try {
    replace_journalled(journal, entries, old_contents, new_contents, files.front().path);
  } catch (const SuiteError&) {
    JournalOutcome outcome = JournalOutcome::none;
    try {
      if (!folder.missing()) outcome = obey(entries, folder, journal);
    } catch (const SuiteError&) {
      // The journal stays; the next program on the case finishes it.
    }
    if (outcome != JournalOutcome::rolled_forward) throw;
  }
}

void replace_files_whole(const std::filesystem::path& journal, const std::vector<FileReplacement>& files) {
  JournalScope scope = transitional_scope(journal);
  for (const FileReplacement& file : files) scope.allowed_targets.push_back(file.path.filename().string());
  replace_files_whole(scope, journal, files);
}

}  // namespace tallowmere
