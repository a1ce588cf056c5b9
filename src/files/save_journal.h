// A save that replaces several files as one: after any crash every file is
// its old content or every file is its new one, as a database's rollback
// journal makes a transaction whole. Before the first file is replaced a
// journal beside them names each file, the hash of its new content and a
// second name that keeps its old content (a hard link, or a copy where the
// file system has none); the files are then replaced one by one, the kept
// names removed, and the journal removed last. The next program on the case
// finds a journal left by an interrupted save and finishes it before it
// reads anything: forward when every file already holds its new content,
// else back to the old contents.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallowmere {

struct FileReplacement {
  std::filesystem::path path;  // as the case's files are named; its existing spelling is replaced
  std::string content;
};

// Replaces the files whole, in the given order; a file whose content would
// not change is not touched. The signals that end the program wait until
// it is done. A failure puts every file back as it was (or, when all of them
// were already replaced, completes the save) and then throws the SuiteError;
// if even that fails, the journal stays for the next program.
void replace_files_whole(const std::filesystem::path& journal, const std::vector<FileReplacement>& files);

enum class JournalOutcome { none, rolled_back, rolled_forward };

// Finishes a save that a crash interrupted: nothing when there is no
// journal. Only call it while no save of these files can be running (the
// caller holds the case's lock). A journal that cannot be read, or a step
// that fails, is a SuiteError and leaves the journal in place.
JournalOutcome finish_interrupted_save(const std::filesystem::path& journal);

}  // namespace tallowmere
