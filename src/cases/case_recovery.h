// What the programs do on a case before they read any of its files: finish
// a slot save that a crash interrupted (its journal, the case's ".JNL") and
// remove the temporary files and kept old files that interrupted saves
// leave beside the case files.
#pragma once

#include <string>
#include <string_view>

#include "cases/case.h"
#include "files/save_journal.h"

namespace tallowmere {

// Finishes an interrupted slot save of the case and removes the leftovers
// of its plan files (the case file table's plan files). Only for a program
// that holds the case's VELDOR lock.
JournalOutcome finish_interrupted_slot_save(const Case& kase);

// The same for a program that does not edit plans (MARDELI, the tallowmere
// command): takes the VELDOR lock of the case for the moment it needs, and
// does nothing while a VELDOR is editing the case (its save may be running).
JournalOutcome finish_interrupted_slot_save_unless_edited(const Case& kase);

// What to tell the user about a finished journal ("" for none): "a plan
// save of C:\SMITH that was cut short has been undone: the slot holds its
// plan from before" or "... has been completed".
std::string recovery_note(JournalOutcome outcome, const std::string& case_path);

// Removes the leftovers of interrupted saves of the case's .INC file. Only
// for a program that holds the case's MARDELI lock.
int remove_income_leftovers(const Case& kase);

// transitional: callers in cli/ move to the Case after the merge. The same
// for a DOS case path, through the process environment's drives.
std::string case_file_host_name(const std::string& case_path, std::string_view extension);
JournalOutcome finish_interrupted_slot_save(const std::string& case_path);
JournalOutcome finish_interrupted_slot_save_unless_edited(const std::string& case_path);

}  // namespace tallowmere
