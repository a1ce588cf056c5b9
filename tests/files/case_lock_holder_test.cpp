// A refused lock names its holder as the holder named itself: the plan
// editor and the income editor by their screens' names, the tallowmere
// command (which takes the plan editor's lock while it writes plan files)
// as itself, a holder that wrote no name as the editor whose lock it holds.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "files/case_lock.h"
#include "support/scratch_folder.h"

namespace tallowmere {
namespace {

// A child running as `program` that holds the lock until the parent ends
// it; its process number.
pid_t holder(const std::filesystem::path& lock_file, CaseEditor editor, const char* program) {
  int ready[2];
  if (::pipe(ready) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    if (program != nullptr) program_invocation_short_name = const_cast<char*>(program);
    const CaseLock lock(lock_file, "C:\\DEMO", editor);
    (void)!::write(ready[1], "L", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not take the lock";
  ::close(ready[0]);
  return child;
}

TEST(CaseLockHolder, IsNamedAsItNamedItself) {
  const struct {
    const char* program;
    CaseEditor editor;
    const char* holder;
  } cases[] = {
      {"tallowmere", CaseEditor::veldor,
       "in use by the tallowmere command (process N), which is writing its plan files"},
      {"veldor", CaseEditor::veldor, "being edited by VELDOR (process N)"},
      {"mardeli", CaseEditor::mardeli, "being edited by MARDELI (process N)"},
      {"keldramo", CaseEditor::veldor, "being edited by VELDOR (process N)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    testing::ScratchFolder folder;
    const pid_t child = holder(folder / "DEMO.LCK", c.editor, c.program);
    std::string expected =
        std::string("C:\\DEMO is already ") + c.holder + "; this one ends without touching the case's files";
    expected.replace(expected.find("process N") + 8, 1, std::to_string(child));
    try {
      const CaseLock second(folder / "DEMO.LCK", "C:\\DEMO", c.editor);
      ADD_FAILURE() << "a second holder got the lock";
    } catch (const CaseInUse& refused) {
      EXPECT_EQ(std::string(refused.what()), expected);
    }
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
  }
}

}  // namespace
}  // namespace tallowmere
