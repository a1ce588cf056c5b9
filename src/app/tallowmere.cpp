// The tallowmere command: makes suite folders and cases, and prints a
// stored plan's synopsis or estimate without the full-screen editor.
#include <iostream>
#include <string>
#include <vector>

#include "cli/suite_init.h"
#include "cli/tallowmere_cli.h"

int main(int argc, char* argv[]) {
  using namespace tallowmere;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return run_tallowmere(arguments, std::cout, std::cerr, installed_suite_sources());
}
