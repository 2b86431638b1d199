/*
 * Reads the monotonic clock for pacing and the real-time clock for the local time of day, and
 * sleeps to absolute deadlines.
 */
#include "platform/steady_clock.h"

#include <cerrno>
#include <ctime>

Nanos SteadyNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::chrono::seconds(ts.tv_sec) + Nanos(ts.tv_nsec);
}

double LocalSecondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  const time_t seconds = ts.tv_sec;
  localtime_r(&seconds, &local);
  // For example, 13:30:15.5 gives 46800 + 1800 + 15 + 0.5 = 48615.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

void SteadyClock::SleepUntil(Nanos deadline) {
  if (deadline.count() < 0) return;
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(deadline);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(whole.count());
  ts.tv_nsec = static_cast<long>((deadline - whole).count());
  // The deadline is absolute, so an interrupted sleep resumes with the same ts and nothing to
  // recompute.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}
