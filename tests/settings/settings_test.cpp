// The settings file tallowmere.toml: the example an office writes, each kind
// of bad file refused with its line, the environment over the file, the
// per-case trustee rule, and set / unset as text edits that keep the
// comments and the order of the other keys.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "settings/startup.h"

namespace tallowmere {
namespace {

// Checks how the suite's settings are read and edited, with each input held in the test itself.
// Tests on the SettingsFile fixture write a TOML text into a temporary folder, read it through
// read_suite_settings with a made-up environment, and examine the values, errors, warnings and
// in_force entries of the result. The SettingValues and SettingKeys tests call the text parsers
// and the key lookup directly, and the SettingsText tests edit strings in memory. Many expected
// messages hold line numbers, so a line added to or taken from a sample text shifts the
// expectations tied to it.
constexpr std::string_view example =
    "printer = \"|lp -d office\"\n"
    "\n"
    "[drives]\n"
    "C = \"/srv/cases\"\n"
    "\n"
    "[trustee]\n"
    "percent = 8.0\n"
    "base = \"receipts\"\n"
    "\n"
    "[case.SMITH.trustee]   # one case filed in another district\n"
    "percent = 6.5\n"
    "\n"
    "[keys]\n"
    "escape_delay_ms = 100\n";

// The lambda captures the map by copy, so the Environment stays valid after the argument is gone.
// A name not in the map gives nullopt, while a name mapped to "" gives an empty text; the two stay
// distinct here, and it is left to the reader of the settings to treat them alike.
Environment environment_of(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with an empty
// folder and cannot see a file left by another.
class SettingsFile : public ::testing::Test {
 protected:
  SettingsFile() {
    // mkdtemp overwrites the six X's in place, which is why it gets a writable string through
    // data(); afterwards pattern holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tallowmere-settings-XXXXXX").string();
    // An ASSERT macro cannot be used in a constructor, because it returns from the function, so a
    // failure is thrown. The destructor then does not run, and nothing is removed.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
  }
  ~SettingsFile() override {
    // The error_code overload reports a file system failure through ec instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  SuiteSettings read(std::string_view text, std::map<std::string, std::string> variables = {}) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read on the next line. Opening it truncates, so a test may call read()
    // repeatedly and each call sees its own text only.
    std::ofstream(folder_ / "tallowmere.toml", std::ios::binary) << text;
    return read_suite_settings(folder_, environment_of(std::move(variables)));
  }
  // The folder's name differs on each run, so expected messages have to be put together with this
  // path and cannot be plain literals.
  std::string file_name() const { return (folder_ / "tallowmere.toml").string(); }
  std::filesystem::path folder_;
};

TEST_F(SettingsFile, TheExampleIsRead) {
  const SuiteSettings settings = read(example);
  // The text after << is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(settings.errors.empty()) << settings.errors.front();
  EXPECT_TRUE(settings.warnings.empty());
  EXPECT_EQ(settings.printer, "|lp -d office");
  EXPECT_EQ(settings.drives, (std::map<char, std::string>{{'C', "/srv/cases"}}));
  EXPECT_EQ(settings.escape_delay_ms, 100);
  // Percents are kept as whole hundredths: 8.0 becomes 800, and 6.5 becomes 650.
  EXPECT_EQ(settings.trustee.hundredths, 800);
  EXPECT_EQ(settings.trustee.base, "receipts");
  // The case's own percent, the folder's base.
  const TrusteeSetting smith = settings.trustee_for("SMITH");
  EXPECT_EQ(smith.hundredths, 650);
  EXPECT_EQ(smith.base, "receipts");
  // The lookup ignores letter case: "smith" finds the table written as SMITH.
  EXPECT_EQ(settings.trustee_for("smith").hundredths, 650);
  // Another case has the folder's rule.
  EXPECT_EQ(settings.trustee_for("JONES").hundredths, 800);
}

TEST_F(SettingsFile, NoFileMeansTheDefaults) {
  // read() would create the file, so the reader is called directly on the empty folder.
  const SuiteSettings settings = read_suite_settings(folder_, environment_of({}));
  EXPECT_TRUE(settings.errors.empty());
  EXPECT_FALSE(settings.printer);
  EXPECT_TRUE(settings.drives.empty());
  EXPECT_EQ(settings.escape_delay_ms, 100);
  // With no percent set the field stays empty instead of holding a default number, so a caller can
  // tell "not set" from a percent that was chosen.
  EXPECT_FALSE(settings.trustee_for("SMITH").hundredths);
  // An assertion that stops the test is needed here, since the next lines index the first entry.
  ASSERT_FALSE(settings.in_force.empty());
  EXPECT_EQ(settings.in_force[0].key, "printer");
  EXPECT_EQ(settings.in_force[0].origin, "default: |lp when lp is on PATH, else the file LPT1.PRN");
}

TEST_F(SettingsFile, EachKindOfBadFileIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    std::string error;  // after "FILE:"
  };
  // The leading number is the line counted from 1, blank lines included: "\n[trustee]\npercent =
  // 12\n" gives 3. A bad value is reported at its key, a bad case name at the table header that
  // holds it. The text ends where the rest of the message does not matter to the test.
  const Case cases[] = {
      {"printer = \"x\"\n[trustee\n", "2: not a TOML file: "},
      {"a = 1\na = 2\n", "2: not a TOML file: "},
      {"printer = 5\n", "1: printer: must be a text in quotes"},
      {"drives = \"C\"\n", "1: drives: must be a table ([drives])"},
      {"[drives]\nC = \"\"\n", "2: drives.C: names no folder"},
      {"\n[trustee]\npercent = 12\n", "3: trustee.percent: out of range"},
      {"[trustee]\npercent = -1\n", "2: trustee.percent: out of range"},
      {"[trustee]\npercent = 6.555\n", "2: trustee.percent: has more than two decimals"},
      // The file's number is judged as the same text typed would be.
      {"[trustee]\npercent = 5e-324\n", "2: trustee.percent: has more than two decimals"},
      {"[trustee]\npercent = 0.001\n", "2: trustee.percent: has more than two decimals"},
      {"[trustee]\npercent = 0.010000001\n", "2: trustee.percent: has more than two decimals"},
      {"[case.\"../X\".trustee]\npercent = 8\n", "1: case.../X: not a case name: a case name is 1 to 8"},
      {"[case.\"A/B\"]\ncommitment_months = 36\n", "1: case.A/B: not a case name"},
      {"[trustee]\npercent = \"8\"\n", "2: trustee.percent: must be a percent"},
      {"[trustee]\nbase = \"gross\"\n", "2: trustee.base: must be \"receipts\" or \"payments\""},
      {"[case.SMITH.trustee]\npercent = 11\n", "2: case.SMITH.trustee.percent: out of range"},
      {"[case]\nSMITH = 3\n", "2: case.SMITH: must be a table"},
  };
  for (const Case& c : cases) {
    const SuiteSettings settings = read(c.text);
    // Exactly one error is required: a single mistake must not bring further errors after it. The
    // index below also relies on this.
    ASSERT_EQ(settings.errors.size(), 1U) << c.text;
    // Only the start is compared, as the TOML parser's own wording or the allowed range may
    // follow.
    EXPECT_TRUE(settings.errors[0].starts_with(file_name() + ":" + c.error)) << settings.errors[0];
  }
}

TEST_F(SettingsFile, AnUnknownKeyIsAWarningWithItsLine) {
  const SuiteSettings settings = read("printer = \"x\"\ncolour = 3\n[trustee]\npercnt = 8\n[drives]\nCC = \"/x\"\n");
  EXPECT_TRUE(settings.errors.empty());
  EXPECT_EQ(settings.warnings, (std::vector<std::string>{file_name() + ":2: colour: unknown key, ignored",
                                                         file_name() + ":4: trustee.percnt: unknown key, ignored",
                                                         file_name() + ":6: drives.CC: unknown key, ignored"}));
  // Unlike an error, a warning does not stop the known keys beside it from taking effect.
  EXPECT_EQ(settings.printer, "x");
}

TEST_F(SettingsFile, AnEscapeDelayOutOfRangeIsAWarningAndTheDelayStays) {
  // One value for each way to fail: below 10, not whole, above 10000, and a text instead of a
  // number.
  for (const char* value : {"5", "1.5", "20000", "\"fast\""}) {
    const SuiteSettings settings = read(std::string("[keys]\nescape_delay_ms = ") + value + "\n");
    EXPECT_TRUE(settings.errors.empty()) << value;
    ASSERT_EQ(settings.warnings.size(), 1U) << value;
    EXPECT_EQ(settings.warnings[0], file_name() +
                                        ":2: keys.escape_delay_ms: must be whole milliseconds from 10 to 10000; the "
                                        "delay stays 100");
    EXPECT_EQ(settings.escape_delay_ms, 100);
  }
  // A bad variable leaves the file's delay.
  const SuiteSettings settings = read("[keys]\nescape_delay_ms = 150\n", {{"TALLOWMERE_ESCDELAY", "fast"}});
  EXPECT_TRUE(settings.errors.empty());
  // The message names the delay that remains in force, here the file's 150 and not the default
  // 100, so the file must be applied before the variable is judged.
  EXPECT_EQ(settings.warnings, (std::vector<std::string>{"environment TALLOWMERE_ESCDELAY=fast: must be whole "
                                                         "milliseconds from 10 to 10000; the delay stays 150"}));
  EXPECT_EQ(settings.escape_delay_ms, 150);
}

// The drive map the programs are given: the settings' drives (the
// environment over the file), a relative folder taken in the suite folder,
// every other drive at the unmapped root.
TEST_F(SettingsFile, TheDriveMapOfTheSettings) {
  // E is set in both places with different folders, C and D only in the file, and F in neither, so
  // each source of a root is seen once.
  const SuiteSettings settings =
      read("[drives]\nC = \"/srv/cases\"\nD = \"data\"\nE = \"/mnt/e\"\n", {{"TALLOWMERE_DRIVE_E", "/mnt/other"}});
  ASSERT_TRUE(settings.errors.empty());
  // Without a third argument the relative folder of D is handed on as written.
  const DriveMap here = settings_drive_map(settings, "/start");
  EXPECT_EQ(here.root('C'), "/srv/cases");
  EXPECT_EQ(here.root('D'), "data");
  EXPECT_EQ(here.root('E'), "/mnt/other");
  EXPECT_EQ(here.root('F'), "/start");
  // The third argument is the folder that relative drives are joined to: "data" becomes
  // "/suite/data", while the absolute "/srv/cases" is left alone.
  const DriveMap elsewhere = settings_drive_map(settings, "/suite", "/suite");
  EXPECT_EQ(elsewhere.root('C'), "/srv/cases");
  EXPECT_EQ(elsewhere.root('D'), "/suite/data");
  EXPECT_EQ(elsewhere.root('F'), "/suite");
}

// TALLOWMERE_ESCDELAY alone: the delay in force, the 100 ms default when it
// is unset or holds no delay.
TEST_F(SettingsFile, TheEscapeDelayOfTheEnvironment) {
  EXPECT_EQ(read("").escape_delay_ms, 100);
  EXPECT_EQ(read("", {{"TALLOWMERE_ESCDELAY", "400"}}).escape_delay_ms, 400);
  EXPECT_EQ(read("", {{"TALLOWMERE_ESCDELAY", "slow"}}).escape_delay_ms, 100);
}

TEST_F(SettingsFile, TheEnvironmentOverridesTheFile) {
  const SuiteSettings settings = read(example, {{"TALLOWMERE_PRINTER", "/tmp/out.prn"},
                                                {"TALLOWMERE_DRIVE_C", "/home/cases"},
                                                {"TALLOWMERE_DRIVE_D", "/mnt/d"},
                                                {"TALLOWMERE_ESCDELAY", "250"},
                                                {"TALLOWMERE_TRUSTEE_PERCENT", "7.25"},
                                                {"TALLOWMERE_TRUSTEE_BASE", "payments"}});
  EXPECT_TRUE(settings.errors.empty());
  EXPECT_EQ(settings.printer, "/tmp/out.prn");
  // The merge goes drive by drive: the variable for C replaces the file's folder, and the one for
  // D adds a drive the file does not have.
  EXPECT_EQ(settings.drives, (std::map<char, std::string>{{'C', "/home/cases"}, {'D', "/mnt/d"}}));
  EXPECT_EQ(settings.escape_delay_ms, 250);
  // The environment holds for every case, the one with its own rule too.
  for (const char* name : {"SMITH", "JONES"}) {
    EXPECT_EQ(settings.trustee_for(name).hundredths, 725) << name;
    EXPECT_EQ(settings.trustee_for(name).base, "payments") << name;
  }
  // Joins the value and origin of the entry for a key into one text. A key that is not listed
  // gives "missing", so the comparison fails with a readable message.
  const auto origin = [&settings](const std::string& key) {
    for (const SettingInForce& entry : settings.in_force) {
      if (entry.key == key) return entry.value + " # " + entry.origin;
    }
    return std::string("missing");
  };
  EXPECT_EQ(origin("printer"), "\"/tmp/out.prn\" # environment TALLOWMERE_PRINTER");
  EXPECT_EQ(origin("trustee.percent"), "7.25 # environment TALLOWMERE_TRUSTEE_PERCENT");
  // The entry of the case's key still shows the file's 6.5 and its line, although
  // trustee_for("SMITH") gives 725 here. in_force lists the source of each key by itself, not the
  // outcome for a case.
  EXPECT_EQ(origin("case.SMITH.trustee.percent"), "6.5 # file " + file_name() + ", line 11");
  EXPECT_EQ(origin("keys.escape_delay_ms"), "250 # environment TALLOWMERE_ESCDELAY");
}

TEST_F(SettingsFile, ABadEnvironmentValueIsRefused) {
  // Each variable is read in a separate call, so each must yield its own single error. 10.5 is
  // above the limit of 10, and "net" is neither of the two bases.
  for (const auto& [variable, value] :
       std::map<std::string, std::string>{{"TALLOWMERE_TRUSTEE_PERCENT", "10.5"}, {"TALLOWMERE_TRUSTEE_BASE", "net"}}) {
    const SuiteSettings settings = read("", {{variable, value}});
    ASSERT_EQ(settings.errors.size(), 1U) << variable;
    EXPECT_TRUE(settings.errors[0].starts_with("environment " + variable + "=" + value + ": must be"))
        << settings.errors[0];
  }
  // An empty variable counts as unset.
  EXPECT_TRUE(read("", {{"TALLOWMERE_TRUSTEE_PERCENT", ""}}).errors.empty());
}

TEST(SettingValues, PercentTextAndLiterals) {
  EXPECT_EQ(read_percent_text("8"), 800);
  EXPECT_EQ(read_percent_text("6.5"), 650);
  EXPECT_EQ(read_percent_text("0.05"), 5);
  EXPECT_EQ(read_percent_text("10"), 1000);
  EXPECT_EQ(read_percent_text("10.00"), 1000);
  // 10.01 is one hundredth over the limit. "1e1" equals 10 but is refused, as are a sign, a
  // percent mark and a leading space: only plain digits with at most two decimals pass.
  for (const char* bad : {"", "10.01", "6.555", "-1", "8%", " 8", "abc", "1e1", "."}) {
    EXPECT_FALSE(read_percent_text(bad)) << bad;
  }
  std::string reason;
  // A whole percent gains ".0", which makes it a TOML float, as in the sample files.
  EXPECT_EQ(setting_literal(SettingKind::percent, "8", reason), "8.0");
  EXPECT_EQ(setting_literal(SettingKind::percent, "6.25", reason), "6.25");
  // The base is accepted in any mix of letter case shown here and written in lower case, the
  // spelling the file uses.
  EXPECT_EQ(setting_literal(SettingKind::base, "Payments", reason), "\"payments\"");
  // Quotes and backslashes must be escaped, or the text would end early or be malformed when the
  // file is read again.
  EXPECT_EQ(setting_literal(SettingKind::text, "|lp -d \"x\"\\", reason), "\"|lp -d \\\"x\\\"\\\\\"");
  EXPECT_EQ(setting_literal(SettingKind::milliseconds, "100", reason), "100");
  EXPECT_FALSE(setting_literal(SettingKind::milliseconds, "20000", reason));
  EXPECT_EQ(reason, "'20000' is not whole milliseconds from 10 to 10000");
  EXPECT_FALSE(setting_literal(SettingKind::folder, "", reason));
}

TEST_F(SettingsFile, TheCasesTestSettings) {
  const SuiteSettings settings = read(
      "[case.smith]\nliquidation_value = 4800.10\ncommitment_months = 60\n"
      "[case.JONES]\nliquidation_value = 1200\ncommitment_months = 36\n");
  ASSERT_TRUE(settings.errors.empty()) << settings.errors.front();
  // The table is written as [case.smith], yet it is stored under the upper-case name; a direct
  // search of the map has to use that form.
  const CaseSettings& smith = settings.cases.at("SMITH");
  // Amounts are held in whole cents. 4800.10 has no exact binary form, yet it must come out as
  // exactly 480010.
  EXPECT_EQ(smith.liquidation_cents, 480010);
  EXPECT_EQ(smith.commitment_months, 60);
  EXPECT_EQ(settings.cases.at("JONES").liquidation_cents, 120000);
  EXPECT_EQ(settings.cases.at("JONES").commitment_months, 36);
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"[case.SMITH]\nliquidation_value = -1\n",
       ":2: case.SMITH.liquidation_value: out of range: must be an amount of dollars from 0 with at most two decimals"},
      {"[case.SMITH]\nliquidation_value = 10.005\n",
       ":2: case.SMITH.liquidation_value: has more than two decimals: must be an amount of dollars from 0 with at "
       "most two decimals"},
      {"[case.SMITH]\nliquidation_value = \"4800\"\n",
       ":2: case.SMITH.liquidation_value: must be an amount of dollars from 0 with at most two decimals"},
      {"[case.SMITH]\n\ncommitment_months = 48\n", ":3: case.SMITH.commitment_months: must be 36 or 60 (months)"},
      {"[case.SMITH]\ncommitment_months = 60.0\n", ":2: case.SMITH.commitment_months: must be 36 or 60 (months)"},
  };
  for (const auto& c : bad) {
    const SuiteSettings refused = read(c.text);
    ASSERT_EQ(refused.errors.size(), 1U) << c.text;
    EXPECT_EQ(refused.errors[0], file_name() + c.error);
  }
}

TEST(SettingValues, DollarsAndCommitmentMonths) {
  EXPECT_EQ(read_dollars_text("4800"), 480000);
  EXPECT_EQ(read_dollars_text("4800.5"), 480050);
  EXPECT_EQ(read_dollars_text("0.05"), 5);
  // The digits before the point may be left out, but a point alone is refused below.
  EXPECT_EQ(read_dollars_text(".5"), 50);
  // The last entry is well formed and refused for its size, so amounts have an upper limit. A
  // thousands comma and an exponent are refused too.
  for (const char* bad : {"", ".", "1.234", "-1", "4,800", " 5", "1e3", "12345678901"}) {
    EXPECT_FALSE(read_dollars_text(bad)) << bad;
  }
  std::string reason;
  // Dollars are padded to two decimals, unlike percents, where "8" becomes "8.0".
  EXPECT_EQ(setting_literal(SettingKind::dollars, "4800.5", reason), "4800.50");
  EXPECT_EQ(setting_literal(SettingKind::commitment, "36", reason), "36");
  EXPECT_FALSE(setting_literal(SettingKind::commitment, "48", reason));
  EXPECT_EQ(reason, "'48' is not 36 or 60 (months)");
  EXPECT_NE(find_setting_key("case.SMITH.liquidation_value"), nullptr);
  EXPECT_NE(find_setting_key("case.SMITH.commitment_months"), nullptr);
}

TEST(SettingKeys, KnownKeys) {
  std::string case_name;
  EXPECT_EQ(find_setting_key("printer")->kind, SettingKind::text);
  EXPECT_EQ(find_setting_key("drives.C")->kind, SettingKind::folder);
  // The optional second argument receives the case name in upper case, ready for a search in the
  // cases map.
  EXPECT_EQ(find_setting_key("case.smith.trustee.base", &case_name)->kind, SettingKind::base);
  EXPECT_EQ(case_name, "SMITH");
  // A table's name alone is not a key, a drive needs exactly one letter, and the empty case name
  // between two dots is refused.
  for (const char* unknown : {"drives", "drives.CC", "trustee", "colour", "case.SMITH", "case..trustee.percent"}) {
    EXPECT_EQ(find_setting_key(unknown), nullptr) << unknown;
  }
}

// ---- set and unset as text -----------------------------------------------------

constexpr std::string_view commented =
    "# Our office's settings.\n"
    "printer = \"|lp\"   # the front desk\n"
    "\n"
    "[trustee]\n"
    "# District of the north.\n"
    "percent = 8.0\n"
    "\n"
    "[keys]\n"
    "# escape_delay_ms = 100\n";

// Applies one edit and returns the new text. The literal must already be in TOML form, with its
// quotes. ASSERT cannot be used in a function that returns a value, so a refusal is recorded by
// EXPECT and an empty text is returned in place of reading an empty optional.
std::string set(std::string_view text, std::string_view key, std::string_view literal) {
  std::string reason;
  const auto result = set_in_settings_text(text, key, literal, reason);
  EXPECT_TRUE(result) << reason;
  return result.value_or("");
}

TEST(SettingsText, SetReplacesAValueInItsLineKeepingTheComment) {
  EXPECT_EQ(set(commented, "printer", "\"|lp -d office\""),
            "# Our office's settings.\n"
            "printer = \"|lp -d office\"   # the front desk\n"
            "\n"
            "[trustee]\n"
            "# District of the north.\n"
            "percent = 8.0\n"
            "\n"
            "[keys]\n"
            "# escape_delay_ms = 100\n");
  std::string expected(commented);
  // 13 is the length of "percent = 8.0". Comparing the whole text afterwards shows that no other
  // line has changed.
  expected.replace(expected.find("percent = 8.0"), 13, "percent = 6.5");
  EXPECT_EQ(set(commented, "trustee.percent", "6.5"), expected);
}

TEST(SettingsText, SetPlacesANewKeyBelowItsCommentedDefaultOrAtTheEndOfItsTable) {
  EXPECT_EQ(set(commented, "keys.escape_delay_ms", "150"), std::string(commented) + "escape_delay_ms = 150\n");
  const std::string with_base = set(commented, "trustee.base", "\"payments\"");
  // The sample has no commented default for base, so the key goes after the last key of [trustee],
  // before the blank line that parts it from [keys].
  EXPECT_NE(with_base.find("percent = 8.0\nbase = \"payments\"\n\n[keys]"), std::string::npos) << with_base;
  const std::string with_drive = set(commented, "drives.C", "\"/srv/cases\"");
  // A table that does not exist yet is appended at the end, with a blank line before its header.
  EXPECT_EQ(with_drive, std::string(commented) + "\n[drives]\nC = \"/srv/cases\"\n");
  const std::string with_case = set(commented, "case.SMITH.trustee.percent", "6.5");
  EXPECT_EQ(with_case, std::string(commented) + "\n[case.SMITH.trustee]\npercent = 6.5\n");
  // A case name TOML cannot write bare is quoted.
  EXPECT_NE(set("", "case.A$B.trustee.base", "\"receipts\"").find("[case.\"A$B\".trustee]"), std::string::npos);
  // An empty file gets its first key.
  EXPECT_EQ(set("", "printer", "\"x\""), "printer = \"x\"\n");
}

TEST(SettingsText, UnsetRemovesTheKeysLineOnly) {
  std::string reason;
  const auto without = unset_in_settings_text(commented, "trustee.percent", reason);
  ASSERT_TRUE(without) << reason;
  // The comment above the removed key stays, as it may be the office's own note; only the key's
  // line and its line break go.
  EXPECT_EQ(*without,
            "# Our office's settings.\n"
            "printer = \"|lp\"   # the front desk\n"
            "\n"
            "[trustee]\n"
            "# District of the north.\n"
            "\n"
            "[keys]\n"
            "# escape_delay_ms = 100\n");
  // A key not set leaves the text as it is.
  EXPECT_EQ(unset_in_settings_text(commented, "trustee.base", reason), std::string(commented));
  // Set and unset again give the file back byte for byte.
  const std::string added = set(commented, "keys.escape_delay_ms", "150");
  // This holds because set adds one line and touches nothing around it, and unset takes out that
  // same line.
  EXPECT_EQ(unset_in_settings_text(added, "keys.escape_delay_ms", reason), std::string(commented));
}

TEST(SettingsText, EditsThatWouldChangeOtherKeysAreRefused) {
  std::string reason;
  // Inside an inline table the key shares its line.
  EXPECT_FALSE(unset_in_settings_text("trustee = { percent = 8.0, base = \"payments\" }\n", "trustee.percent", reason));
  EXPECT_NE(reason.find("edit the file by hand"), std::string::npos) << reason;
  // A new key cannot go into an inline table; the read-back finds that the
  // appended table would clash.
  EXPECT_FALSE(set_in_settings_text("trustee = { percent = 8.0 }\n", "trustee.base", "\"payments\"", reason));
  // A value over several lines.
  EXPECT_FALSE(set_in_settings_text("printer = \"\"\"\n|lp\"\"\"\n", "printer", "\"x\"", reason));
  // A malformed file is not edited.
  EXPECT_FALSE(set_in_settings_text("printer = \n", "printer", "\"x\"", reason));
  EXPECT_EQ(reason.substr(0, 7), "line 1:");
  // A value in an inline table is replaced in place, the rest kept.
  EXPECT_EQ(set("trustee = { percent = 8.0, base = \"payments\" }  # x\n", "trustee.percent", "6.5"),
            "trustee = { percent = 6.5, base = \"payments\" }  # x\n");
}

TEST(SettingsText, TheInitFileHoldsEveryKeyCommentedAndReadsAsTheDefaults) {
  const std::string_view text = default_settings_text();
  for (const char* key :
       {"# printer = ", "# C = ", "# percent = ", "# base = ", "# escape_delay_ms = ", "# [case.SMITH.trustee]"}) {
    EXPECT_NE(text.find(key), std::string_view::npos) << key;
  }
  // Every key set through config lands below its commented default.
  std::string edited(text);
  // Each edit works on the result of the one before, so the places found must still be right after
  // earlier lines were added.
  edited = set(edited, "printer", "\"|lp -d office\"");
  edited = set(edited, "trustee.percent", "8.0");
  edited = set(edited, "keys.escape_delay_ms", "120");
  EXPECT_NE(edited.find("# printer = \"|lp -d office\"\nprinter = \"|lp -d office\"\n"), std::string::npos);
  // The new line stands directly below its own commented default and above the one for base, not
  // at the end of the table, so the key stays beside the text that explains it.
  EXPECT_NE(edited.find("# percent = 10.0\npercent = 8.0\n# base = \"receipts\"\n"), std::string::npos);
  EXPECT_NE(edited.find("# escape_delay_ms = 100\nescape_delay_ms = 120\n"), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
