// Reading a sub-command's arguments: its options (valued and flags) and
// operands, the usage faults that end the command with status 2, and the
// checks shared by several commands (--slot, output file names).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

// Wrong usage: the message, and the command whose --help is offered ("" for
// tallowmere's own).
class UsageError : public std::runtime_error {
 public:
  UsageError(const std::string& message, std::string_view usage_of) : std::runtime_error(message), command(usage_of) {}
  std::string command;
};

// Options and operands of one sub-command.
struct CommandLine {
  std::vector<std::string> operands;
  std::map<std::string, std::string> options;  // "--slot 2" or "--slot=2"
  std::set<std::string> flags;                 // options without a value ("--csv")
  bool help = false;
  bool a4 = false;

  const std::string* option(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
  }
};

// Reads arguments[first..]: `valued` are the options that take a value,
// `flags` those that take none; --help, "--" and (beside --pdf) --a4 are
// known to every command. A UsageError for anything else.
CommandLine parse_command_line(const std::vector<std::string>& arguments, std::size_t first,
                               const std::set<std::string>& valued, std::string_view command,
                               const std::set<std::string>& flags = {});

// Refuses fewer (naming `what`) or more than `count` operands.
void expect_operands(const CommandLine& line, std::size_t count, std::string_view what, std::string_view command);

// The slot of --slot N (or of option `name`): 1, 2 or 3; 0 when not given.
int slot_option(const CommandLine& line, std::string_view command, const std::string& name = "--slot");

// A file name given for output ("" when the option is not given); refused
// when given empty.
std::string output_option(const CommandLine& line, const std::string& name, std::string_view command);

// A file named on the command line: relative names are taken from the
// folder tallowmere was started in, also after -C.
std::filesystem::path given_file(const std::filesystem::path& start_folder, const std::string& name);

}  // namespace tallowmere
