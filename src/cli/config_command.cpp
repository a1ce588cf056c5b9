// The config sub-command over the settings reader and the line-based
// editing of the settings file.
#include "cli/config_command.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "files/record_file.h"
#include "platform/error.h"

namespace tallowmere {

const std::string_view config_usage =
    "Usage: tallowmere config\n"
    "  or:  tallowmere config KEY\n"
    "  or:  tallowmere config KEY VALUE\n"
    "  or:  tallowmere config --unset KEY\n"
    "Shows and changes the settings of the suite folder, kept in its file\n"
    "tallowmere.toml beside SETUP.DAT ('tallowmere init' writes one with every key\n"
    "commented out). An environment variable overrides its key.\n"
    "\n"
    "  config              list every key in force and where it comes from (file\n"
    "                      and line, environment, default)\n"
    "  config KEY          print the value in force of KEY (status 1: not set and\n"
    "                      no default value)\n"
    "  config KEY VALUE    set KEY in the file; the value is checked first\n"
    "  config --unset KEY  remove KEY from the file (its default holds again)\n"
    "Changes are made only in a suite folder (one that holds SETUP.DAT).\n"
    "\n"
    "Keys:\n"
    "  printer                     a file, or |command (TALLOWMERE_PRINTER)\n"
    "  drives.X                    the host folder of drive letter X\n"
    "                              (TALLOWMERE_DRIVE_X)\n"
    "  trustee.percent             the trustee's fee, 0 to 10 with at most two\n"
    "                              decimals (TALLOWMERE_TRUSTEE_PERCENT); unset: ten\n"
    "                              percent added to every payment\n"
    "  trustee.base                receipts or payments (TALLOWMERE_TRUSTEE_BASE)\n"
    "  keys.escape_delay_ms        10 to 10000 (TALLOWMERE_ESCDELAY)\n"
    "  case.NAME.trustee.percent   the trustee's fee for case NAME only\n"
    "  case.NAME.trustee.base\n"
    "\n"
    "The file is changed line by line and replaced atomically: its comments, blank\n"
    "lines and the order of the other keys stay. A key already set gets its new\n"
    "value on its own line (a comment after it stays); a new key goes below its\n"
    "commented default, else at the end of its table, else into a new table at\n"
    "the end of the file. --unset removes the key's line, with a comment on that\n"
    "line. A key written inside an inline table or over several lines is refused:\n"
    "edit the file by hand then. The changed file is read back before it is\n"
    "written and must hold every other key as before.\n";

namespace {

std::string plain_value(const std::string& literal) {
  if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"') {
    std::string text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
      if (literal[i] == '\\' && i + 2 < literal.size()) ++i;
      text += literal[i];
    }
    return text;
  }
  return literal;
}

// The key as the listing names it: case names and drive letters upper case.
std::string normal_key(const std::string& key) {
  std::string result = key;
  if (result.starts_with("drives.") && result.size() == 8) {
    result[7] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[7])));
  }
  if (result.starts_with("case.")) {
    const std::size_t end = result.find('.', 5);
    for (std::size_t i = 5; i < end && i < result.size(); ++i) {
      result[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[i])));
    }
  }
  return result;
}

SuiteSettings read_checked(std::ostream& err, const Environment& environment) {
  SuiteSettings settings = read_suite_settings(".", environment);
  for (const std::string& warning : settings.warnings) err << "tallowmere: warning: " << warning << "\n";
  if (!settings.errors.empty()) {
    std::string message;
    for (std::size_t i = 0; i < settings.errors.size(); ++i)
      message += (i ? "\ntallowmere: " : "") + settings.errors[i];
    throw SuiteError(message);
  }
  return settings;
}

}  // namespace

int run_config(const std::vector<std::string>& operands, bool unset, std::ostream& out, std::ostream& err,
               const Environment& environment) {
  if (operands.empty() && !unset) {
    const SuiteSettings settings = read_checked(err, environment);
    for (const SettingInForce& entry : settings.in_force) {
      std::string line = entry.key + (entry.value.empty() ? "" : " = " + entry.value);
      if (line.size() < 36) line.resize(36, ' ');
      out << line << "  # " << entry.origin << "\n";
    }
    return 0;
  }
  const std::string key = normal_key(operands.at(0));
  std::string case_name;
  const SettingKey* setting = find_setting_key(key, &case_name);
  if (setting == nullptr)
    throw SuiteError("no such setting: " + operands[0] + " ('tallowmere config --help' lists them)");

  if (operands.size() == 1 && !unset) {
    const SuiteSettings settings = read_checked(err, environment);
    const auto value_of = [&settings](const std::string& name) -> std::optional<std::string> {
      for (const SettingInForce& entry : settings.in_force) {
        if (entry.key == name && !entry.value.empty()) return plain_value(entry.value);
      }
      return std::nullopt;
    };
    // A case key not set is the folder's key; a default that is a value is
    // printed; a key with neither prints nothing (status 1).
    std::optional<std::string> value = value_of(key);
    if (!value && !case_name.empty()) value = value_of(key.substr(key.find('.', 5) + 1));
    if (!value && setting->kind == SettingKind::base) value = "receipts";
    if (!value && setting->kind == SettingKind::milliseconds) value = std::string(setting->default_text);
    if (!value) return 1;
    out << *value << "\n";
    return 0;
  }

  // The file belongs beside SETUP.DAT: a change made anywhere else would
  // be read by no program.
  std::error_code no_folder;
  if (!std::filesystem::exists("SETUP.DAT", no_folder)) {
    throw SuiteError(std::filesystem::current_path(no_folder).string() +
                     " is not a suite folder (it holds no SETUP.DAT): change the settings of one with -C DIR");
  }
  const std::filesystem::path file(settings_file_name);
  const std::string text = read_whole_file(file).value_or(std::string());
  std::string reason;
  std::optional<std::string> changed;
  if (unset) {
    if (operands.size() != 1) throw SuiteError("--unset takes one key");
    changed = unset_in_settings_text(text, key, reason);
  } else {
    if (operands.size() != 2) throw SuiteError("config takes a key and one value");
    const std::optional<std::string> literal = setting_literal(setting->kind, operands[1], reason);
    if (!literal) throw SuiteError(key + ": " + reason);
    changed = set_in_settings_text(text, key, *literal, reason);
  }
  if (!changed) throw SuiteError("cannot change " + key + " in " + file.string() + ": " + reason);
  if (*changed != text) replace_file(file, *changed);

  // The environment still decides for this session where it sets the key.
  std::string variable(setting->variable);
  if (key.starts_with("drives.")) variable.back() = key[7];
  if (!variable.empty()) {
    if (const auto value = environment ? environment(variable) : std::nullopt; value && !value->empty()) {
      err << "tallowmere: note: " << variable << " is set and overrides " << key << " while it is\n";
    }
  }
  return 0;
}

}  // namespace tallowmere
