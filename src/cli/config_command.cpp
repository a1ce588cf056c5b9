// The config sub-command over the settings reader and the line-based
// editing of the settings file.
#include "cli/config_command.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cases/case_folder.h"
#include "cases/setup.h"
#include "cli/command_context.h"
#include "cli/commands.h"
#include "cli/usage_texts.h"
#include "files/locked_edit.h"
#include "platform/error.h"
#include "platform/text.h"
#include "settings/startup.h"

namespace tallowmere {

namespace {

// Turns a quoted literal into the text it stands for, so that "config KEY" prints no quotes. A
// backslash is dropped and the character after it kept, so a doubled backslash becomes one.
// Unquoted literals, such as numbers, come back unchanged.
std::string plain_value(const std::string& literal) {
  if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"') {
    std::string text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
      // The bound keeps the closing quote from being taken as an escaped character: a backslash
      // right before it is copied as it is.
      if (literal[i] == '\\' && i + 2 < literal.size()) ++i;
      text += literal[i];
    }
    return text;
  }
  return literal;
}

// The key as the listing names it: case names and drive letters upper case.
std::string normal_key(const std::string& key) {
  if (key.starts_with("drives.") && key.size() == 8) return key.substr(0, 7) + upper_case(key.substr(7));
  if (key.starts_with("case.")) {
    const std::size_t end = key.find('.', 5);
    if (end == std::string::npos) return key.substr(0, 5) + upper_case(key.substr(5));
    return key.substr(0, 5) + upper_case(key.substr(5, end - 5)) + key.substr(end);
  }
  return key;
}

void list_line(std::ostream& out, const std::string& key, const std::string& value, std::string_view origin) {
  std::string line = key + (value.empty() ? "" : " = " + value);
  if (line.size() < 36) line.resize(36, ' ');
  out << line << "  # " << origin << "\n";
}

// The current case of the suite folder's SETUP.DAT, "" when there is none
// or it cannot be read (the listing then shows the folder's keys only).
std::string listed_case(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / "SETUP.DAT", error)) return {};
  try {
    return upper_case(trim(current_case_name(read_setup_file(folder))));
  } catch (const SuiteError&) {
    return {};
  }
}

// What holds for a case key that nothing sets.
std::string case_key_default(const SettingKey& key) {
  if (!key.default_text.empty()) return std::string(key.default_text);
  if (key.name == "liquidation_value") return "none: the best-interest test is not known";
  return "none: the commitment-period and disposable-income tests are not known";
}

// config: every key in force and where it comes from; then every key of the
// current case that nothing sets, with what holds for it.
int list_settings(const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                  const Environment& environment) {
  const SuiteSettings settings = checked_settings(folder, err, environment);
  for (const SettingInForce& entry : settings.in_force) list_line(out, entry.key, entry.value, entry.origin);
  const std::string name = listed_case(folder);
  if (name.empty() || !valid_case_name(name)) return 0;
  for (const SettingKey& key : case_keys) {
    const std::string full = "case." + name + "." + std::string(key.name);
    const bool listed = std::any_of(settings.in_force.begin(), settings.in_force.end(),
                                    [&](const SettingInForce& entry) { return normal_key(entry.key) == full; });
    if (!listed) list_line(out, full, "", "default: " + case_key_default(key));
  }
  out << "# the facts of case " << name << " (district, debtors, creditors' treatment): tallowmere case show\n";
  return 0;
}

// config KEY: the value in force. A case key not set is the folder's key; a
// default that is a value is printed; a key with neither prints nothing
// (status 1).
int print_setting(const std::string& key, const std::string& case_name, const SettingKey& setting,
                  const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                  const Environment& environment) {
  const SuiteSettings settings = checked_settings(folder, err, environment);
  const auto value_of = [&settings](const std::string& name) -> std::optional<std::string> {
    for (const SettingInForce& entry : settings.in_force) {
      if (entry.key == name && !entry.value.empty()) return plain_value(entry.value);
    }
    return std::nullopt;
  };
  std::optional<std::string> value = value_of(key);
  if (!value && !case_name.empty()) value = value_of(key.substr(key.find('.', 5) + 1));
  if (!value && setting.kind == SettingKind::base) value = "receipts";
  if (!value && setting.kind == SettingKind::milliseconds) value = std::string(setting.default_text);
  if (!value) return 1;
  out << *value << "\n";
  return 0;
}

// config KEY VALUE and config --unset KEY: the settings file changed line by
// line and replaced whole.
void change_settings_file(const std::vector<std::string>& operands, bool unset, const std::string& key,
                          const SettingKey& setting, const std::filesystem::path& folder) {
  // The file belongs beside SETUP.DAT: a change made anywhere else would
  // be read by no program.
  std::error_code no_folder;
  if (!std::filesystem::exists(folder / "SETUP.DAT", no_folder)) {
    throw SuiteError((folder.empty() ? start_folder() : folder).string() +
                     " is not a suite folder (it holds no SETUP.DAT): change the settings of one with -C DIR");
  }
  const std::filesystem::path file = folder / settings_file_name;
  // Read, changed and replaced under the file's edit lock, so that edits
  // made at the same time each keep the others' keys.
  edit_file_locked(file, [&](const std::string& text) {
    std::string reason;
    std::optional<std::string> changed;
    if (unset) {
      if (operands.size() != 1) throw SuiteError("--unset takes one key");
      changed = unset_in_settings_text(text, key, reason);
    } else {
      if (operands.size() != 2) throw SuiteError("config takes a key and one value");
      const std::optional<std::string> literal = setting_literal(setting.kind, operands[1], reason);
      if (!literal) throw SuiteError(key + ": " + reason);
      changed = set_in_settings_text(text, key, *literal, reason);
    }
    if (!changed) throw SuiteError("cannot change " + key + " in " + std::string(settings_file_name) + ": " + reason);
    return changed;
  });
}

// The environment still decides for this session where it sets the key.
void note_environment_override(const std::string& key, const SettingKey& setting, std::ostream& err,
                               const Environment& environment) {
  std::string variable(setting.variable);
  if (key.starts_with("drives.")) variable.back() = key[7];
  if (variable.empty()) return;
  if (const auto value = environment ? environment(variable) : std::nullopt; value && !value->empty()) {
    err << "tallowmere: note: " << variable << " is set and overrides " << key << " while it is\n";
  }
}

}  // namespace

int run_config(const std::vector<std::string>& operands, bool unset, const std::filesystem::path& suite_folder,
               std::ostream& out, std::ostream& err, const Environment& environment) {
  if (operands.empty() && !unset) return list_settings(suite_folder, out, err, environment);
  const std::string key = normal_key(operands.at(0));
  std::string case_name;
  const SettingKey* setting = find_setting_key(key, &case_name);
  if (setting == nullptr)
    throw SuiteError("no such setting: " + operands[0] + " ('tallowmere config --help' lists them)");
  if (operands.size() == 1 && !unset) {
    return print_setting(key, case_name, *setting, suite_folder, out, err, environment);
  }
  change_settings_file(operands, unset, key, *setting, suite_folder);
  note_environment_override(key, *setting, err, environment);
  return 0;
}

int config_command(const Arguments& arguments, const CommandContext& context) {
  std::vector<std::string> operands;
  bool unset = false;
  bool options_done = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!options_done && argument == "--") {
      options_done = true;
    } else if (!options_done && argument == "--help") {
      context.out << usage_text("config");
      return 0;
    } else if (!options_done && argument == "--unset") {
      unset = true;
    } else if (!options_done && argument.size() > 1 && argument[0] == '-' && operands.empty()) {
      throw UsageError("unrecognized option '" + argument + "'", "config");
    } else {
      operands.push_back(argument);
    }
  }
  if (unset && operands.size() != 1) throw UsageError("--unset takes one KEY", "config");
  if (operands.size() > 2) throw UsageError("unexpected argument '" + operands[2] + "'", "config");
  return run_config(operands, unset, context.suite_folder, context.out, context.err, process_environment());
}

}  // namespace tallowmere
