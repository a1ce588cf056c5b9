// The sub-commands' argument reader.
#include "cli/option_parser.h"

namespace tallowmere {
namespace {

// Takes the value of the valued option `argument` ("--name=value" or
// "--name value", moving `i` on), or refuses the option.
void read_valued_option(const std::vector<std::string>& arguments, std::size_t& i, const std::set<std::string>& valued,
                        std::string_view command, const std::set<std::string>& flags, CommandLine& line) {
  const std::string& argument = arguments[i];
  // Without "=" the find gives npos and substr takes the whole argument as the name; "--slot=2"
  // splits into "--slot" and "2".
  const std::size_t equals = argument.find('=');
  const std::string name = argument.substr(0, equals);
  // A bare flag is taken by parse_command_line before this call, so a flag name arriving here came
  // with "=", as in "--csv=x".
  if (flags.contains(name)) throw UsageError("option '" + name + "' takes no value", command);
  if (!valued.contains(name)) throw UsageError("unrecognized option '" + argument + "'", command);
  if (equals != std::string::npos) {
    line.options[name] = argument.substr(equals + 1);
  } else if (i + 1 < arguments.size()) {
    // The next argument is taken whatever it looks like: "--slot --help" stores "--help" as the
    // slot. A repeated option overwrites the earlier value.
    line.options[name] = arguments[++i];
  } else {
    throw UsageError("option '" + name + "' requires an argument", command);
  }
}

}  // namespace

// Walks the arguments once; read_valued_option moves the index past a value it takes.
CommandLine parse_command_line(const std::vector<std::string>& arguments, std::size_t first,
                               const std::set<std::string>& valued, std::string_view command,
                               const std::set<std::string>& flags) {
  CommandLine line;
  bool options_done = false;
  for (std::size_t i = first; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument and a lone "-" count as operands, and after "--" so does everything else.
    if (options_done || argument.size() < 2 || argument[0] != '-') {
      line.operands.push_back(argument);
    } else if (argument == "--") {
      options_done = true;
    } else if (argument == "--help") {
      // Reading goes on after --help, so a bad option behind it still throws.
      line.help = true;
    } else if (argument == "--a4" && valued.contains("--pdf")) {
      line.a4 = true;
    } else if (flags.contains(argument)) {
      line.flags.insert(argument);
    } else {
      read_valued_option(arguments, i, valued, command, flags, line);
    }
  }
  return line;
}

void expect_operands(const CommandLine& line, std::size_t count, std::string_view what, std::string_view command) {
  if (line.operands.size() < count) throw UsageError("missing " + std::string(what), command);
  // The size test makes operands[count] valid; it is the first surplus one.
  if (line.operands.size() > count) throw UsageError("unexpected argument '" + line.operands[count] + "'", command);
}

int slot_option(const CommandLine& line, std::string_view command, const std::string& name) {
  const std::string* slot = line.option(name);
  if (slot == nullptr) return 0;
  // Comparing the whole text refuses "02" or "2 " and leaves one digit, so '2' - '0' gives 2.
  if (*slot != "1" && *slot != "2" && *slot != "3") throw UsageError(name + " wants 1, 2 or 3", command);
  return (*slot)[0] - '0';
}

std::string output_option(const CommandLine& line, const std::string& name, std::string_view command) {
  const std::string* value = line.option(name);
  if (value == nullptr) return {};
  // "--json=" stores an empty value. Refusing it here lets callers read an empty result as "not
  // given".
  if (value->empty()) throw UsageError("option '" + name + "' wants a file name", command);
  return *value;
}

std::filesystem::path given_file(const std::filesystem::path& start_folder, const std::string& name) {
  const std::filesystem::path path(name);
  // With start folder /home/x, "b.json" becomes /home/x/b.json; with an empty start folder the
  // name stays relative to the current folder.
  return path.is_absolute() || start_folder.empty() ? path : start_folder / path;
}

}  // namespace tallowmere
