// The way out's one bounded wait: for what should come at once but must not
// hold up the end of the program when it never does (a terminal that takes no
// more output, a sound device that does not drain, or one still opening).
#pragma once

#include <functional>

#include "console/ports.h"

// Asks `done` until it says yes or `grace` has passed on the monotonic clock,
// resting a millisecond between asks, or less once `fd` (unless -1) is ready
// for `events`. Returns whether `done` said yes.
bool WaitAtMost(Nanos grace, const std::function<bool()>& done, int fd = -1, short events = 0);
