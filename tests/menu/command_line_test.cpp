// --help and --version of the suite's programs.
#include "suite/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace tallowmere {
namespace {

// What one call left behind. The status is empty when there was nothing to handle, so a caller can
// tell "go on" from an exit status of 0.
struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Outcome handle(std::vector<const char*> arguments, SuiteProgram program = SuiteProgram::veldor) {
  std::ostringstream out;
  std::ostringstream err;
  // The first argument is the program's path, as in main, and it names veldor even when another
  // program is tested. The names expected below therefore have to come from the program value, not
  // from this path.
  arguments.insert(arguments.begin(), "/usr/bin/veldor");
  Outcome outcome;
  outcome.status = handle_standard_options(static_cast<int>(arguments.size()), arguments.data(), program, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(StandardOptions, HelpVersionAndRefusals) {
  const Outcome none = handle({});
  EXPECT_FALSE(none.status);
  EXPECT_EQ(none.out + none.err, "");

  const Outcome help = handle({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: veldor [OPTION]\n")) << help.out;
  EXPECT_NE(help.out.find("TALLOWMERE_PRINTER"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const Outcome mardeli = handle({"--help"}, SuiteProgram::mardeli);
  EXPECT_TRUE(mardeli.out.starts_with("Usage: mardeli [OPTION]\n"));
  // The printer setting belongs to veldor's help alone of the two compared here.
  EXPECT_EQ(mardeli.out.find("TALLOWMERE_PRINTER"), std::string::npos);

  const Outcome version = handle({"--version"}, SuiteProgram::mardeli);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "mardeli (TALLOWMERE) " + std::string(suite_version()) + "\n");

  const Outcome unknown = handle({"--colour"});
  EXPECT_EQ(unknown.status, 2);
  // A refusal writes to the error stream and leaves the output empty, so a pipe reading the output
  // gets nothing.
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "veldor: unrecognized option '--colour'\nTry 'veldor --help' for more information.\n");
  const Outcome argument = handle({"SMITH"}, SuiteProgram::keldramo);
  EXPECT_EQ(argument.status, 2);
  EXPECT_EQ(argument.err, "keldramo: unexpected argument 'SMITH'\nTry 'keldramo --help' for more information.\n");
  // Short forms are not accepted: -h is refused with status 2 like an unknown option.
  EXPECT_EQ(handle({"-h"}).status, 2);
}

}  // namespace
}  // namespace tallowmere
