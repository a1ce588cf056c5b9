#include "cases/case_recovery.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <vector>

#include "files/case_lock.h"
#include "files/paths.h"
#include "files/record_file.h"
#include "platform/error.h"
#include "platform/text.h"

namespace tallowmere {

namespace {

int remove_leftovers_of(const Case& kase, const std::vector<CaseFile>& files) {
  std::vector<std::string> leaves;
  leaves.reserve(files.size());
  for (const CaseFile file : files) leaves.push_back(kase.file(file).filename().string());
  return remove_leftover_files(kase.folder(), leaves);
}

// The files a slot save writes or keeps beside the plan files.
std::vector<CaseFile> slot_save_files() {
  std::vector<CaseFile> files;
  for (const CaseFileKind& kind : case_file_table)
    if (kind.plan_file) files.push_back(kind.file);
  return files;
}

// The files one slot save replaces, in the order it writes them.
constexpr CaseFile slot_save_targets[] = {CaseFile::plan_slot_1, CaseFile::plan_slot_2, CaseFile::plan_slot_3,
                                          CaseFile::plan_headers, CaseFile::plan_directory};

}  // namespace

JournalScope slot_save_scope(const Case& kase) {
  JournalScope scope{kase.folder().empty() ? std::filesystem::path(".") : kase.folder(), {}};
  for (const CaseFile file : slot_save_targets) scope.allowed_targets.push_back(kase.file(file).filename().string());
  return scope;
}

JournalOutcome finish_interrupted_slot_save(const Case& kase) {
  const JournalOutcome outcome = finish_interrupted_save(slot_save_scope(kase), kase.file(CaseFile::journal));
  remove_leftovers_of(kase, slot_save_files());
  return outcome;
}

JournalOutcome finish_interrupted_slot_save_unless_edited(const Case& kase) {
  try {
    const CaseLock lock(kase.file(CaseFile::lock), kase.shown(), CaseEditor::veldor);
    return finish_interrupted_slot_save(kase);
  } catch (const CaseInUse&) {
    // A VELDOR is editing the case (or a tallowmere is writing its plan
    // files): a journal is its save in progress.
    return JournalOutcome::none;
  }
}

std::string recovery_note(JournalOutcome outcome, const Case& kase) {
  switch (outcome) {
    case JournalOutcome::rolled_back:
      return "a plan save of " + kase.shown() +
             " that was cut short has been undone: the slot holds its plan from before";
    case JournalOutcome::rolled_forward:
      return "a plan save of " + kase.shown() + " that was cut short has been completed: the slot holds the saved plan";
    case JournalOutcome::removed_empty:
      return removed_empty_journal_note(kase.dos_path() + std::string(case_file_extension(CaseFile::journal)));
    case JournalOutcome::none: return "";
  }
  return "";
}

// ---- the case as the journal stands -------------------------------------------

// A private folder holding copies of the case's record files, removed with
// the object. Each copy keeps the date of the file it copies (for a file
// as the journal leaves it, of the file or kept copy its content is read
// from), so the reports say when the plan was stored, not when it was
// copied.
class CaseForReading::Copy {
 public:
  Copy(const Case& kase, const JournalStanding& standing) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tallowmere-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw file_error("create", pattern, errno);
    folder_ = pattern;
    for (const CaseFileKind& kind : case_file_table) {
      if (kind.record_length == 0) continue;  // the suite's own files: no reader of plans needs them
      const std::filesystem::path source = kase.file(kind.file);
      std::optional<std::string> content = read_whole_file(source);
      std::filesystem::path dated = source;
      for (const StandingFile& file : standing.files) {
        if (!same_ignoring_case(file.name, source.filename().string())) continue;
        content = file.content;
        dated = source.parent_path() / file.read_from;
      }
      if (content) put(source.filename(), *content, dated);
    }
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
  ~Copy() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void put(const std::filesystem::path& name, const std::string& content, const std::filesystem::path& dated) const {
    {
      std::ofstream file(folder_ / name, std::ios::binary);
      file.write(content.data(), static_cast<std::streamsize>(content.size()));
      if (!file.flush()) throw SuiteError("cannot write a copy of " + name.string() + " in " + folder_.string());
    }
    std::error_code unknown;  // a date that cannot be read or set leaves the copy's own
    const std::filesystem::file_time_type when = std::filesystem::last_write_time(dated, unknown);
    if (!unknown) std::filesystem::last_write_time(folder_ / name, when, unknown);
  }

  std::filesystem::path folder_;
};

CaseForReading::CaseForReading(const Case& kase, std::vector<std::string> notes)
    : kase_(kase), notes_(std::move(notes)) {}

CaseForReading::CaseForReading(const Case& kase, const JournalStanding& standing, std::vector<std::string> notes)
    : kase_(kase), notes_(std::move(notes)), copy_(std::make_unique<Copy>(kase, standing)) {
  kase_ = Case(kase.name(), kase.dos_path(), copy_->folder());
}

CaseForReading::CaseForReading(CaseForReading&&) noexcept = default;
CaseForReading& CaseForReading::operator=(CaseForReading&&) noexcept = default;
CaseForReading::~CaseForReading() = default;

CaseForReading case_for_reading(const Case& kase) {
  try {
    const std::string note = recovery_note(finish_interrupted_slot_save_unless_edited(kase), kase);
    return CaseForReading(kase, note.empty() ? std::vector<std::string>{} : std::vector<std::string>{note});
  } catch (const JournalFolderReadOnly& read_only) {
    const std::optional<JournalStanding> standing =
        files_as_journal_stands(slot_save_scope(kase), kase.file(CaseFile::journal));
    if (!standing) return CaseForReading(kase, {});  // finished by another program meanwhile
    return CaseForReading(kase, *standing,
                          {read_only.what(), std::string("the plans are read as the journal leaves them: ") +
                                                 (standing->complete ? "the save complete, its slot as it was saved"
                                                                     : "the save undone, every slot as before it")});
  }
}

int remove_income_leftovers(const Case& kase) { return remove_leftovers_of(kase, {CaseFile::income}); }

}  // namespace tallowmere
