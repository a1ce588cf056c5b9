// Replacing the running program with the suite's menu program.
#include "cases/program_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/paths.h"

namespace tallowmere {

namespace {

constexpr const char* menu_program = "KELDRAMO.EXE";

}  // namespace

void start_menu_program(const std::filesystem::path& suite_folder) {
  // The menu program sits in the suite folder, in whatever case its name
  // was copied with.
  const std::string program = suite_folder.empty() ? "./" + find_entry(std::filesystem::path(), menu_program).string()
                                                   : find_entry(suite_folder, menu_program).string();
  std::fflush(nullptr);
  char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
  ::execv(program.c_str(), arguments);
  const int error = errno;
  std::fprintf(stderr, "%s: cannot start %s: %s\n", program_invocation_short_name, program.c_str(),
               std::strerror(error));
  std::exit(1);
}

}  // namespace tallowmere
