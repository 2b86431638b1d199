/*
 * Waits in one ppoll call for a noted signal, a ready file or an absolute deadline, whichever
 * comes first; no deadline means no time limit.
 */
#include "platform/signal_wait.h"

#include <poll.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/signal_notes.h"
#include "platform/steady_clock.h"

WaitResult WaitForFileOrSignal(int fd, short events, std::optional<Nanos> deadline) {
  pollfd watched[2] = {{SignalWakeFd(), POLLIN, 0}, {fd, events, 0}};
  const nfds_t count = fd >= 0 ? 2 : 1;
  timespec timeout{};
  timespec* wait = nullptr;
  if (deadline) {
    // A deadline already past becomes a zero timeout: the descriptors are checked once without
    // waiting.
    const Nanos left = std::max(Nanos{0}, *deadline - SteadyNow());
    timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    wait = &timeout;
  }
  WaitResult result;
  // With no signal pipe yet, the call starts at the second slot and counts one less.
  const int ready = ppoll(watched[0].fd >= 0 ? watched : watched + 1,
                          watched[0].fd >= 0 ? count : count - 1, wait, nullptr);
  if (ready < 0) {
    if (errno == EINTR) {
      result.interrupted = true;
      return result;
    }
    throw std::system_error(errno, std::generic_category(), "cannot wait");
  }
  result.signal = watched[0].fd >= 0 && watched[0].revents != 0;
  result.ready = fd >= 0 && watched[1].revents != 0;
  return result;
}

void UsePreciseTimers() {
  // Sets this thread's timer slack to 1 nanosecond, so the kernel does not delay its wake-ups to
  // group them.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}
