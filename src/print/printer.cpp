// The printer device: the printer setting names a file or "|command"; the
// whole text goes there in one piece, and a failure comes back with its
// reason (the command's own last words when it has some).
#include "print/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/record_file.h"
#include "platform/error.h"
#include "platform/fault_injection.h"
#include "print/printed_text.h"
#include "print/typesetter_module.h"

extern char** environ;

namespace tallowmere {

namespace {

constexpr const char* printer_variable = "TALLOWMERE_PRINTER";
constexpr const char* default_command = "lp";
constexpr const char* default_file = "LPT1.PRN";
constexpr const char* printed_words = "PRINTED TO ";

bool program_on_path(const std::string& program, const std::optional<std::string>& search_path) {
  if (!search_path) return false;
  const std::string& folders = *search_path;
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = end == start ? "." : folders.substr(start, end - start);
    std::string candidate = folder;
    candidate += '/';
    candidate += program;
    struct stat status {};
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// Writes the text into a device or a FIFO where it stands (a printer port,
// a spooler's pipe), as DOS wrote to LPT1.
void print_in_place(const std::string& file, std::string_view text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw file_error("print to", file, errno);
  std::size_t written = 0;
  while (written < text.size()) {
    if (const int fault = injected_file_fault(FileOp::write)) {
      ::close(fd);
      throw file_error("print to", file, fault);
    }
    const ssize_t result = ::write(fd, text.data() + written, text.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) {
      const int error = result < 0 ? errno : ENOSPC;
      ::close(fd);
      throw file_error("print to", file, error);
    }
    written += static_cast<std::size_t>(result);
  }
  if (::close(fd) != 0) throw file_error("print to", file, errno);
}

// A printer file: a device or a FIFO (through links too) is written in
// place; a regular file or a new name is replaced whole and atomically,
// exactly as named, so a failure leaves the old printout.
void print_to_file(const std::string& file, std::string_view text) {
  struct stat status {};
  if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    print_in_place(file, text);
  } else {
    write_output_file(file, text, "print to");
  }
}

// The last non-empty line of what the command wrote, for the message.
std::string last_line_of(int fd) {
  std::string output;
  if (::lseek(fd, 0, SEEK_SET) == 0) {
    char buffer[4096];
    ssize_t result = 0;
    while ((result = ::read(fd, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(result));
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r' || output.back() == ' ')) output.pop_back();
  const auto line_start = output.find_last_of('\n');
  std::string line = line_start == std::string::npos ? output : output.substr(line_start + 1);
  if (line.size() > 120) line.resize(120);
  return line;
}

// The channels of a print command: a pipe for its stdin and an unnamed
// scratch file for what it says on stdout and stderr.
struct CommandChannels {
  int read_end = -1;
  int write_end = -1;
  int output_fd = -1;
};

CommandChannels open_command_channels(const std::string& failure) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw SuiteError(failure + std::strerror(errno));
  char output_name[] = "/tmp/tallowmere-print-XXXXXX";
  const int output_fd = ::mkostemp(output_name, O_CLOEXEC);
  if (output_fd < 0) {
    const int error = errno;
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    throw SuiteError(failure + std::strerror(error));
  }
  ::unlink(output_name);
  return {pipe_ends[0], pipe_ends[1], output_fd};
}

// Starts /bin/sh -c `command` on the channels, with the signals the
// program catches back at their defaults and none blocked; the error of
// posix_spawn, 0 when it started.
int spawn_shell(const std::string& command, const CommandChannels& channels, pid_t& child) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channels.read_end, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, channels.output_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, channels.output_fd, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  sigaddset(&default_signals, SIGINT);
  sigaddset(&default_signals, SIGTERM);
  sigaddset(&default_signals, SIGHUP);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  const std::string shell = "/bin/sh";
  std::string dash_c = "-c";
  std::string command_line = command;
  char* arguments[] = {const_cast<char*>(shell.c_str()), dash_c.data(), command_line.data(), nullptr};
  const int spawn_error = ::posix_spawn(&child, shell.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return spawn_error;
}

// Writes the text into the command's stdin and closes it; the write error,
// 0 when the command took it all. A command that stops reading must not
// kill the program with SIGPIPE: it is ignored while writing, and the text
// reported as not taken.
int feed_command(int write_end, std::string_view text) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  int write_error = 0;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t result = ::write(write_end, text.data() + written, text.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) {
      write_error = result < 0 ? errno : EPIPE;
      break;
    }
    written += static_cast<std::size_t>(result);
  }
  ::close(write_end);
  ::sigaction(SIGPIPE, &previous, nullptr);
  return write_error;
}

// The child's wait status, or -1 when it cannot be had.
int wait_for_command(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// A failed command as an error: how it ended, with its own last words.
void check_command_end(const std::string& failure, int status, int write_error, const std::string& said) {
  const std::string quoted = said.empty() ? "" : " (" + said + ")";
  if (status == -1) throw SuiteError(failure + "lost track of the command");
  if (WIFSIGNALED(status)) {
    throw SuiteError(failure + "stopped by signal " + std::to_string(WTERMSIG(status)) + quoted);
  }
  const int exit_status = WEXITSTATUS(status);
  if (exit_status == 127) throw SuiteError(failure + "command not found" + quoted);
  if (exit_status != 0) throw SuiteError(failure + "exit status " + std::to_string(exit_status) + quoted);
  if (write_error != 0) throw SuiteError(failure + "the command did not take all the text" + quoted);
}

// Runs the command through /bin/sh with the text on its stdin. Its own
// output goes to a scratch file, not over the screen, and is quoted when it fails.
void print_to_command(const std::string& command, std::string_view text) {
  const std::string failure = "cannot print with \"" + command + "\": ";
  const CommandChannels channels = open_command_channels(failure);
  pid_t child = 0;
  const int spawn_error = spawn_shell(command, channels, child);
  ::close(channels.read_end);
  if (spawn_error != 0) {
    ::close(channels.write_end);
    ::close(channels.output_fd);
    throw SuiteError(failure + std::strerror(spawn_error));
  }
  const int write_error = feed_command(channels.write_end, text);
  const int status = wait_for_command(child);
  const std::string said = last_line_of(channels.output_fd);
  ::close(channels.output_fd);
  check_command_end(failure, status, write_error, said);
}

}  // namespace

std::string PrintDestination::describe() const { return target; }

PrintDestination printer_destination(std::optional<std::string_view> setting,
                                     const std::optional<std::string>& search_path) {
  PrintDestination destination;
  if (setting && !setting->empty()) {
    const std::string text(*setting);
    if (text.front() == '|') {
      destination.is_command = true;
      const auto command_start = text.find_first_not_of(' ', 1);
      destination.target = command_start == std::string::npos ? std::string() : text.substr(command_start);
    } else {
      destination.target = text;
    }
    return destination;
  }
  if (program_on_path(default_command, search_path)) {
    destination.is_command = true;
    destination.target = default_command;
  } else {
    destination.target = default_file;
  }
  return destination;
}

std::string send_to_printer(std::string_view text, const PrintDestination& destination) {
  if (destination.is_command) {
    if (destination.target.empty())
      throw SuiteError(std::string("cannot print: ") + printer_variable + " names no command");
    print_to_command(destination.target, text);
  } else if (is_pdf_name(destination.target)) {
    write_pdf_file(destination.target, typeset_with_module(text, PaperSize::letter));
  } else {
    print_to_file(destination.target, text);
  }
  return printed_words + destination.describe();
}

}  // namespace tallowmere
