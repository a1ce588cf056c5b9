// Holding back the signals that would end the program while a save runs:
// SIGTERM, SIGHUP, SIGINT and every other catchable signal sent to end it
// wait until the save is done, then end the program as they always do. A
// crash (SIGSEGV and its kin) and SIGKILL are never held back.
#pragma once

#include <signal.h>

namespace tallowmere {

class SignalsHeldBack {
 public:
  // Blocks the signals; a signal that arrives now stays pending.
  SignalsHeldBack();
  // Puts the earlier signal mask back: a pending signal is delivered now.
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace tallowmere
