#include "platform/system/signal_wait.h"

#include <poll.h>
#include <sys/timerfd.h>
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

// A timer of this thread's, armed at each wait's deadline itself. The kernel
// gives poll's own timeout a slack of 0.1 % of the wait, whatever the thread's
// timer slack (a one second wait would end a millisecond late); a timer armed
// at an absolute time on the monotonic clock has none.
class DeadlineTimer {
 public:
  DeadlineTimer() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {}
  ~DeadlineTimer() {
    if (fd_ >= 0) close(fd_);
  }
  DeadlineTimer(const DeadlineTimer&) = delete;
  DeadlineTimer& operator=(const DeadlineTimer&) = delete;

  // The timer's file, readable from `deadline` on; -1 when there is no timer
  // to be had (no file left), and the wait falls back on poll's timeout.
  int ArmedAt(Nanos deadline) const {
    if (fd_ < 0) return -1;
    itimerspec at{};
    at.it_value = Span(deadline);
    // Arming anew also forgets an expiry of an earlier wait that nobody read.
    if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &at, nullptr) != 0) return -1;
    return fd_;
  }

 private:
  int fd_;
};

int TimerArmedAt(Nanos deadline) {
  thread_local const DeadlineTimer timer;
  return timer.ArmedAt(deadline);
}

}  // namespace

WaitResult WaitForFileOrSignal(int fd, short events, std::optional<Nanos> deadline) {
  pollfd watched[3];
  nfds_t count = 0;
  const auto watch = [&](int file, short what) -> pollfd* {
    if (file < 0) return nullptr;
    watched[count] = pollfd{file, what, 0};
    return &watched[count++];
  };
  const pollfd* notes = watch(SignalWakeFd(), POLLIN);
  const pollfd* file = watch(fd, events);
  timespec timeout{};
  timespec* wait = nullptr;
  if (deadline) {
    const Nanos left = *deadline - SteadyNow();
    const int timer = left > Nanos{0} ? TimerArmedAt(*deadline) : -1;
    if (timer >= 0) {
      watch(timer, POLLIN);
    } else {
      timeout = Span(std::max(Nanos{0}, left));
      wait = &timeout;
    }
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
