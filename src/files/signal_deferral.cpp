// The held-back signals of a save: a blocked signal stays pending and is
// delivered when the mask is put back, so the handler that restores the
// terminal and ends the program runs only once the files are whole.
#include "files/signal_deferral.h"

#include "platform/ending_signals.h"

namespace tallowmere {

SignalsHeldBack::SignalsHeldBack() {
  sigset_t blocked;
  sigemptyset(&blocked);
  // Only the signals sent from outside: blocking a crash does not stop it.
  for (const int sig : sent_ending_signals) sigaddset(&blocked, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&blocked, sig);
  sigprocmask(SIG_BLOCK, &blocked, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace tallowmere
