// The suite folder's settings file tallowmere.toml (beside SETUP.DAT): the
// printer, the drive roots, the trustee's fee rule for the whole folder or
// one case, the escape delay. An environment variable overrides its key; no
// file means the defaults; a bad file or value is reported with its file,
// line and key, never read as a default.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/escape_delay.h"

namespace tallowmere {

inline constexpr std::string_view settings_file_name = "tallowmere.toml";

// Looks up one environment variable; nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
// The process's own environment: the one place that reads it (the
// programs' start, settings/startup.h, and the tallowmere command). The
// variables read through it: TALLOWMERE_PRINTER, TALLOWMERE_DRIVE_A to
// TALLOWMERE_DRIVE_Z, TALLOWMERE_ESCDELAY, TALLOWMERE_TRUSTEE_PERCENT and
// TALLOWMERE_TRUSTEE_BASE (read_suite_settings), and PATH (the start's
// search path).
Environment process_environment();

// What one key is and how its values are read. `name` is the key's path;
// "drives.X" and the per-case keys stand for a family of keys.
enum class SettingKind { text, folder, percent, base, milliseconds, dollars, commitment };
struct SettingKey {
  std::string_view name;
  SettingKind kind;
  std::string_view variable;      // the environment variable that overrides it ("" none)
  std::string_view default_text;  // what holds when nothing sets it
};

inline constexpr SettingKey suite_keys[] = {
    {"printer", SettingKind::text, "TALLOWMERE_PRINTER", "|lp when lp is on PATH, else the file LPT1.PRN"},
    {"drives.X", SettingKind::folder, "TALLOWMERE_DRIVE_X", "the folder the programs are started from"},
    {"trustee.percent", SettingKind::percent, "TALLOWMERE_TRUSTEE_PERCENT", "none: ten percent added to every payment"},
    {"trustee.base", SettingKind::base, "TALLOWMERE_TRUSTEE_BASE", "receipts"},
    {"keys.escape_delay_ms", SettingKind::milliseconds, "TALLOWMERE_ESCDELAY", "100"},
};

// The keys of one case, under [case.NAME]. A new per-case key (say
// [case.NAME] liquidation_value) is a row here, which `tallowmere config`
// and its listing take it from, a member of CaseSettings, and its reading in
// read_cases of settings.cpp (a new kind of value: a SettingKind with its
// check in setting_literal).
inline constexpr SettingKey case_keys[] = {
    {"trustee.percent", SettingKind::percent, "TALLOWMERE_TRUSTEE_PERCENT", "the folder's trustee.percent"},
    {"trustee.base", SettingKind::base, "TALLOWMERE_TRUSTEE_BASE", "the folder's trustee.base"},
    {"liquidation_value", SettingKind::dollars, "", ""},
    {"commitment_months", SettingKind::commitment, "", ""},
};

// What a liquidation would give the unsecured creditors: dollars and cents
// up to this many cents. The commitment period: 36 or 60 months.
inline constexpr long long liquidation_value_most_cents = 99999999999;
inline constexpr int commitment_months_short = 36;
inline constexpr int commitment_months_long = 60;

// The escape delay's limits are the terminal's (platform/escape_delay.h).
inline constexpr int escape_delay_default_ms = default_escape_delay_ms;
inline constexpr int escape_delay_least_ms = shortest_escape_delay_ms;
inline constexpr int escape_delay_most_ms = longest_escape_delay_ms;
inline constexpr int trustee_percent_most_hundredths = 1000;  // 10 %

// The trustee's fee as set: a percent in hundredths (650 = 6.50 %) and its
// base, "receipts" or "payments". No percent: ten percent on top.
struct TrusteeSetting {
  std::optional<int> hundredths;
  std::optional<std::string> base;
};

struct CaseSettings {
  TrusteeSetting trustee;
  std::optional<long long> liquidation_cents;  // liquidation_value, whole cents
  std::optional<int> commitment_months;        // 36 or 60
};

// Where the value of a key in force comes from, for `tallowmere config`.
struct SettingInForce {
  std::string key;     // "drives.C", "case.SMITH.trustee.percent"
  std::string value;   // as TOML writes it ("\"/srv/cases\"", "6.5"); "" when only a default holds
  std::string origin;  // "file tallowmere.toml, line 4", "environment TALLOWMERE_DRIVE_C", "default: ..."
};

struct SuiteSettings {
  std::filesystem::path file;          // the settings file looked for
  std::optional<std::string> printer;  // file or environment; nullopt: the default destination
  std::map<char, std::string> drives;  // drive letter (upper case) -> host folder, file and environment
  int escape_delay_ms = escape_delay_default_ms;
  TrusteeSetting trustee;                     // [trustee] of the file
  TrusteeSetting trustee_environment;         // TALLOWMERE_TRUSTEE_PERCENT / _BASE
  std::map<std::string, CaseSettings> cases;  // by upper-case case name
  std::vector<SettingInForce> in_force;       // every key, in listing order

  // "tallowmere.toml:7: trustee.percent: ..." — each stops the program.
  std::vector<std::string> errors;
  // Unknown keys: the program runs, the key does nothing.
  std::vector<std::string> warnings;

  // The trustee's fee for a case: key by key the environment, then the
  // case's own [case.NAME.trustee], then the folder's [trustee].
  TrusteeSetting trustee_for(std::string_view case_name) const;
};

// Reads `folder`/tallowmere.toml (a missing file: the defaults) and the
// environment over it. The messages and the listing name the file
// `shown_as` ("": its path; the tallowmere command names it as it lies in
// the suite folder, whichever folder that is).
SuiteSettings read_suite_settings(const std::filesystem::path& folder, const Environment& environment,
                                  std::string_view shown_as = {});

// ---- single values: reading a typed value and writing it as TOML ----------

// The key of a path, or nullptr: "drives.C" -> drives.X, "case.SMITH.trustee.base"
// -> the case key trustee.base (case_name set to "SMITH").
const SettingKey* find_setting_key(std::string_view path, std::string* case_name = nullptr);

// A value typed on a command line or in the environment for a key of
// `kind`, as the TOML text to store ("8.0", "\"receipts\"", "100"), or
// nullopt with `reason` set.
std::optional<std::string> setting_literal(SettingKind kind, std::string_view typed, std::string& reason);

// A percent "0" to "10" with up to two decimals, in hundredths.
std::optional<int> read_percent_text(std::string_view text);
// Dollars with at most two decimals ("4800", "4800.5", "4800.00"), at most
// liquidation_value_most_cents, in whole cents.
std::optional<long long> read_dollars_text(std::string_view text);

// ---- the file as text: set and unset keeping every other line --------------

// The text with `path` set to the TOML `literal`: a key already there gets
// its value replaced in place (the rest of its line, comments too, stays);
// a new key goes below its commented default "# key = ..." when the file
// has one, else at the end of its table, else into a new table at the end.
// nullopt with `reason` when the file cannot be edited so (a value over
// several lines, a key inside an inline table): the result is read back and
// must hold every other key as before.
std::optional<std::string> set_in_settings_text(std::string_view text, std::string_view path, std::string_view literal,
                                                std::string& reason);
// The text without the line of `path` (a comment on that line goes with
// it); the text itself when the key is not set.
std::optional<std::string> unset_in_settings_text(std::string_view text, std::string_view path, std::string& reason);
// The same two edits for any TOML file, the key given part by part (a part
// may hold dots: a quoted key such as a creditor's name "U.S. BANK").
std::optional<std::string> set_in_toml_text(std::string_view text, const std::vector<std::string>& parts,
                                            std::string_view literal, std::string& reason);
std::optional<std::string> unset_in_toml_text(std::string_view text, const std::vector<std::string>& parts,
                                              std::string& reason);

// The commented settings file `tallowmere init` writes: every key with its
// default, commented out.
std::string_view default_settings_text();

}  // namespace tallowmere
