// An ending signal sent between two keys, for the editors' tests: the
// terminal guard installed as a program with work to keep installs it (the
// signal put off until the key wait, a pipe to wake the wait), and a
// scripted console that raises the signal before it gives its n-th key and
// answers the signal at each wait as the terminal console does.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <vector>

#include "terminal/scripted_console.h"
#include "terminal/terminal_guard.h"

namespace tallowmere::testing {

// The guard of a program whose key waits take up ending signals, for as
// long as it lives. No terminal is put back: there is none.
class SignalsPutOff {
 public:
  SignalsPutOff() {
    if (::pipe2(wake_.data(), O_CLOEXEC | O_NONBLOCK) != 0) wake_ = {-1, -1};
    install_terminal_guard(-1, termios{}, wake_[1]);
    set_ending_signal_action(EndingSignalAction::end_at_key_wait);
  }
  // Leaves no signal noted for the code after it: installing forgets it.
  ~SignalsPutOff() {
    set_ending_signal_action(EndingSignalAction::end_at_once);
    remove_terminal_guard();
    install_terminal_guard(-1, termios{}, -1);
    remove_terminal_guard();
    for (const int fd : wake_)
      if (fd >= 0) ::close(fd);
  }
  SignalsPutOff(const SignalsPutOff&) = delete;
  SignalsPutOff& operator=(const SignalsPutOff&) = delete;

  // Whether the key wait was woken (a byte on its pipe), taking the bytes.
  bool woken() {
    std::array<char, 16> bytes{};
    bool any = false;
    while (::read(wake_[0], bytes.data(), bytes.size()) > 0) any = true;
    return any;
  }

 private:
  std::array<int, 2> wake_{-1, -1};
};

// Raises `signal_number` when `keys_before` keys have been given, then
// answers it at every wait as TerminalConsole does (Esc, then EndingSignal).
class SignalledConsole : public ScriptedConsole {
 public:
  SignalledConsole(int signal_number, std::size_t keys_before)
      : signal_number_(signal_number), keys_before_(keys_before) {}

  DosKey wait_key() override {
    if (given_ == keys_before_ && !raised_) {
      raised_ = true;
      ::raise(signal_number_);
    }
    if (const auto key = key_for_ending_signal()) return *key;
    ++given_;
    return ScriptedConsole::wait_key();
  }

 private:
  int signal_number_;
  std::size_t keys_before_;
  std::size_t given_ = 0;
  bool raised_ = false;
};

}  // namespace tallowmere::testing
