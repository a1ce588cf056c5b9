// A new case made from a creditor table: the case creditor file (".MAT":
// records 1 to 3 and one record per creditor, 626 characters each) and the
// Chapter 13 income file (".I13": one 1560-character record that carries the
// disposable income in its last 10 characters), written into the data
// folder, and the case made current.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cases/case_folder.h"
#include "cases/setup.h"
#include "cli/creditor_csv.h"

namespace tallowmere {

struct AttorneyEntry {
  std::string name = "ATTORNEY";  // 1..35 characters
  long long fee = 0;              // whole dollars
};

// Reads --attorney "NAME,FEE" (the fee after the last comma); false with a
// reason when it is not that.
bool read_attorney(std::string_view text, AttorneyEntry& attorney, std::string& reason);
// Reads --disposable AMOUNT (dollars, at most two decimals, small enough
// for the plan's 7-character field); false with a reason otherwise.
bool parse_disposable_amount(std::string_view text, double& dollars, std::string& reason);

// The creditor file's content. Record 1 carries the debtor, record 2 is
// the attorney (contingency N, no marks), record 3 is blank; records 4 on
// are the creditors in table order. Blank text fields of four or more
// characters hold "NONE", as the suite's entry screens store them.
// Record 1's name is `debtor` (CP437) when it is given, else the case name.
std::string make_case_creditor_file(std::string_view case_name, const AttorneyEntry& attorney,
                                    const std::vector<CreditorEntry>& creditors, std::string_view debtor = {});

// Reads --debtor NAME into its CP437 bytes; false with a reason when it is
// not 1 to 35 characters the creditor file can hold.
bool read_debtor_name(std::string_view text, std::string& debtor, std::string& reason);

// One warning for every creditor of the table that the plan imported from
// it leaves out of the payment calculation (F7) or of the estimate (Ctrl+E),
// though the table does not exclude it: its line, name, type, intent and
// which intents (or which type or contingency) would take it in. Judged by
// the calculation's own creditor classes on the row the import makes.
std::vector<std::string> calculation_warnings(const std::vector<CreditorEntry>& creditors);

// The income file's content (cases/plan_data_layout.h): blanks up to the
// disposable income, and its number text right-justified in its field.
std::string make_income_result_file(double disposable_dollars);

// The creditor keys and interest facts of the table's creditors that give
// an interest, in table order: the key as the facts file names the
// creditor (its name, "#2" for the second row of the creditor file with
// the same name, the attorney's row counted first), the typed value.
struct InterestFact {
  std::string creditor;  // UTF-8
  std::string percent;   // "7.25"
};
std::vector<InterestFact> interest_facts(const AttorneyEntry& attorney, const std::vector<CreditorEntry>& creditors);

// The facts file's text with every interest fact set in it (the other
// lines of `text` kept); a SuiteError naming `file_label` when it cannot
// be set there.
std::string facts_text_with_interest(std::string_view text, const std::vector<InterestFact>& facts,
                                     const std::string& file_label);

// Writes NAME.MAT and NAME.I13 into the data folder that SETUP.DAT names
// (found through the suite's drive map) and makes NAME the current case in
// the suite folder's SETUP.DAT; when a creditor of the table gives an
// interest, the facts file NAME.FACTS.toml too, every interest in one
// write (none is made otherwise). Refused with a SuiteError (nothing
// written) when the name is no case name, the data folder is missing or a
// case of that name exists there already. When a later file cannot be
// written the earlier ones are removed again.
// `debtor` (CP437, may be empty) is record 1's name, as in
// make_case_creditor_file. Returns how many interest facts were written.
std::size_t write_new_case(SetupRecord& setup, const SuiteFolder& suite, std::string_view name,
                           const AttorneyEntry& attorney, const std::vector<CreditorEntry>& creditors,
                           double disposable_dollars, std::string_view debtor = {});

}  // namespace tallowmere
