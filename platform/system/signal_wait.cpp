#include "platform/system/signal_wait.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/system/signal_notes.h"
#include "platform/system/steady_clock.h"

namespace {

// A span, or a time on the monotonic clock, as the system calls take it.
timespec Span(Nanos span) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(span.count() / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(span.count() % 1'000'000'000);
  return ts;
}

}  // namespace

WaitResult WaitForFileOrSignal(int fd, short events, std::optional<Nanos> deadline) {
  pollfd watched[2];
  nfds_t count = 0;
  const auto watch = [&](int file, short what) -> pollfd* {
    if (file < 0) return nullptr;
    watched[count] = pollfd{file, what, 0};
    return &watched[count++];
  };
  const pollfd* notes = watch(SignalWakeFd(), POLLIN);
  const pollfd* file = watch(fd, events);
  // The deadline is poll's own timeout: one system call a wait. The kernel
  // counts the timeout from its own clock, which is never behind the one read
  // here, so the wait never ends before the deadline; it may end after it by
  // the kernel's slack for poll (the thread's timer slack, or 0.1 % of a long
  // wait). Waits count from deadlines, not from wake-ups, so that never adds up.
  timespec timeout{};
  timespec* wait = nullptr;
  if (deadline) {
    timeout = Span(std::max(Nanos{0}, *deadline - SteadyNow()));
    wait = &timeout;
  }
  WaitResult result;
  const int ready = ppoll(watched, count, wait, nullptr);
  if (ready < 0) {
    if (errno == EINTR) {
      result.interrupted = true;
      return result;
    }
    throw std::system_error(errno, std::generic_category(), "cannot wait");
  }
  result.signal = notes != nullptr && notes->revents != 0;
  result.ready = file != nullptr && file->revents != 0;
  return result;
}
