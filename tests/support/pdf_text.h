// Reading a PDF back with the poppler tools, as the tests of every
// document do: a command's output, and the text pdftotext lays out. Uses
// nothing of the programs, so every test folder may use it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace tallowmere::testing {

// The standard output of a shell command; a command that cannot be run or
// ends with a status other than 0 fails the test.
inline std::string command_output(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return output;
}

// A path for a shell command line.
inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// pdftotext -layout of a whole PDF (pages apart by form feeds).
inline std::string pdf_text(const std::filesystem::path& pdf, const std::string& options = "") {
  return command_output("pdftotext -layout " + options + " " + quoted(pdf) + " -");
}

}  // namespace tallowmere::testing
