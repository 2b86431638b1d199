// Every signal blocked on the calling thread for a scope. A thread started
// inside the scope (SDL's video and sound threads, the window's signal watch,
// the sound device's opener) inherits the mask and takes no signal, so Ctrl+C,
// a resize or a hang-up go to the game's own thread, whose waits act on them.
#pragma once

#include <signal.h>

class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t before_{};
};
