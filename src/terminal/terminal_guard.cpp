#include "terminal/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ending_signals.h"

namespace tallowmere {
namespace {

// Room for the previous action of every signal number.
constexpr int signal_slots = 65;

// Calls f(sig) for every signal the guard takes over: every one whose
// default action ends the process, the real-time ones included.
template <typename F>
void for_each_ending_signal(F f) {
  for (const int sig : sent_ending_signals) f(sig);
  for (const int sig : crash_signals) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < signal_slots; ++sig) f(sig);
}

// What a signal handler needs to put the terminal back. A signal handler can
// reach nothing but static storage, so this is the one piece of state of the
// platform layer that lives outside an object; it is only touched while a
// TerminalConsole is open.
struct GuardState {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t terminal_fd = -1;
  volatile sig_atomic_t resize_fd = -1;
  termios saved{};
  std::array<char, 256> reset{};
  std::size_t reset_length = 0;
  std::array<struct sigaction, signal_slots> previous{};
  struct sigaction previous_winch {};
  bool installed = false;
  bool exit_hook = false;
};

GuardState guard;

void write_all(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void on_ending_signal(int sig) {
  restore_terminal_now();
  // Die of the same signal, so the parent sees what happened (SA_RESETHAND
  // has put the default action back; SA_NODEFER lets it arrive now).
  ::raise(sig);
}

void on_resize(int) {
  const int saved_errno = errno;
  if (guard.resize_fd >= 0) {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t n = ::write(guard.resize_fd, &byte, 1);
  }
  errno = saved_errno;
}

void restore_at_exit() { restore_terminal_now(); }

}  // namespace

void install_terminal_guard(int terminal_fd, const termios& saved, int resize_fd) {
  guard.saved = saved;
  guard.terminal_fd = terminal_fd;
  guard.resize_fd = resize_fd;
  guard.reset_length = 0;
  guard.armed = 1;
  if (!guard.installed) {
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for_each_ending_signal(
        [&action](int sig) { sigaction(sig, &action, &guard.previous[static_cast<std::size_t>(sig)]); });
    struct sigaction winch {};
    winch.sa_handler = on_resize;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, &guard.previous_winch);
    guard.installed = true;
  }
  if (!guard.exit_hook) {
    std::atexit(restore_at_exit);
    guard.exit_hook = true;
  }
}

void set_terminal_reset_bytes(std::string_view bytes) {
  const std::size_t n = std::min(bytes.size(), guard.reset.size());
  std::memcpy(guard.reset.data(), bytes.data(), n);
  guard.reset_length = n;
}

void remove_terminal_guard() {
  guard.armed = 0;
  guard.resize_fd = -1;
  if (!guard.installed) return;
  for_each_ending_signal([](int sig) { sigaction(sig, &guard.previous[static_cast<std::size_t>(sig)], nullptr); });
  sigaction(SIGWINCH, &guard.previous_winch, nullptr);
  guard.installed = false;
}

void restore_terminal_now() {
  if (guard.armed == 0) return;
  guard.armed = 0;
  const int fd = guard.terminal_fd;
  if (fd < 0) return;
  ::tcsetattr(fd, TCSANOW, &guard.saved);
  write_all(STDOUT_FILENO, guard.reset.data(), guard.reset_length);
}

}  // namespace tallowmere
