/*
 * Polls a condition until it holds or the grace runs out. The condition is asked before the clock,
 * so even a zero grace asks once.
 */
#include "platform/system/give_up_wait.h"

#include <poll.h>
#include <time.h>

#include "platform/system/steady_clock.h"

bool WaitAtMost(Nanos grace, const std::function<bool()>& done, int fd, short events) {
  const Nanos giveUp = SteadyNow() + grace;
  for (;;) {
    if (done()) return true;
    if (SteadyNow() >= giveUp) return false;
    if (fd >= 0) {
      pollfd watched{fd, events, 0};
      poll(&watched, 1, 1);
    } else {
      const timespec rest{0, 1'000'000};
      nanosleep(&rest, nullptr);
    }
  }
}
