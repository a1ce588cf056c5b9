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
  // Ending signals sent from outside are put off until the wait for a key;
  // the one that arrived (0: none), and whether its Esc has been given.
  volatile sig_atomic_t put_off = 0;
  volatile sig_atomic_t arrived = 0;
  bool esc_given = false;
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

bool is_crash_signal(int sig) {
  for (const int crash : crash_signals) {
    if (crash == sig) return true;
  }
  return false;
}

// A byte on the pipe the wait for a key watches; it wakes that wait.
void wake_key_wait() {
  if (guard.resize_fd >= 0) {
    const char byte = 'r';
    [[maybe_unused]] const ssize_t n = ::write(guard.resize_fd, &byte, 1);
  }
}

// Puts the terminal back and dies of the signal, so the parent sees what
// happened: its default action back, the signal let through and raised
// (in a handler, SA_NODEFER lets it arrive at once). Only calls that are
// safe in a signal handler.
void die_of(int sig) {
  restore_terminal_now();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(sig, &default_action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(sig);
}

// The first ending signal sent from outside to a program that keeps its
// work is only noted: the program's wait for a key takes it up. Everything
// else ends the program here, as does a second signal.
void on_ending_signal(int sig) {
  const int saved_errno = errno;
  if (guard.put_off != 0 && guard.arrived == 0 && !is_crash_signal(sig)) {
    guard.arrived = sig;
    wake_key_wait();
    errno = saved_errno;
    return;
  }
  die_of(sig);
}

void on_resize(int) {
  const int saved_errno = errno;
  wake_key_wait();
  errno = saved_errno;
}

void restore_at_exit() { restore_terminal_now(); }

}  // namespace

void install_terminal_guard(int terminal_fd, const termios& saved, int resize_fd) {
  guard.saved = saved;
  guard.terminal_fd = terminal_fd;
  guard.resize_fd = resize_fd;
  guard.reset_length = 0;
  guard.arrived = 0;
  guard.esc_given = false;
  guard.armed = 1;
  if (!guard.installed) {
    // The handler puts the default action back itself when it ends the
    // program, so that a signal it only notes finds it again the next time.
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;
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

void set_ending_signal_action(EndingSignalAction action) {
  guard.put_off = action == EndingSignalAction::end_at_key_wait ? 1 : 0;
}

int ending_signal_arrived() { return guard.arrived; }

std::optional<DosKey> key_for_ending_signal() {
  const int sig = guard.arrived;
  if (sig == 0) return std::nullopt;
  if (!guard.esc_given) {
    guard.esc_given = true;
    return DosKey::character(chr::esc);
  }
  throw EndingSignal{sig, ""};
}

void throw_if_ending_signal_arrived() {
  if (const int sig = guard.arrived; sig != 0) throw EndingSignal{sig, ""};
}

void end_by_signal(int number) {
  die_of(number);
  // Not reached: the signal's default action ends the program.
  ::_exit(128 + number);
}

}  // namespace tallowmere
