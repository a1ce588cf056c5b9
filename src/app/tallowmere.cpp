// The tallowmere command: makes suite folders and cases, and prints a
// stored plan's synopsis or estimate without the full-screen editor.
#include <unistd.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/suite_init.h"
#include "cli/tallowmere_cli.h"

int main(int argc, char* argv[]) {
  using namespace tallowmere;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Standard output through a buffer that keeps why a write failed, so the
  // command can say it could not write its output.
  DescriptorOutput standard_output(STDOUT_FILENO);
  std::ostream out(&standard_output);
  return run_tallowmere(arguments, out, std::cerr, installed_suite_sources());
}
