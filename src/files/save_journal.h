// A save that replaces several files as one: after any crash every file is
// its old content or every file is its new one, as a database's rollback
// journal makes a transaction whole. Before the first file is replaced a
// journal beside them names each file, the hash of its new content and a
// second name that keeps its old content (a hard link, or a copy where the
// file system has none); the files are then replaced one by one, the kept
// names removed, and the journal removed last. The next program on the case
// finds a journal left by an interrupted save and finishes it before it
// reads anything: forward when every file already holds its new content,
// else back to the old contents. A case folder is shared, so a journal is
// checked before it is obeyed: it may name only the files its save writes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace tallowmere {

struct FileReplacement {
  std::filesystem::path path;  // as the case's files are named; its existing spelling is replaced
  std::string content;
};

// What a journal may name: the folder it lies in, which holds every file of
// the save, and the bare names (compared ignoring case) of the files the
// save writes there. A journal names each file by its bare name (no folder,
// no "." or "..", no drive), and its kept copies only by the hidden names
// the save makes of them (".NAME.before", ".NAME.before1", ...).
struct JournalScope {
  std::filesystem::path folder;
  std::vector<std::string> allowed_targets;
};

// The largest journal that is read: a journal of a few files takes a few
// hundred bytes; anything bigger was not written by a save.
inline constexpr std::size_t journal_size_limit = std::size_t{64} * 1024;

// Replaces the files whole, in the given order; a file whose content would
// not change is not touched. Each file must lie in the scope's folder (a
// link is followed to the file it names, which must be there too) under a
// name the scope allows; the journal is scope.folder / its file name. A
// leftover journal is finished first (as finish_interrupted_save). The
// signals that end the program wait until it is done. A failure puts every
// file back as it was (or, when all of them were already replaced,
// completes the save) and then throws the SuiteError; if even that fails,
// the journal stays for the next program.
void replace_files_whole(const JournalScope& scope, const std::filesystem::path& journal,
                         const std::vector<FileReplacement>& files);
// transitional (bench/file_layer_bench.cpp's; every save of the programs
// passes its scope): the same with the scope of the journal's folder, the
// names of the files given, and the names transitional_scope gives.
void replace_files_whole(const std::filesystem::path& journal, const std::vector<FileReplacement>& files);

// none: there was no journal. removed_empty: the journal named no file and
// was removed (nothing had been changed by its save).
enum class JournalOutcome { none, rolled_back, rolled_forward, removed_empty };

// A journal that is not obeyed: a link, not a regular file, too big,
// damaged, naming a file its save does not write, or at odds with the
// files. Nothing was changed. what(): "DATA/DEMO.JNL: it names '/srv/x',
// outside the folder DATA; the save journal is refused and nothing was
// changed. 'tallowmere recover' shows the journal; removing DEMO.JNL by
// hand keeps the files as they are".
class JournalRefused : public SuiteError {
 public:
  JournalRefused(const std::filesystem::path& journal, std::string file, std::string reason);
  // The name the refusal is about (as the journal has it; the journal's own
  // name when it is about the journal), and why.
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

// A sound journal that cannot be finished because its folder cannot be
// written (the first step that would change it failed with EROFS or
// EACCES): nothing was changed, the journal stays. what(): "an interrupted
// save could not be finished because the folder DATA is read-only (...)".
class JournalFolderReadOnly : public SuiteError {
 public:
  JournalFolderReadOnly(const std::filesystem::path& journal, const std::filesystem::path& folder, int error_number);
};

// Finishes a save that a crash interrupted: nothing when there is no
// journal. Only call it while no save of these files can be running (the
// caller holds the case's lock). The journal must lie in scope.folder. A
// journal that is not to be trusted is JournalRefused, one that cannot be
// finished because the folder is read-only JournalFolderReadOnly (both
// before anything is changed); a step that fails later is a SuiteError and
// leaves the journal in place.
JournalOutcome finish_interrupted_save(const JournalScope& scope, const std::filesystem::path& journal);

// The scope replace_files_whole(journal, files) derives: the journal's
// folder and the plan files of the case the journal is named after
// (DEMO.JNL: DEMO.PL1, DEMO.PL2, DEMO.PL3, DEMO.PLO, DEMO.PLD). The case's
// own scope is slot_save_scope (cases/case_recovery.h).
JournalScope transitional_scope(const std::filesystem::path& journal);  // transitional

// What a note says of a journal that named no file and was removed.
std::string removed_empty_journal_note(const std::filesystem::path& journal);

// The files of a leftover journal as the journal says they stand, for a
// program that only reads and cannot (or must not) finish it: when every
// target holds its new content the save stands complete, else undone, and
// each target's content is then its old one (nullopt: the file is not
// there as it stands). The same checks as finishing (JournalRefused);
// nothing is changed. nullopt when there is no journal.
struct StandingFile {
  std::string name;  // the target's bare name, as the journal spells it
  std::optional<std::string> content;
  std::string read_from;  // the bare name the content was read from (the target or its kept copy)
};
struct JournalStanding {
  bool complete = false;  // the files stand as the save wrote them
  std::vector<StandingFile> files;
};
std::optional<JournalStanding> files_as_journal_stands(const JournalScope& scope, const std::filesystem::path& journal);

// A description of a journal for the user, one line per file and a last
// line saying what finishing it would do or why it is refused, without
// obeying it; "" when there is no journal. Names are shown quoted, with
// bytes that are not printable as \xNN.
std::string describe_journal(const JournalScope& scope, const std::filesystem::path& journal);

}  // namespace tallowmere
