// An output the command could not write is no success: every tallowmere
// command that writes to its standard output, run as the real program with
// stdout on /dev/full, exits 1 saying it could not write it, and leaves the
// case's files as they were (solve --store: the plan stays stored, and the
// message says so). Also the buffer that keeps the reason, and a stream
// that fails in the process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "casefiles/plan_files.h"
#include "casefiles/unsaved_plan.h"
#include "cli/command_output.h"
#include "demo_suite.h"
#include "files/record_file.h"
#include "suite_fixture.h"

namespace tallowmere {
namespace {

using testing::CommandResult;
using testing::SuiteFixture;

constexpr std::string_view no_room = "tallowmere: cannot write the output: No space left on device";

// The tallowmere program beside this test program in the build folder.
std::filesystem::path tallowmere_program() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tallowmere";
}

// Runs the program with `arguments`, its stdout on `output`; the status and
// what it wrote on stderr (kept in `err_file` meanwhile).
CommandResult run_program(const std::vector<std::string>& arguments, const char* output,
                          const std::filesystem::path& err_file) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output, O_WRONLY);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
    const std::string program = tallowmere_program().string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  CommandResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = read_whole_file(err_file).value_or("");
  std::filesystem::remove(err_file);
  return result;
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> fingerprint(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = read_whole_file(entry.path()).value_or("<not a file>");
  return files;
}

// The demo case with an unsaved plan kept beside its plan 1.
class OutputErrors : public testing::DemoSuiteFolder {
 protected:
  void SetUp() override {
    DemoSuiteFolder::SetUp();
    keep_unsaved_plan(demo_case(), 1, read_stored_plan(demo_case(), 1));
  }

  CommandResult run(const std::vector<std::string>& arguments, const char* output) const {
    return run_program(arguments, output, suite_.scratch() / "stderr.txt");
  }
};

TEST_F(OutputErrors, EveryCommandOnAFullOutputExitsOneAndTouchesNoCaseFile) {
  const std::vector<std::vector<std::string>> commands{
      {"--help"},
      {"--version"},
      {"synopsis"},
      {"synopsis", "--pdf", "synopsis.pdf"},
      {"estimate"},
      {"compare"},
      {"check"},
      {"solve", "--payment", "1000"},
      {"solve", "--disposable", "--csv"},
      {"report", "--csv", "table.csv"},
      {"case", "list"},
      {"case", "use", "DEMO"},
      {"config"},
      {"config", "keys.escape_delay_ms"},
      {"recover"},
      {"synopsis", "--help"},
  };
  for (std::vector<std::string> arguments : commands) {
    arguments.insert(arguments.begin(), {"-C", "suite"});
    const std::string shown = arguments[2];
    const auto before = fingerprint(data());
    const CommandResult written = run(arguments, "/dev/null");
    EXPECT_EQ(written.err.find(no_room), std::string::npos) << shown << ": " << written.err;
    const CommandResult full = run(arguments, "/dev/full");
    EXPECT_EQ(full.status, 1) << shown << ": " << full.err;
    EXPECT_NE(full.err.find(std::string(no_room) + "\n"), std::string::npos) << shown << ": " << full.err;
    EXPECT_EQ(fingerprint(data()), before) << shown;
  }
}

TEST_F(OutputErrors, AStoreStandsWhenItsLineCannotBeWritten) {
  const CommandResult full =
      run({"-C", "suite", "solve", "--payment", "1000", "--duration", "48", "--store", "2"}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, std::string(no_room) + " (plan 2 of case DEMO is stored all the same)\n");
  EXPECT_TRUE(read_plan_directory(demo_case()).in_use(2));
  EXPECT_EQ(read_stored_plan(demo_case(), 2).value(pv::plan_duration).substr(0, 2), "48");
  EXPECT_FALSE(std::filesystem::exists(data() / "DEMO.LCK"));  // the lock released before the line was written
}

// A stream buffer that takes nothing.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandOutput, TheBufferKeepsTheReasonAndAFailingStreamIsTold) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  {
    DescriptorOutput buffer(full);
    std::ostream out(&buffer);
    out << "a line\n";
    std::ostringstream err;
    EXPECT_FALSE(output_written(out, err, " (and so)"));
    EXPECT_EQ(buffer.error(), ENOSPC);
    EXPECT_EQ(err.str(), std::string(no_room) + " (and so)\n");
    EXPECT_TRUE(out.good());  // told once
    EXPECT_TRUE(output_written(out, err));
  }
  ::close(full);

  // In the process: any stream that fails makes the command fail.
  SuiteFixture suite;
  RefusingBuffer refusing;
  std::ostream out(&refusing);
  std::ostringstream err;
  EXPECT_EQ(run_tallowmere({"--version"}, out, err, suite.sources()), 1);
  EXPECT_EQ(err.str(), "tallowmere: cannot write the output: Input/output error\n");
}

}  // namespace
}  // namespace tallowmere
