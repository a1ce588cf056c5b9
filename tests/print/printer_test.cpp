// The printer device: a file, a command fed on its stdin, the default when
// nothing is set, and failures that come back with their reason.
#include "print/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/error.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

using testing::CurrentFolderGuard;
using testing::EnvironmentGuard;
using testing::ScratchFolder;

// The line of over 200 characters, the CR LF pairs and the form feed must all arrive unchanged:
// nothing may wrap the text or convert its line ends.
const std::string report = "SYNOPSIS\r\nLINE TWO " + std::string(200, '=') + "\r\n\f";

// The destination of a printer setting, lp looked for on `search_path`.
PrintDestination printer(const std::optional<std::string>& setting,
                         const std::optional<std::string>& search_path = std::nullopt) {
  return printer_destination(setting ? std::optional<std::string_view>(*setting) : std::nullopt, search_path);
}

// Returns the reason of a failed print. A print that succeeds gives "no error", which matches no
// expected message; an exception of another type passes through and fails the test.
std::string error_of(std::string_view text, const std::string& setting) {
  try {
    send_to_printer(text, printer(setting));
  } catch (const SuiteError& error) {
    return error.what();
  }
  return "no error";
}

TEST(Printer, WritesAFileWhole) {
  ScratchFolder folder;
  const std::string file = (folder / "printout.txt").string();
  folder.put("printout.txt", "an older, longer printout that must not show through");
  EXPECT_EQ(send_to_printer(report, printer(file)), "PRINTED TO " + file);
  EXPECT_EQ(folder.get("printout.txt"), report);
}

TEST(Printer, PipesTheTextIntoACommand) {
  ScratchFolder folder;
  // The leading bar selects a command and is dropped from the reported name. The single quotes
  // keep the shell from splitting the path.
  const PrintDestination pipe = printer("|cat > '" + (folder / "out.prn").string() + "'");
  EXPECT_EQ(send_to_printer(report, pipe), "PRINTED TO cat > '" + (folder / "out.prn").string() + "'");
  // The file is read straight after the call, so send_to_printer has to wait until the command has
  // ended.
  EXPECT_EQ(folder.get("out.prn"), report);
  // A long text is not cut short by the pipe's buffer.
  const std::string long_text(1 << 20, 'x');
  EXPECT_EQ(send_to_printer(long_text, pipe), "PRINTED TO cat > '" + (folder / "out.prn").string() + "'");
  EXPECT_EQ(folder.get("out.prn"), long_text);
}

TEST(Printer, FailuresComeBackWithTheirReason) {
  ScratchFolder folder;
  // The commands that start with cat read all the text first, so their exit status is the reason
  // reported. "exit 0" reads nothing and must fail in spite of its good status.
  const struct {
    std::string setting;
    std::string message;
  } cases[] = {
      {"|cat > /dev/null; exit 3", "cannot print with \"cat > /dev/null; exit 3\": exit status 3"},
      {"|cat > /dev/null; echo 'lp: no default destination' >&2; exit 1",
       "cannot print with \"cat > /dev/null; echo 'lp: no default destination' >&2; exit 1\": exit status 1 "
       "(lp: no default destination)"},
      {"|no-such-printer-program", "cannot print with \"no-such-printer-program\": command not found ("},
      {"|kill -9 $$", "cannot print with \"kill -9 $$\": stopped by signal 9"},
      {"|exit 0", "cannot print with \"exit 0\": the command did not take all the text"},
      {"|", "cannot print: TALLOWMERE_PRINTER names no command"},
      {(folder / "missing/LPT1.PRN").string(),
       "cannot print to " + (folder / "missing/LPT1.PRN").string() + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    // The text is 1 MiB, far more than a pipe holds by default; a short one could fit in the
    // buffer and hide that "exit 0" never read it. Only the start of the message is compared,
    // since after "command not found (" come the shell's own words.
    EXPECT_EQ(error_of(std::string(1 << 20, 'x'), c.setting).substr(0, c.message.size()), c.message) << c.setting;
  }
}

TEST(Printer, DefaultsToLpOnThePathElseAFile) {
  ScratchFolder folder;
  // LPT1.PRN is a relative name, so the test works inside the scratch folder to have the file land
  // there.
  CurrentFolderGuard inside(folder.path());
  {
    // empty-bin is never created, so the search finds no lp and the file becomes the default, even
    // on a machine that has a real lp.
    const PrintDestination unset = printer(std::nullopt, (folder / "empty-bin").string());
    EXPECT_FALSE(unset.is_command);
    EXPECT_EQ(unset.describe(), "LPT1.PRN");
    EXPECT_EQ(send_to_printer("PAGE\f", unset), "PRINTED TO LPT1.PRN");
    EXPECT_EQ(folder.get("LPT1.PRN"), "PAGE\f");
  }
  folder.put("bin/lp", "#!/bin/sh\ncat > \"$0.out\"\n");
  ASSERT_EQ(::chmod((folder / "bin/lp").c_str(), 0755), 0);
  // The shell that runs the command looks lp up on the process's PATH.
  const std::string search_path = (folder / "bin").string() + ":/usr/bin:/bin";
  EnvironmentGuard path("PATH", search_path);
  const PrintDestination unset = printer(std::nullopt, search_path);
  EXPECT_TRUE(unset.is_command);
  EXPECT_EQ(unset.describe(), "lp");
  EXPECT_EQ(send_to_printer("PAGE\f", unset), "PRINTED TO lp");
  EXPECT_EQ(folder.get("bin/lp.out"), "PAGE\f");
}

}  // namespace
}  // namespace tallowmere
