// The case's filing facts: what a filing needs that the DOS files cannot
// hold (the district, the case number, the debtors, how the plan is paid,
// per creditor its treatment, an ongoing installment, a rate with decimals),
// kept in one TOML file beside the case's DOS files, read with file, line
// and key in every fault, and edited key by key as `config` edits the
// settings: line by line, comments kept, atomic, under a lock.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/case.h"

namespace tallowmere {

// How the value of a fact is written and checked.
enum class FactKind {
  text,            // any text
  amended,         // false, or a list of the sections changed
  payment_source,  // payroll or direct
  tax_refunds,     // keep, turn_over or a sentence
  vesting,         // confirmation, closing or a sentence
  dollars,         // dollars with at most two decimals
  commitment,      // 36 or 60
  household,       // a number of persons, 1 to 99
  section,         // a plan form section or none
  payer,           // trustee or debtor
  rate,            // a yearly percent 0 to 99.99, two decimals at most
};

struct FactKey {
  std::string_view name;
  FactKind kind;
  std::string_view default_text;  // what holds when the file does not set it
};

inline constexpr FactKey case_fact_keys[] = {
    {"district", FactKind::text, "not set"},
    {"case_number", FactKind::text, "not set (the form says \"if known\")"},
    {"debtor1", FactKind::text, "the debtor's name in the creditor file"},
    {"debtor2", FactKind::text, "not set: no second debtor"},
    {"amended", FactKind::amended, "false: the original plan"},
    {"payment_source", FactKind::payment_source, "not set"},
    {"tax_refunds", FactKind::tax_refunds, "not set"},
    {"additional_payments", FactKind::text, "not set: none"},
    {"vesting", FactKind::vesting, "not set"},
    {"nonstandard", FactKind::text, "not set: none"},
    {"liquidation_value", FactKind::dollars, "the setting case.NAME.liquidation_value, else not known"},
    {"commitment_months", FactKind::commitment,
     "the setting case.NAME.commitment_months, else the means test (current_monthly_income, state_median_income)"},
    // The means test (Forms 122C-1 and 122C-2): the commitment period and
    // the disposable income test of a debtor above the median.
    {"current_monthly_income", FactKind::dollars, "not set (Form 122C-1 line 20a)"},
    {"household_size", FactKind::household, "not set"},
    {"state_median_income", FactKind::dollars, "not set (the median family income of the state, a year)"},
    {"disposable_income_122c", FactKind::dollars, "not set (Form 122C-2 line 45)"},
};

// The largest household_size.
inline constexpr int household_most = 99;

inline constexpr FactKey creditor_fact_keys[] = {
    {"treatment", FactKind::section, "the section its plan letters give"},
    {"collateral", FactKind::text, "the plan's collateral text"},
    {"installment", FactKind::dollars, "not set"},
    {"installment_by", FactKind::payer, "trustee for disposition I, debtor for D"},
    {"senior_claims", FactKind::dollars, "not set"},
    {"interest", FactKind::rate, "the plan's interest field"},
};

// The sections a treatment fact may name.
inline constexpr std::string_view treatment_sections[] = {"3.1", "3.2", "3.3", "3.4", "3.5", "4.3", "4.4",
                                                          "4.5", "5.1", "5.2", "5.3", "6.1", "none"};

// The yearly percent of a rate fact, in hundredths, at most 9999.
inline constexpr int rate_most_hundredths = 9999;

// One value read: its text as the file holds it, its line.
struct FactValue {
  std::string text;  // text kinds: the text; dollars: cents; rate: hundredths; amended: "false" or "3.1,3.2"
  int line = 0;
};

struct CaseFacts {
  std::filesystem::path file;  // the facts file looked for
  bool exists = false;
  std::map<std::string, FactValue> values;                            // by key name
  std::map<std::string, std::map<std::string, FactValue>> creditors;  // by creditor key, then key name

  std::vector<std::string> errors;    // "DEMO.FACTS.toml:7: interest: ..." each stops the command
  std::vector<std::string> warnings;  // the command runs, the key does nothing

  const FactValue* value(std::string_view key) const;
  const FactValue* creditor_value(const std::string& creditor, std::string_view key) const;
  std::optional<std::string> text(std::string_view key) const;
  std::optional<long long> cents(std::string_view key) const;
  std::optional<std::string> creditor_text(const std::string& creditor, std::string_view key) const;
  std::optional<long long> creditor_cents(const std::string& creditor, std::string_view key) const;
};

// The facts file of a case: its DOS path + ".FACTS.toml" (DEMO.FACTS.toml).
// No DOS file name has two dots, so it clashes with none of the suite's.
std::filesystem::path case_facts_path(const Case& kase);

// How many rows of the case hold each creditor name (blanks trimmed, as
// UTF-8, which TOML keys are): the
// creditor file's attorney and creditor records and every stored plan's
// rows, the most any of them holds.
std::map<std::string, int> case_creditor_names(const Case& kase);

// The debtor's name in the creditor file (record 1), blanks trimmed; "" when
// the file is missing.
std::string case_debtor_name(const Case& kase);

// The key of a creditor: its name, "#2" added for the second row holding
// the same name, "#3" for the third.
std::string creditor_key(const std::string& name, int occurrence);
// Whether `key` names a creditor the case holds.
bool case_holds_creditor(const std::map<std::string, int>& names, const std::string& key);

// Reads facts from text (`file_label` names the file in messages); a key
// for a creditor the case does not hold is a warning.
CaseFacts read_case_facts_text(std::string_view text, const std::string& file_label,
                               const std::map<std::string, int>& names);
// Reads the case's facts file (a missing file: no facts).
CaseFacts read_case_facts(const Case& kase);
// A SuiteError listing every error of `facts`, one a line, when it has any:
// a command uses no fact of a file that holds a fault.
void refuse_faulty_facts(const CaseFacts& facts);

// A key typed on a command line: "district", or "creditor.NAME.treatment"
// (NAME may hold dots and may be quoted): its parts as the file keys it.
struct FactPath {
  std::vector<std::string> parts;  // {"district"} or {"creditor", NAME, "treatment"}
  const FactKey* key = nullptr;
  std::string shown;  // district, creditor."NAME".treatment
};
std::optional<FactPath> read_fact_path(std::string_view typed, std::string& reason);

// The TOML text to store for a value typed for `kind`, or nullopt with
// `reason` set.
std::optional<std::string> fact_literal(FactKind kind, std::string_view typed, std::string& reason);

// A value as `case show` and `case get` print it.
std::string shown_fact(FactKind kind, const FactValue& value);

// The file's text with `path` set to `literal` (a list is replaced whole) or
// unset; nullopt with `reason` when the file cannot be edited so.
std::optional<std::string> set_fact_in_text(std::string_view text, const FactPath& path, std::string_view literal,
                                            std::string& reason);
std::optional<std::string> unset_fact_in_text(std::string_view text, const FactPath& path, std::string& reason);
// The line `path` stands on in the text, or would stand on once set.
int fact_line(std::string_view text, const FactPath& path);

}  // namespace tallowmere
