// The floor the game's waits are held against: a loop that does nothing but
// wait on the monotonic clock the way the game does (platform/system/signal_wait.h,
// watching its terminal too), and on every few wake-ups writes as many bytes as
// a frame of the match to its terminal, with one write.
// With `nanosleep` last, the floor itself: clock_nanosleep to each absolute
// deadline and the write, nothing watched.
//   brawl_timer_loop PERIOD_US WAKEUPS [BYTES WRITE_EVERY [nanosleep]]
// With `replay FILE`, the floor for one match: FILE's lines are "MICROSECONDS
// BYTES", the moments (from the first) and sizes of the match's writes; the
// loop sleeps with clock_nanosleep to each moment and writes as many bytes.
//   brawl_timer_loop replay FILE
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/signal_notes.h"
#include "platform/system/signal_wait.h"
#include "platform/system/steady_clock.h"

namespace {

void SleepTo(Nanos deadline) {
  timespec at{};
  at.tv_sec = static_cast<time_t>(deadline.count() / 1'000'000'000);
  at.tv_nsec = static_cast<long>(deadline.count() % 1'000'000'000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
  }
}

int Replay(const char* path) {
  std::vector<std::pair<long long, long>> pattern;
  if (std::FILE* in = std::fopen(path, "r")) {
    long long at = 0;
    long bytes = 0;
    while (std::fscanf(in, "%lld %ld", &at, &bytes) == 2) pattern.emplace_back(at, bytes);
    std::fclose(in);
  } else {
    return 2;
  }
  long most = 0;
  for (const auto& step : pattern) most = std::max(most, step.second);
  const std::string frame(static_cast<std::size_t>(most), 'x');
  const Nanos start = SteadyNow() + std::chrono::milliseconds(10);
  for (const auto& [at, bytes] : pattern) {
    SleepTo(start + std::chrono::microseconds(at));
    [[maybe_unused]] const ssize_t n =
        write(STDOUT_FILENO, frame.data(), static_cast<std::size_t>(bytes));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (std::strcmp(argv[1], "replay") == 0) return Replay(argv[2]);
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
      SleepTo(deadline);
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
