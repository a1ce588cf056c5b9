// The held-back signals of a save: a blocked signal stays pending and is
// delivered when the mask is put back, so the handler that restores the
// terminal and ends the program runs only once the files are whole.
#include "files/signal_deferral.h"

#include <array>

namespace tallowmere {

namespace {

// Signals that are sent to a program from outside (or by a timer) to end
// it. Faults raised by the program's own instructions are left alone:
// blocking those does not stop them.
constexpr std::array<int, 15> held_back_signals{SIGTERM, SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1,
                                                SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE,
                                                SIGXCPU, SIGXFSZ, SIGPOLL,   SIGPWR,  SIGSTKFLT};

}  // namespace

SignalsHeldBack::SignalsHeldBack() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int sig : held_back_signals) sigaddset(&blocked, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&blocked, sig);
  sigprocmask(SIG_BLOCK, &blocked, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace tallowmere
