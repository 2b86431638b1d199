// The one way the game waits on the real machine: until a file can be read
// (or written), a signal note comes, or a deadline on the monotonic clock
// passes, whichever is first, using no processor meanwhile. A deadline ends the
// wait as soon after it as the machine wakes the thread, for waits of any
// length. The terminal's waits and the null backend's are this one.
#pragma once

#include <optional>

#include "console/ports.h"

struct WaitResult {
  bool ready = false;        // the file can be read (or written)
  bool signal = false;       // a signal note waits
  bool interrupted = false;  // a signal came during the wait itself
};

// Waits on `fd` for `events` (POLLIN or POLLOUT; fd -1: on no file) and on the
// signal notes until `deadline` (none: as long as it takes). Throws
// std::system_error when the wait itself fails.
WaitResult WaitForFileOrSignal(int fd, short events, std::optional<Nanos> deadline);
