/*
 * Reads the monotonic clock for waits and the wall clock for local time of day.
 */
#include "platform/system/steady_clock.h"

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
  // 13:01:02.5 gives 46800 + 60 + 2 + 0.5 = 46862.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}
