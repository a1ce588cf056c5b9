// What the programs do on a case before they read any of its files: finish
// a slot save that a crash interrupted (its journal, the case's ".JNL"),
// trusting the journal only with the files that save writes, and remove the
// temporary files and kept old files that interrupted saves leave beside
// the case files; and, where the folder cannot be written, the case's files
// as the journal says they stand, for the commands that only read.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/case.h"
#include "files/save_journal.h"

namespace tallowmere {

// What the case's journal may name: the case's folder and the files a slot
// save writes there (.PL1-.PL3, .PLO, .PLD, as the case file table spells
// them). MARDELI replaces its .INC whole on its own, with no journal, so
// the .INC is not among them.
JournalScope slot_save_scope(const Case& kase);

// Finishes an interrupted slot save of the case and removes the leftovers
// of its plan files (the case file table's plan files). Only for a program
// that holds the case's VELDOR lock. A journal that is not to be trusted is
// JournalRefused, one on a folder that cannot be written
// JournalFolderReadOnly (nothing changed in either case).
JournalOutcome finish_interrupted_slot_save(const Case& kase);

// The same for a program that does not edit plans (MARDELI, the tallowmere
// command): takes the VELDOR lock of the case for the moment it needs, and
// does nothing while a VELDOR (or a tallowmere writing plans) holds it (its
// save may be running).
JournalOutcome finish_interrupted_slot_save_unless_edited(const Case& kase);

// What to tell the user about a finished journal ("" for none): "a plan
// save of case SMITH that was cut short has been undone: the slot holds its
// plan from before", "... has been completed: the slot holds the saved
// plan", or for a journal that named no file "the save journal
// C:\SMITH.JNL named no file and has been removed: no file was changed".
std::string recovery_note(JournalOutcome outcome, const Case& kase);

// The case as a command that only reads its plans is to read them, made
// ready by case_for_reading: the case itself once an interrupted save is
// finished (or when there was none); or, when the save cannot be finished
// because the folder cannot be written, a private copy of the case's files
// (in a folder of the system's temporary folder, removed with this object)
// in which the plan files stand as the journal says they stand. The copy's
// Case has the case's name and DOS path, so messages name the case as
// always; nothing is ever written back.
class CaseForReading {
 public:
  CaseForReading(const Case& kase, std::vector<std::string> notes);
  CaseForReading(const Case& kase, const JournalStanding& standing, std::vector<std::string> notes);
  CaseForReading(CaseForReading&&) noexcept;
  CaseForReading& operator=(CaseForReading&&) noexcept;
  ~CaseForReading();

  // The Case every reader is to be given.
  const Case& kase() const { return kase_; }
  // What to tell the user on stderr, one line each, before anything else.
  const std::vector<std::string>& notes() const { return notes_; }
  // Whether the plan files are read from the copy (the journal left).
  bool as_journal_stands() const { return copy_ != nullptr; }

 private:
  class Copy;
  Case kase_;
  std::vector<std::string> notes_;
  std::unique_ptr<Copy> copy_;
};

// For synopsis, estimate, report, compare, check and solve without --store:
// finishes an interrupted slot save as finish_interrupted_slot_save_unless_
// edited does (its note in notes()); when the folder is read-only
// (JournalFolderReadOnly), the copy above with two notes: that the save
// could not be finished because the folder is read-only, and how the plans
// stand ("the plans are read as the journal leaves them: the save undone,
// every slot as before it" or "... the save complete"). A journal that is
// not to be trusted is JournalRefused, as for every program.
CaseForReading case_for_reading(const Case& kase);

// Removes the leftovers of interrupted saves of the case's .INC file. Only
// for a program that holds the case's MARDELI lock.
int remove_income_leftovers(const Case& kase);

}  // namespace tallowmere
