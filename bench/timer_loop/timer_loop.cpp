// The floor the game's waits are held against: a loop that does nothing but
// wait on the monotonic clock the way the game does (platform/system/signal_wait.h,
// watching its terminal too), and on every few wake-ups writes as many bytes as
// a frame of the match to its terminal, with one write.
// With `nanosleep` last, the floor itself: clock_nanosleep to each absolute
// deadline and the write, nothing watched.
//   brawl_timer_loop PERIOD_US WAKEUPS [BYTES WRITE_EVERY [nanosleep]]
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system/signal_notes.h"
#include "platform/system/signal_wait.h"
#include "platform/system/steady_clock.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  InstallSignalNotes();
  const Nanos period = std::chrono::microseconds(std::atol(argv[1]));
  const long wakeups = std::atol(argv[2]);
  const std::size_t bytes = argc > 3 ? static_cast<std::size_t>(std::atol(argv[3])) : 0;
  const long every = argc > 4 ? std::max(1L, std::atol(argv[4])) : 1;
  const bool nanosleep = argc > 5 && std::strcmp(argv[5], "nanosleep") == 0;
  const std::string frame(bytes, 'x');
  Nanos deadline = SteadyNow();
  if (nanosleep) {
    for (long i = 0; i < wakeups; ++i) {
      deadline += period;
      timespec at{};
      at.tv_sec = static_cast<time_t>(deadline.count() / 1'000'000'000);
      at.tv_nsec = static_cast<long>(deadline.count() % 1'000'000'000);
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
      }
      if (bytes > 0 && i % every == 0) {
        [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, frame.data(), frame.size());
      }
    }
    return 0;
  }
  for (long i = 0; i < wakeups; ++i) {
    deadline += period;
    while (SteadyNow() < deadline) {
      const WaitResult waited = WaitForFileOrSignal(STDIN_FILENO, POLLIN, deadline);
      if (waited.ready) {
        char discard[256];
        if (read(STDIN_FILENO, discard, sizeof discard) <= 0) return 0;
      }
      if (waited.signal) return 0;
    }
    if (bytes > 0 && i % every == 0) {
      [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, frame.data(), frame.size());
    }
  }
  return 0;
}
